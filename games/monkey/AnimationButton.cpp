/*
 * Plays the click sound and a 0.1 second swell on a press.
 */
#include "games/monkey/AnimationButton.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "games/monkey/SoundManager.hpp"

namespace Quorvale::Monkey {
using namespace engine;

void AnimationButton::OnPointerClick(PointerEventData&) {
  // Only a Button that refuses input blocks the press; an object without one still plays, as does
  // a direct call to Play.
  if (auto* b = object().GetComponent<engine::Button>(); b && !b->IsInteractable()) return;
  Play();
}

void AnimationButton::Play() {
  if (SoundManager::Exists()) SoundManager::Instance()->ClickButton_Sound();
  if (!swell) return;
  Transform& t = transform();
  // Both targets are cleared first, so a quick second press does not leave two swells setting one
  // scale.
  Tweens::Kill(&t);
  Tweens::Kill(&object());
  Tweens::Sequence(&object()).Append(Tweens::Scale(t, 1.1f, 0.05f)).Append(Tweens::Scale(t, 1.f, 0.05f));
}

// Stopped where they are, without completing.
void AnimationButton::OnDisable() {
  if (!swell) return;
  Tweens::Kill(&transform());
  Tweens::Kill(&object());
}

}  // namespace Quorvale::Monkey
