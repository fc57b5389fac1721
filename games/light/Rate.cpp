/*
 * Slides the rate popup in from below, then grows the stars and the two buttons one after another,
 * with the clock stopped while it is up. Closing slides it out and asks for the clock back at the
 * end.
 */
#include "games/light/Rate.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/light/CanvasSize.hpp"
#include "games/light/PuzzleManager.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {
using namespace engine;

void Rate::OnShow() {
  shown = true;
  object().SetActive(true);
  if (auto* p = PuzzleManager::Instance()) p->StopClock();
  auto seq = Tweens::Sequence(&object());
  if (content) {
    // Stops a slide-out still running from pulling on the same position. With a canvas 1920 high,
    // the panel starts at -2880.
    Tweens::Kill(content);
    content->anchoredPosition.y = -1.5f * CanvasSize(*this).y;
    seq.Append(Tweens::AnchorY(*content, 0.f, 0.25f).SetEase(Ease::Linear));
  }
  for (Transform* s : star) {
    s->SetLocalScale({0, 0, 1});
    seq.Append(Tweens::Scale(*s, 1.f, 0.05f).SetEase(Ease::Linear));
  }
  for (Transform* b : {rate, later})
    if (b) {
      b->SetLocalScale({0, 0, 1});
      seq.Append(Tweens::Scale(*b, 1.f, 0.1f).SetEase(Ease::Linear));
    }
}

void Rate::OnClose() {
  // A second press during the slide-out ends here, so each opening asks for the clock back once.
  if (!shown) return;
  shown = false;
  if (!content) {
    object().SetActive(false);
    if (auto* p = PuzzleManager::Instance()) p->ResumeClock();
    return;
  }
  Tweens::Kill(content);
  Tweens::AnchorY(*content, -1.5f * CanvasSize(*this).y, 0.25f).OnComplete([this, life = object().lifeAsVoid()] {
    if (life.expired()) return;
    if (auto* p = PuzzleManager::Instance()) p->ResumeClock();
    object().SetActive(false);
  });
}

void Rate::RateClicked() {
  OnClose();
  // With this key stored, SetNameLevel does not offer the popup again; Later leaves it unset.
  Store::SetInt(PuzzleManager::kRateKey, 1);
  Url::Open(AppInfo::StorePageUrl());
  if (Toast::Instance()) Toast::Instance()->Show("Thanks for rating!!");
}

}  // namespace Quorvale::Brenlow::Puzzle::UI
