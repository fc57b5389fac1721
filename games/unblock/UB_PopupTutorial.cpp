/*
 * Slides the help content up from kHiddenY when shown and back down when closed.
 */
#include "games/unblock/UB_PopupTutorial.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvale::Unblock {
using namespace engine;

void UB_PopupTutorial::OnShow() {
  object().SetActive(true);
  if (!content) return;
  // A closing slide left running would still switch the popup off at its end.
  Tweens::Kill(content);
  content->anchoredPosition.y = kHiddenY;
  Tweens::AnchorY(*content, 0, kSlideSeconds);
}

void UB_PopupTutorial::OnClose() {
  if (!content) {
    object().SetActive(false);
    return;
  }
  Tweens::Kill(content);
  // The object stays active until the slide ends, so the way out can be seen.
  Tweens::AnchorY(*content, kHiddenY, kSlideSeconds).OnComplete([this] { object().SetActive(false); });
}

}  // namespace Quorvale::Unblock
