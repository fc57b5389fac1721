#include "engine/ui/Graphic.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Graphic::OnAdded() {
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const { return *object().GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

}  // namespace engine
