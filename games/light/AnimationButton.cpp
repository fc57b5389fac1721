/*
 * Answers a button's click with a sound and a short swell of its picture.
 */
#include "games/light/AnimationButton.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "games/light/SoundManager.hpp"

namespace Quorvale::Brenlow::Puzzle {
using namespace engine;

void AnimationButton::Awake() {
  if (auto* b = object().GetComponent<Button>()) b->onClick.AddListener([this] { OnClicked(); });
}

void AnimationButton::OnClicked() {
  if (auto* s = SoundManager::Instance()) s->ButtonSound();
  Transform& t = transform();
  // The button may be destroyed during the first tween, so the life handle is tested before the
  // captured transform is touched again.
  Tweens::Scale(t, 1.1f, 0.05f).OnComplete([&t, life = object().lifeAsVoid()] {
    if (!life.expired()) Tweens::Scale(t, 1.f, 0.05f);
  });
}

}  // namespace Quorvale::Brenlow::Puzzle
