/*
 * Answers a click with a sound and, if `scale` is set, a swell; a non-interactable Button gets
 * neither.
 */
#include "hub/services/ButtonFeedback.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "hub/services/HubSounds.hpp"

namespace Quorvale {
using namespace engine;

void ButtonFeedback::OnPointerClick(PointerEventData&) {
  if (auto* b = object().GetComponent<engine::Button>(); b && !b->IsInteractable()) return;
  Play();
}

void ButtonFeedback::Play() {
  HubSounds::PlayClick();
  if (!scale) return;
  Transform& t = transform();
  // Kill comes before the read because `base` is both the size the swell multiplies and the one it
  // ends on.
  Tweens::Kill(&t, true);
  Vec3 base = t.localScale();
  Tweens::Sequence(&object())
      .Append(Tweens::Scale(t, base * scaleTo, halfDuration))
      .Append(Tweens::Scale(t, base, halfDuration));
}

}  // namespace Quorvale
