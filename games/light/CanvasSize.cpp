/*
 * Finds the canvas size that panels use as their sliding distance.
 */
#include "games/light/CanvasSize.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {
using namespace engine;

Vec2 CanvasSize(const Component& c) {
  if (auto* canvas = c.object().GetComponentInParent<Canvas>()) {
    Vec2 s = canvas->rectTransform().size();
    // A zero width would leave a panel that slides "off screen" where it is.
    if (s.x > 0 && s.y > 0) return s;
  }
  return {1080, 1920};
}

}  // namespace Quorvale::Brenlow::Puzzle::UI
