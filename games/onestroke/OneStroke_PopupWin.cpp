/*
 * Runs the end of a won level: showing it reports the win, plays the sound, animates the button
 * and stars and pays the coins. Next then closes the popup, moves on to the following level and
 * has the manager set it up.
 */
#include "games/onestroke/OneStroke_PopupWin.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/onestroke/OneStroke_GameManager.hpp"
#include "games/onestroke/OneStroke_Pooling.hpp"
#include "games/onestroke/OneStroke_SoundManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

void OneStroke_PopupWin::OnShow() {
  GM_Firebase::Firebase_OnWinGame(OneStroke_GameManager::kAnalyticsName, OneStroke_GameManager::pLevel);
  OneStroke_SoundManager::WinSound();
  leaving_ = false;
  object().SetActive(true);
  if (nextBtn) {
    Tweens::Kill(nextBtn);
    nextBtn->SetLocalScale(0.f);
    Tweens::Scale(*nextBtn, 1.f, 0.6f).SetEase(Ease::OutBounce);
  }
  for (Transform* s : star) {
    Tweens::Kill(s);
    s->SetLocalScale(0.f);
  }
  // Appended tweens run one after another, so three stars take 3 * 0.3 = 0.9 s.
  TweenSequence stars = Tweens::Sequence(&object());
  for (Transform* s : star) stars.Append(Tweens::Scale(*s, 1.f, 0.3f).SetEase(Ease::Linear));
  // Paid on showing, not on Next, so each call of OnShow pays again.
  GM_Utils::AddCoins(kReward);
}

void OneStroke_PopupWin::OnClose() {
  if (auto* pool = OneStroke_Pooling::Instance()) pool->ResetPool();
  object().SetActive(false);
}

void OneStroke_PopupWin::NextClickButton() {
  if (leaving_) return;
  leaving_ = true;
  Tweens::DelayedCall(*this, 0.1f, [this] {
    OnClose();
    // The level must advance before SetUp, which would otherwise start with the old one still
    // current.
    OneStroke_GameManager::LevelCurrent(OneStroke_GameManager::pLevel + 1);
    if (OneStroke_GameManager::Exists()) OneStroke_GameManager::Instance()->SetUp(true, false);
  });
}

}  // namespace Quorvale::OneStroke
