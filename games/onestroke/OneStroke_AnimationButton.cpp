#include "games/onestroke/OneStroke_AnimationButton.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/onestroke/OneStroke_SoundManager.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

void OneStroke_AnimationButton::OnPointerClick(PointerEventData&) {
  OneStroke_SoundManager::ButtonClickSound();
  Transform* t = &transform();
  Tweens::Kill(t);
  // The tweens are bound to the transform: a button destroyed meanwhile takes them with it.
  Tweens::Scale(*t, 1.1f, 0.05f).OnComplete([t] { Tweens::Scale(*t, 1.f, 0.05f); });
}

void OneStroke_AnimationButton::OnDisable() {
  Tweens::Kill(&transform());
  transform().SetLocalScale(1.f);
}

}  // namespace Quorvale::OneStroke
