/*
 * Runs the click sound and a scale tween up and back, unless a Button on the same object is not
 * interactable. Disabling kills the tween and restores scale 1, so a button hidden mid-swell does
 * not return enlarged.
 */
#include "games/numberpath/CN_AnimationButton.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "games/numberpath/CN_SoundManager.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

void CN_AnimationButton::OnPointerClick(PointerEventData&) {
  if (auto* b = object().GetComponent<Button>(); b && !b->IsInteractable()) return;
  if (CN_SoundManager::Exists()) CN_SoundManager::Instance()->ButtonSoundClicked();
  Transform& t = transform();
  Ref<CN_AnimationButton> self(this);
  Tweens::Scale(t, 1.1f, 0.05f).OnComplete([self] {
    if (self) Tweens::Scale(self->transform(), 1.f, 0.05f);
  });
}

void CN_AnimationButton::OnDisable() {
  Tweens::Kill(&transform());
  transform().SetLocalScale(1.f);
}

}  // namespace Quorvale::ChainsNumber
