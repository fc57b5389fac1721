#include "games/rollball/RB_Animation.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/rollball/RB_SoundManager.hpp"

namespace Quorvale::RollBall {
using namespace engine;

void RB_Animation::OnPointerClick(PointerEventData&) {
  if (RB_SoundManager::Exists()) RB_SoundManager::Instance()->ButtonSoundClicked();
  Transform& t = transform();
  // A second press restarts from rest, so quick presses always end at scale 1.
  Tweens::Kill(&t);
  Tweens::Kill(&object());
  t.SetLocalScale(1.f);
  Tweens::Sequence(&object()).Append(Tweens::Scale(t, 1.1f, 0.05f)).Append(Tweens::Scale(t, 1.f, 0.05f));
}

void RB_Animation::OnDisable() {
  Tweens::Kill(&transform());
  Tweens::Kill(&object());
}

}  // namespace Quorvale::RollBall
