/*
 * Runs the popups around a level's end and the pause menu, and hands out what they pay. A win goes
 * through SetStarLevel, which draws and credits the coins, then OpenPopup, which animates the
 * result and lights the stars; the two must run in that order. Rewards that need an ad are granted
 * inside the ad's callback. Delayed calls and ad callbacks hold a Ref to their popup and test it,
 * since the popup may be gone by then. Level, coin and switch state is shared through Utils, so
 * buttons change it there before starting the loading animation.
 */
#include "games/shooter/GW_Popups.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/shooter/GW_Bullets.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/PortraitCamera.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::Gunwick {

using engine::Tweens;

namespace {
int RecordCount() { return static_cast<int>(DATABASE::Get().levelData().size()); }

// Puts the banner 540 units left of its place and slides it to x = 0 in half a second; OutBack
// carries it slightly past before it settles.
void SlideBanner(engine::RectTransform* banner) {
  if (!banner) return;
  banner->anchoredPosition.x = -540;
  Tweens::AnchorX(*banner, 0, 0.5f).SetEase(engine::Ease::OutBack);
}

// Grows to full size from whatever scale the rect has now, so callers shrink it with Zero first
// when it should appear from nothing.
void PopScale(engine::RectTransform* r, float seconds, engine::Ease ease = engine::Ease::OutBack) {
  if (r) Tweens::Scale(r->transform(), 1.f, seconds).SetEase(ease);
}
void Zero(engine::RectTransform* r) {
  if (r) r->transform().SetLocalScale(0.f);
}
}  // namespace

// ---- WinPopup ----

void WinPopup::SetStarLevel(int s) {
  // Kept for OpenPopup, which lights this many stars.
  star = s;
  if (textWin) textWin->SetText(std::to_string(Utils::levelIndex + 1));
  int enemies = GameManager::Exists() ? GameManager::Instance()->EnemyCount : 0;
  if (killed) killed->SetText("x" + std::to_string(enemies));
  // The upper bound of the integer Range is excluded, as its use for list indexes shows, so the
  // default draw gives 10 to 49 coins.
  coins = drawCoins ? drawCoins() : engine::Random::Range(10, 50);
  if (money) money->SetText("x" + std::to_string(coins));
  // The coins are paid here and not when the popup opens, so each call pays again: call this once
  // per win.
  Utils::COIN(Utils::coin + coins);
  GM_Utils::AddCoins(coins);
  // All stars start dark; ShowStar lights the earned ones later.
  for (auto& s2 : starList)
    if (s2) s2->SetSprite(starDark);
}

void WinPopup::OpenPopup() {
  Popup::OpenPopup();
  // Reads coins for the doubling offer, so SetStarLevel must have run already.
  Animation();
  ShowStar(star);
  Utils::KeepWin(RecordCount());
  GM_Firebase::Firebase_OnWinGame("Gunwick", Utils::levelIndex + 1);
}

// Lights the first stars one after another. A count above the list's size is cut to it, and zero
// lights none.
void WinPopup::ShowStar(int count) {
  for (int i = 0; i < count && i < static_cast<int>(starList.size()); ++i) {
    engine::Ref<engine::Image> s = starList[static_cast<std::size_t>(i)];
    std::string lit = starYellow;
    // Star 0 lights at 0.6 s, star 1 at 0.8 s and star 2 at 1.0 s, after the banner's half-second
    // slide. The callback has its own Ref and sprite name, so it needs nothing from the popup.
    Tweens::DelayedCall(*this, 0.6f + 0.2f * static_cast<float>(i), [s, lit] {
      if (!s) return;
      s->SetSprite(lit);
      // Starting at 0.4 rather than 0 makes the star jump in size as it changes colour.
      s->transform().SetLocalScale(0.4f);
      Tweens::Scale(s->transform(), 1.f, 0.25f).SetEase(engine::Ease::OutBack);
    });
  }
}

void WinPopup::Animation() {
  SlideBanner(banner.get());
  // Hidden until the delayed call below, so the buttons can't be seen while the banner is still
  // moving.
  for (auto* r : {nextBtn.get(), replayBtn.get(), killedRect.get()}) Zero(r);
  engine::Ref<WinPopup> self(*this);
  Tweens::DelayedCall(*this, 0.5f, [self] {
    if (!self) return;
    for (auto* r : {self->nextBtn.get(), self->replayBtn.get(), self->killedRect.get(), self->moneyRect.get()})
      PopScale(r, 0.3f);
  });
  Zero(reward_Content.get());
  PopScale(reward_Content.get(), 0.4f);
  if (!reward_GetItBtn) return;
  // The popup is reused, and this runs at each opening. Without clearing, one click would also run
  // the offers of earlier wins.
  reward_GetItBtn->onClick.RemoveAllListeners();
  // Copied so the reward stays the amount of this win even if coins changes while the ad plays.
  int n = coins;
  // levelIndex counts from 0, so index 9 is level 10: levels 10, 20, 30 offer a gun skin and the
  // others offer to double the coins.
  if ((Utils::levelIndex + 1) % 10 != 0) {
    if (reward_Text) reward_Text->SetText("REWARDED");
    if (rewarded_Image) {
      rewarded_Image->SetSprite(reward_Coin);
      rewarded_Image->transform().SetLocalScale(1.f);
    }
    reward_GetItBtn->onClick.AddListener([self, n] {
      if (!ADSManager::Instance() || !self) return;
      ADSManager::Instance()->OpenRewardedAd({*self,
                                              [self, n] {
                                                if (!self) return;
                                                if (self->reward_Content)
                                                  Tweens::Scale(self->reward_Content->transform(), 0.f, 0.3f);
                                                if (GameStats::Instance()) GameStats::Instance()->PlaySoundWin();
                                                // The first n was credited in SetStarLevel, so only
                                                // one more n is added: a win of 30 shows "x60" and
                                                // adds 30 here.
                                                if (self->money) self->money->SetText("x" + std::to_string(2 * n));
                                                GM_Utils::AddCoins(n);
                                              }},
                                             true, false);
    });
  } else {
    if (reward_Text) reward_Text->SetText("NEW SKIN");
    // d picks the picture and is also the number saved as the gun skin, so the order of
    // reward_Skin has to follow the gun numbers.
    int d = reward_Skin.empty() ? 0 : engine::Random::Range(0, static_cast<int>(reward_Skin.size()));
    if (rewarded_Image && !reward_Skin.empty()) {
      rewarded_Image->SetSprite(reward_Skin[static_cast<std::size_t>(d)]);
      // The gun pictures are drawn for the box they sit in, so they need no enlarging.
      rewarded_Image->transform().SetLocalScale(1.f);
    }
    reward_GetItBtn->onClick.AddListener([self, d] {
      if (!ADSManager::Instance() || !self) return;
      ADSManager::Instance()->OpenRewardedAd({*self,
                                              [self, d] {
                                                // Saved before the popup is tested, so the skin is
                                                // kept even if the popup went away during the ad.
                                                Utils::SetGunSkin(std::to_string(d));
                                                if (self && self->reward_Content)
                                                  Tweens::Scale(self->reward_Content->transform(), 0.f, 0.3f);
                                                if (GameStats::Instance()) GameStats::Instance()->PlaySoundWin();
                                              }},
                                             true, false);
    });
  }
}

// Unlike a replay, this moves the level on and counts a play. AdvanceLevel comes before the
// loading animation, so the new level is set by the time loading begins.
void WinPopup::ClickNextLevel() {
  Utils::AdvanceLevel(RecordCount());
  Pooling::EraseBulletScene();
  ++Utils::playCount;
  GameManager::isShowAd = true;
  GameStats::OpenAnimationLoading();
}

void WinPopup::ClickReplayLevel() {
  Pooling::EraseBulletScene();
  if (Utils::isSound && GameStats::Instance()) GameStats::Instance()->PlaySoundRestart();
  GameManager::isShowAd = true;
  GameStats::OpenAnimationLoading();
  ClosePopup();
}

// ---- LosePopup ----

void LosePopup::OpenPopup() {
  Popup::OpenPopup();
  if (levelText) levelText->SetText(std::to_string(Utils::levelIndex + 1));
  OpenAnimation();
  GM_Firebase::Firebase_OnLoseGame("Gunwick", Utils::levelIndex + 1);
}

void LosePopup::OpenAnimation() {
  Zero(skipBtn.get());
  Zero(replayBtn.get());
  SlideBanner(banner.get());
  engine::Ref<LosePopup> self(*this);
  // The buttons wait for the banner, then spring in, and the lose event is raised with them.
  // Ragdoll::Dead raises the same event when a hostage dies, so listeners must cope with getting
  // it twice.
  Tweens::DelayedCall(*this, 0.5f, [self] {
    if (!self) return;
    PopScale(self->skipBtn.get(), 0.3f, engine::Ease::OutElastic);
    PopScale(self->replayBtn.get(), 0.3f, engine::Ease::OutElastic);
    EventGame::CallPlayerLose();
  });
}

void LosePopup::ReplayGame() {
  Pooling::EraseBulletScene();
  GameManager::isShowAd = true;
  if (Utils::isSound && GameStats::Instance()) GameStats::Instance()->PlaySoundRestart();
  GameStats::OpenAnimationLoading();
}

// The level is skipped only in the ad's callback. With no ad manager the popup stays open and the
// level stays as it was.
void LosePopup::SkipGame() {
  Pooling::EraseBulletScene();
  if (!ADSManager::Instance()) return;
  engine::Ref<LosePopup> self(*this);
  ADSManager::Instance()->OpenRewardedAd({*this,
                                          [self] {
                                            GameManager::isShowAd = true;
                                            if (self) self->SkipLevelEvent();
                                            engine::Log::Info("Skip");
                                            GameStats::OpenAnimationLoading();
                                          }},
                                         true, false);
}

void LosePopup::SkipLevelEvent() { Utils::AdvanceLevel(RecordCount()); }

// ---- SettingsPopup ----

void SettingsPopup::OpenPopup() {
  Popup::OpenPopup();
  OpenSetting();
}

void SettingsPopup::Refresh() {
  // Shows one switch: text colour and button picture both follow the flag. Either part may be
  // absent.
  auto row = [this](engine::Text* t, engine::Button* b, bool on) {
    if (t) t->color = on ? colorOn : colorOff;
    if (b)
      if (auto* img = b->object().GetComponent<engine::Image>()) img->SetSprite(on ? toggleOn : toggleOff);
  };
  row(musicText.get(), musicToggle.get(), Utils::isMusic);
  row(sfxText.get(), sfxToggle.get(), Utils::isSound);
  row(vibrationText.get(), vibrationToggle.get(), Utils::isVibration);
}

void SettingsPopup::OpenSetting() {
  Refresh();
  engine::Ref<SettingsPopup> self(*this);
  // The switches belong to the hub: a toggle here gives each back unchanged and shows it again.
  auto bind = [self](engine::Button* b, std::function<void()> step) {
    if (!b) return;
    // OpenSetting runs each time the popup opens, so old listeners are dropped to keep one per
    // button.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self, step] {
      step();
      if (self) self->Refresh();
    });
  };
  bind(musicToggle.get(), [] { Utils::MUSIC(Utils::MUSIC()); });
  bind(sfxToggle.get(), [] { Utils::SOUND(Utils::SOUND()); });
  bind(vibrationToggle.get(), [] { Utils::VIBRATION(Utils::VIBRATION()); });
}

// Closes and resumes the level, while BackToMenu closes and leaves it for the home screen.
void SettingsPopup::Close() {
  ClosePopup();
  if (GameManager::Exists()) GameManager::Instance()->ResumeFromMenu();
}

void SettingsPopup::BackToMenu() {
  ClosePopup();
  if (GameManager::Exists()) GameManager::Instance()->Home();
}

// ---- RewardedGun ----

void RewardedGun::OnShow(std::function<void()> action, const std::function<int(int, int)>& draw) {
  int count = GameStats::Instance() && GameStats::Instance()->data
                  ? static_cast<int>(GameStats::Instance()->data->records.guns.size())
                  : 0;
  // Gun 2 is the standing offer; another is drawn only if the player already holds it.
  lastIndex = 2;
  // Fewer than three guns leave nothing else to draw: the offer keeps gun 2's place.
  if (count >= 3) {
    // A passed draw takes both bounds as included; the default adds 1 because Range leaves its
    // upper bound out.
    auto pick = draw ? draw : [](int lo, int hi) { return engine::Random::Range(lo, hi + 1); };
    // With five guns and gun 2 in hand this draws from 1 to 4 until the result isn't 2; gun 0 is
    // never drawn. The guard ends the loop after 64 tries, should a passed draw keep returning the
    // same gun.
    for (int guard = 0; lastIndex == Utils::GetGunCurrent() && guard < 64; ++guard) lastIndex = pick(1, count - 1);
  }
  if (guns && GameStats::Instance() && GameStats::Instance()->data)
    guns->SetSprite(GameStats::Instance()->data->GetGunSprite(lastIndex));
  // Held until OnClose, which runs it whether or not the gun was taken.
  actionWin = std::move(action);
  // Shrunk before the object is switched on, so it can't show at full size first.
  if (container) container->transform().SetLocalScale(0.f);
  object().SetActive(true);
  if (container) Tweens::Scale(container->transform(), 1.f, 0.25f);
}

void RewardedGun::WatchADSToGetGun() {
  engine::Ref<RewardedGun> self(*this);
  // Copied so the player gets the gun that was on offer when the ad was started.
  int id = lastIndex;
  // False both without an ad manager and when the manager reports that no ad opened; either way
  // the toast below tells the player.
  bool shown =
      ADSManager::Instance() && ADSManager::Instance()->OpenRewardedAd({*this,
                                                                        [self, id] {
                                                                          Utils::SetGunSkin(std::to_string(id));
                                                                          if (GameStats::Instance())
                                                                            GameStats::Instance()->GetSkin();
                                                                          if (self) self->OnClose();
                                                                        }},
                                                                       true, false);
  if (!shown && Toast::Instance()) Toast::Instance()->Show("ADS is not available!");
}

void RewardedGun::OnClose() {
  engine::Ref<RewardedGun> self(*this);
  // Switches the offer off before running the action, so the action may show something else. It is
  // shared by the direct path and the end of the shrinking tween.
  auto done = [self] {
    if (!self) return;
    self->object().SetActive(false);
    if (self->actionWin) self->actionWin();
  };
  if (!container) {
    done();
    return;
  }
  Tweens::Scale(container->transform(), 0.f, 0.25f).OnComplete(done);
}

// ---- AnimationButton, ResolutionMatch ----

void AnimationButton::Press() {
  engine::Ref<AnimationButton> self(*this);
  // Stops a press still in progress, so quick taps don't leave two tweens pulling at one scale.
  // The pulse takes 0.1 s in all, up to 1.1 and back.
  Tweens::Kill(&transform());
  Tweens::Scale(transform(), 1.1f, 0.05f).OnComplete([self] {
    if (self) Tweens::Scale(self->transform(), 1.f, 0.05f);
  });
  if (GameStats::Instance()) GameStats::Instance()->PlaySoundClickBtn();
}

// A button that closes its own popup is disabled in mid-pulse; without the reset it would come
// back slightly enlarged.
void AnimationButton::OnDisable() {
  Tweens::Kill(&transform());
  transform().SetLocalScale(1.f);
}

void ResolutionMatch::Match() { PortraitCamera::Apply(mCamera.get()); }

}  // namespace Quorvale::Gunwick
