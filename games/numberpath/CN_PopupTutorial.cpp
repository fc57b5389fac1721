/*
 * Slides the how-to-play panel between kHiddenY and 0 with tweens; without a container the popup
 * simply switches on or off.
 */
#include "games/numberpath/CN_PopupTutorial.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

void CN_PopupTutorial::OnShow() {
  object().SetActive(true);
  if (!container) return;
  Tweens::Kill(container);
  container->anchoredPosition.y = kHiddenY;
  Tweens::AnchorY(*container, 0, 0.3f);
}

void CN_PopupTutorial::OnClose() {
  if (!container) {
    object().SetActive(false);
    return;
  }
  Tweens::Kill(container);
  // The popup may be gone before the tween ends, so the callback holds a checked reference instead
  // of this.
  Ref<CN_PopupTutorial> self(this);
  Tweens::AnchorY(*container, kHiddenY, 0.2f).OnComplete([self] {
    if (self) self->object().SetActive(false);
  });
}

}  // namespace Quorvale::ChainsNumber
