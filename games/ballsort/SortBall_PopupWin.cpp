/*
 * Presents a win, pays its coins and leads on to the next level. Showing it reports the win, plays
 * the sound and starts the button and star animations; the next button then closes the popup,
 * picks the level and has the manager set it up, in that order.
 */
#include "games/ballsort/SortBall_PopupWin.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/ballsort/SortBall_GameManager.hpp"
#include "games/ballsort/SortBall_Pooling.hpp"
#include "games/ballsort/SortBall_SoundManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::SortBall {

void SortBall_PopupWin::WaitForAction(float delay, std::function<void()> action) {
  if (action) engine::Tweens::DelayedCall(*this, delay, std::move(action));
}

void SortBall_PopupWin::OnShow() {
  GM_Firebase::Firebase_OnWinGame("Sort_Ball", SortBall_GameManager::pLevel);
  object().SetActive(true);
  if (SortBall_SoundManager::Instance()) SortBall_SoundManager::Instance()->OnWinGameSound();
  if (nextBtn) {
    nextBtn->transform().SetLocalScale(0.f);
    engine::Tweens::Scale(nextBtn->transform(), 1.f, 0.6f).SetEase(engine::Ease::OutBounce);
  }
  auto seq = engine::Tweens::Sequence(&object());
  for (engine::SceneObject* s : star) {
    s->transform().SetLocalScale(0.f);
    // Appended, so each star waits for the one before: three stars take 0.9 s.
    seq.Append(engine::Tweens::Scale(s->transform(), 1.f, 0.3f).SetEase(engine::Ease::Linear));
  }
  int run = SortBall_GameManager::Instance() ? SortBall_GameManager::Instance()->levelRun() : 0;
  // Showing the popup again in the same run pays nothing; paidRun_ starts at -1, so even run 0 is
  // paid.
  if (run != paidRun_) {
    paidRun_ = run;
    GM_Utils::AddCoins(SortBall_GameManager::kWinCoins);
  }
}

void SortBall_PopupWin::OnClose() {
  object().SetActive(false);
  if (SortBall_Pooling::Instance()) SortBall_Pooling::Instance()->ResetPool();
}

void SortBall_PopupWin::NextClickButton() {
  // Waited on the manager: the set-up it leads to is the manager's.
  if (!SortBall_GameManager::Instance()) return;
  engine::Ref<SortBall_PopupWin> self(this);
  SortBall_GameManager::Instance()->WaitForAction(0.1f, [self] {
    // Closing resets the pool, so it comes before SetUp; afterwards it would also hide anything
    // the new board had taken.
    if (self) self->OnClose();
    SortBall_GameManager::LevelCurrent(SortBall_GameManager::pLevel + 1);
    // Level 1 leads to level 2; from level 2 on, the next level is the newest unlocked one.
    if (SortBall_GameManager::pLevel >= 3) SortBall_GameManager::LevelCurrent(SortBall_GameManager::levelUnlocked);
    if (SortBall_GameManager::Instance()) SortBall_GameManager::Instance()->SetUp(true, false);
  });
}

}  // namespace Quorvale::SortBall
