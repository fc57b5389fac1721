#include "games/monkey/AnimationButton.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/monkey/SoundManager.hpp"

namespace Quorvale::Monkey {
using namespace engine;

void AnimationButton::OnPointerClick(PointerEventData&) {
  if (SoundManager::Exists()) SoundManager::Instance()->ClickButton_Sound();
  Transform* t = &transform();
  Tweens::Kill(t);
  // Bound to the transform: a button destroyed meanwhile takes its tweens along.
  Tweens::Scale(*t, 1.1f, 0.05f).OnComplete([t] { Tweens::Scale(*t, 1.f, 0.05f); });
}

void AnimationButton::OnDisable() { Tweens::Kill(&transform()); }  // stopped where they are

}  // namespace Quorvale::Monkey
