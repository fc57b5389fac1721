/*
 * Shows and hides a popup by scaling its panel; without a panel it switches at once.
 */
#include "games/onestroke/OneStroke_Popup.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

void OneStroke_Popup::OnShow(const std::string& text) {
  if (!text.empty() && notify) notify->text = text;
  object().SetActive(true);
  if (!content) return;
  // A closing tween still running would hide the popup at its end, even though it has just been
  // reopened.
  Tweens::Kill(content);
  Tweens::Scale(*content, 1.f, 0.2f);
}

void OneStroke_Popup::OnClose() {
  if (!content) {
    object().SetActive(false);
    return;
  }
  Tweens::Kill(content);
  SceneObject* self = &object();
  Tweens::Scale(*content, 0.f, 0.2f).OnComplete([self] { self->SetActive(false); });
}

}  // namespace Quorvale::OneStroke
