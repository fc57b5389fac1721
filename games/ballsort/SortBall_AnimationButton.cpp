/*
 * Plays the click sound and swells the button to 1.1 and back.
 */
#include "games/ballsort/SortBall_AnimationButton.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/ballsort/SortBall_SoundManager.hpp"

namespace Quorvale::SortBall {

void SortBall_AnimationButton::OnPointerClick(engine::PointerEventData&) {
  if (SortBall_SoundManager::Instance()) SortBall_SoundManager::Instance()->OnClickButtonSound();
  engine::Ref<SortBall_AnimationButton> self(this);
  engine::Tweens::Scale(transform(), 1.1f, 0.05f).OnComplete([self] {
    if (self) engine::Tweens::Scale(self->transform(), 1.f, 0.05f);
  });
}

// Hiding a button in mid-swell would leave it too large, so its tween is dropped and its size
// reset.
void SortBall_AnimationButton::OnDisable() {
  engine::Tweens::Kill(&transform());
  transform().SetLocalScale(1.f);
}

}  // namespace Quorvale::SortBall
