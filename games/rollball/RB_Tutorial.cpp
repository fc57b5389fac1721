/*
 * Grows and shrinks the popup's panel, switching the whole object on before the first tween and
 * off only after the last.
 */
#include "games/rollball/RB_Tutorial.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"

namespace Quorvale::RollBall {
using namespace engine;

void RB_Tutorial::OnShow() {
  object().SetActive(true);
  if (!content) return;
  // A closing tween still running would fight the new one.
  Tweens::Kill(content);
  content->SetLocalScale(0.f);
  Tweens::Scale(*content, 1.f, 0.2f);
}

void RB_Tutorial::OnClose() {
  // The click's own swell shows first.
  Tweens::Scale(transform(), 1.f, 0.1f).OnComplete([this] {
    if (!content) {
      object().SetActive(false);
      return;
    }
    Tweens::Scale(*content, 0.f, 0.2f).OnComplete([this] { object().SetActive(false); });
  });
}

}  // namespace Quorvale::RollBall
