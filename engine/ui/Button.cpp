/*
 * Turns pointer events into a pressed flag and onClick calls, and tints the target graphic on each
 * Update from that flag and from IsInteractable, which canvas groups above can switch off.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (SceneObject* o = &object(); o; o = o->parentObject()) {
    if (CanvasGroup* g = o->GetComponent<CanvasGroup>()) {
      if (!g->interactable) return false;
      // This group's own flag was tested first, so it can still block the button, but groups above
      // it no longer can.
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = object().GetComponent<Graphic>();
}

void Selectable::Update() {
  if (!colorTint || !targetGraphic) return;
  targetGraphic->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

// Cleared without an interactable check, so a button disabled mid-press does not stay pressed.
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
