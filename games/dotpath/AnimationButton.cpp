#include "games/dotpath/AnimationButton.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/dotpath/SoundManager.hpp"

namespace Trazel {
using namespace engine;

void AnimationButton::OnPointerClick(PointerEventData& /*e*/) { Click(); }

void AnimationButton::Click() {
  if (SoundManager* s = SoundManager::Instance()) s->ClickSound();
  Tweens::Kill(&transform());
  transform().SetLocalScale({1, 1, 1});
  // The second half is bound to the button's life: it never runs once the button is gone.
  Tweens::Scale(transform(), 1.1f, 0.05f).OnComplete([this] { Tweens::Scale(transform(), 1.f, 0.05f); });
}

}  // namespace Trazel
