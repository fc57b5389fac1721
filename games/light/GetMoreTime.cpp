/*
 * Runs the offer made when time is up, which ends in one of three ways: the countdown runs out,
 * the player declines, or an advertisement earns more time. The first two close the panel and go
 * on to the lose screen; the third restarts the level's own clock. Two clocks are involved: the
 * panel's timeCounting and the one held by PuzzleManager.
 */
#include "games/light/GetMoreTime.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/light/CanvasSize.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/SoundManager.hpp"
#include "games/light/TimeCounting.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {
using namespace engine;

void GetMoreTime::OnShow() {
  shown = true;
  answered_ = false;
  object().SetActive(true);
  if (content) {
    Tweens::Kill(content);
    content->anchoredPosition.x = 1.5f * CanvasSize(*this).x;
    Tweens::AnchorX(*content, 0.f, 0.25f);
  }
  if (timeCounting) {
    timeCounting->format = "SS";
    timeCounting->SetTime(kDecideSeconds);
    // The clock is set but held until the delayed call below releases it, unless the panel was
    // closed or answered by then.
    timeCounting->isContinueCounting = false;
    timeCounting->actionAfterEndCount = [this] {
      OnClose();
      ways.OnShowLose();
    };
  }
  if (auto* s = SoundManager::Instance()) s->BeforeLose();
  Tweens::DelayedCall(*this, kHoldSeconds, [this] {
    if (shown && !answered_ && timeCounting) timeCounting->isContinueCounting = true;
  });
}

void GetMoreTime::OnClose() {
  shown = false;
  if (timeCounting) timeCounting->isContinueCounting = false;
  if (!content) {
    object().SetActive(false);
    return;
  }
  // Stops a slide-in still running, which would otherwise pull against the slide-out.
  Tweens::Kill(content);
  Tweens::AnchorX(*content, 1.5f * CanvasSize(*this).x, 0.25f).OnComplete([this, life = object().lifeAsVoid()] {
    // If the offer is shown again within the 0.25 s, the panel must stay active.
    if (!life.expired() && !shown) object().SetActive(false);
  });
}

void GetMoreTime::Skip() {
  if (!shown) return;
  answered_ = true;
  if (timeCounting) timeCounting->isContinueCounting = false;
  OnClose();
  ways.OnShowLose();
}

void GetMoreTime::ContinueGet60s() {
  if (!shown) return;
  // Holds the countdown while the advertisement plays. If none opens, the panel stays up with its
  // clock stopped and both buttons still answer.
  answered_ = true;
  if (timeCounting) timeCounting->isContinueCounting = false;
  Ref<GetMoreTime> self = *this;
  auto reward = [self] {
    // The game may have been left, or the offer answered otherwise, before the reward came.
    if (!self || !self->shown) return;
    self->OnClose();
    PuzzleManager* p = PuzzleManager::Instance();
    if (!p || !p->timeCounting) return;
    p->timeCounting->SetTime(kExtraSeconds);
    p->PAUSE = false;
    p->ShowTutorialLine(true);
    p->timeCounting->actionAfterEndCount = [self] {
      if (PuzzleManager::WIN) return;  // won in the second before the win panel
      engine::Log::Info("Lose UI Spawn");
      if (self) self->ways.OnShowLose();
    };
  };
  bool shownAd = ADSManager::Instance() && ADSManager::Instance()->OpenRewardedAd({*this, reward}, true, false);
  if (!shownAd && Toast::Instance()) Toast::Instance()->Show("ADS not available!!");
}

}  // namespace Quorvale::Brenlow::Puzzle::UI
