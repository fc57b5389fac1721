/*
 * Plays the win screen in and out and pays its coins. OnShow credits the reward at once and then
 * runs the entrance tweens; the next-level, replay and home buttons leave through OnClose, which
 * plays the exit and runs the button's callback at its end. They share closing_: the first close
 * sets it, and further closes are dropped until the exit is done. Callbacks that run later hold a
 * Ref to the popup and test it before touching its members.
 */
#include "games/numberpath/CN_WinPopup.hpp"

#include <string>

#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/RevealText.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/numberpath/CN_GameManager.hpp"
#include "games/numberpath/CN_Messages.hpp"
#include "games/numberpath/CN_SoundManager.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

namespace {
// A null label, or one whose transform has no parent, gives null, and the callers then skip that
// animation.
Transform* ParentOf(Text* t) { return t ? t->transform().parent() : nullptr; }
}  // namespace

// Climbs to the topmost ancestor; OnClose hands it to KillTree, so this decides how far the
// stopping of tweens reaches.
SceneObject& CN_WinPopup::GameRoot() {
  SceneObject* o = &object();
  while (o->parentObject()) o = o->parentObject();
  return *o;
}

void CN_WinPopup::RevealSum(const std::string& to) {
  if (!coinSum) return;
  Text* sum = coinSum;
  // Copied before the tween starts, because the tween overwrites sum->text and would otherwise
  // blend from its own output.
  const std::string from = sum->text;
  Tweens::Value(
      0.f, 1.f, 0.7f,
      [sum, from, to](float t) { sum->text = RevealText(from, to, t, [](int k) { return Random::Range(0, k); }); },
      sum);
}

void CN_WinPopup::OnShow() {
  closing_ = false;
  GM_Firebase::Firebase_OnWinGame(CN_GameManager::kGameName, CN_GameManager::LEVEL());
  // Paid on show, not on close, so the coins do not depend on which button is pressed. The
  // coinPlay label reads the balance further down and must stay after this call.
  GM_Utils::COIN(GM_Utils::coin + kWinCoins);
  if (confetti) confetti->SetActive(true);
  Ref<CN_WinPopup> self(this);
  if (Transform* p = ParentOf(coinSum)) {
    p->SetLocalScale(0.f);
    // The reveal waits for the 0.2 s growth and then takes 0.7 s itself, so the sum settles about
    // 0.9 s after the show.
    Tweens::Scale(*p, 1.f, 0.2f).OnComplete([self] {
      if (self) self->RevealSum("+" + std::to_string(kWinCoins));
    });
  }
  if (Transform* p = ParentOf(coinPlay)) {
    p->SetLocalScale(0.f);
    Tweens::Scale(*p, 1.f, 0.2f);
  }
  if (coinPlay) coinPlay->text = std::to_string(GM_Utils::coin);
  object().SetActive(true);
  transform().SetLocalScale(1.f);
  if (bannerWin) {
    bannerWin->anchoredPosition.x = -300;
    Tweens::AnchorX(*bannerWin, 0, 0.5f).SetEase(Ease::OutBack);
  }
  for (Transform* b : btn) b->SetLocalScale(0.f);
  auto seq = Tweens::Sequence(&object());
  for (size_t i = 0; i < stars.size(); ++i) {
    stars[i]->SetLocalScale(0.f);
    const int bell = static_cast<int>(i);
    // Appended, so the stars pop in turn, 0.3 s each: three of them start at 0, 0.3 and 0.6 s,
    // each with the bell of its own index.
    seq.Append(Tweens::Scale(*stars[i], 1.f, 0.3f).OnStart([bell] {
      if (CN_SoundManager::Exists()) CN_SoundManager::Instance()->BellSound(bell);
    }));
  }
  for (Transform* b : btn) seq.Join(Tweens::Scale(*b, 1.f, 0.3f));
}

void CN_WinPopup::OnClose(std::function<void()> callback) {
  // A second press during the exit is ignored and its callback dropped, so the first button
  // pressed decides where the player goes.
  if (closing_) return;
  closing_ = true;
  // Only this game's tweens stop: the hub's and the toast's keep running.
  Tweens::KillTree(GameRoot());
  Ref<CN_WinPopup> self(this);
  // The popup already stands at scale 1 from OnShow, so this tween serves as a 0.1 s pause. It has
  // to start after KillTree, which would otherwise stop it and the callback would not run.
  Tweens::Scale(transform(), 1.f, 0.1f).OnComplete([self, callback = std::move(callback)] {
    if (!self) return;
    if (self->confetti) self->confetti->SetActive(false);
    auto seq = Tweens::Sequence(&self->object());
    if (self->bannerWin) seq.Join(Tweens::AnchorX(*self->bannerWin, 1500, 0.6f).SetEase(Ease::OutBack));
    for (Transform* s : self->stars) seq.Join(Tweens::Scale(*s, 0.f, 0.3f));
    for (Transform* b : self->btn) seq.Join(Tweens::Scale(*b, 0.f, 0.3f));
    if (Transform* p = ParentOf(self->coinSum)) seq.Join(Tweens::Scale(*p, 0.f, 0.3f));
    if (Transform* p = ParentOf(self->coinPlay)) seq.Join(Tweens::Scale(*p, 0.f, 0.3f));
    seq.OnComplete([self, callback] {
      if (!self) return;
      // Hidden and marked as not closing before the callback runs, so a callback that shows the
      // popup again is not undone afterwards.
      self->object().SetActive(false);
      self->closing_ = false;
      if (callback) callback();
    });
  });
}

void CN_WinPopup::OnNextLevelClicked() {
  OnClose([] {
    // The level goes up only once the exit has finished, and before Setup is called.
    CN_GameManager::LEVEL(CN_GameManager::LEVEL() + 1);
    if (CN_GameManager::Exists()) CN_GameManager::Instance()->Setup(true, false);
  });
}

void CN_WinPopup::OnReplayClicked() {
  OnClose([] {
    if (CN_GameManager::Exists()) CN_GameManager::Instance()->Setup(false, true);
  });
}

void CN_WinPopup::OnHomeClicked() {
  OnClose([] { HubServices::ReturnToHub(); });
}

void CN_WinPopup::OnX2CoinClicked() {
  // The reward comes on a later frame, and only while this popup is still there.
  Ref<CN_WinPopup> self(this);
  const bool shown = ADSManager::Instance() &&
                     ADSManager::Instance()->OpenRewardedAd({*this,
                                                             [self] {
                                                               // Credited before the test of self: the coins need
                                                               // no popup, only the labels do. With the 35 from
                                                               // OnShow this makes the 70 shown below.
                                                               GM_Utils::COIN(GM_Utils::coin + kWinCoins);
                                                               if (!self) return;
                                                               self->RevealSum("+" + std::to_string(2 * kWinCoins));
                                                               if (self->coinPlay)
                                                                 self->coinPlay->text = std::to_string(GM_Utils::coin);
                                                             }},
                                                            false, false);
  // Reached with shown false either when there is no ADSManager instance or when OpenRewardedAd
  // returns false.
  if (!shown && Toast::Instance()) Toast::Instance()->Show(kNoAdsText);
}

}  // namespace Quorvale::ChainsNumber
