/*
 * Resizes a rectangle to its content's minimum or preferred size, one axis per call, and is
 * registered with UILayout from OnEnable until OnDisable.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UILayout.hpp"

namespace engine {

void ContentSizeFitter::OnAdded() {
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}
void ContentSizeFitter::OnEnable() { UILayout::Register(*this); }
void ContentSizeFitter::OnDisable() { UILayout::Unregister(*this); }

void ContentSizeFitter::SetLayout(int axis) {
  RectTransform* rt = object().GetComponent<RectTransform>();
  if (!rt) return;
  switch (fit(axis)) {
    // Leaves this axis at its present size, so a fitter can follow its content in height alone,
    // say.
    case FitMode::Unconstrained:
      return;
    case FitMode::MinSize:
      UILayout::SetSizeAlongAxis(*rt, axis, UILayout::MinSize(*rt, axis));
      return;
    case FitMode::PreferredSize:
      UILayout::SetSizeAlongAxis(*rt, axis, UILayout::PreferredSize(*rt, axis));
      return;
  }
}

}  // namespace engine
