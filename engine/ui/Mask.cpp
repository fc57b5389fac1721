#include "engine/ui/Mask.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

Graphic* Mask::graphic() const { return object().GetComponent<Graphic>(); }

bool Mask::Contains(Vec2 screenPoint) const {
  RectTransform* rt = object().GetComponent<RectTransform>();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
