// The menu mode of UIMainMenu: the menu scene's panels, its buttons and the settings switches.
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/Scenes.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "hub/services/ADSManager.hpp"

namespace Quorvale::Shardrop {

namespace {
// An unset panel reference is skipped, so the click handlers can switch panels without checking
// each one first.
void Show(engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
// The sound manager's value wins while an instance exists, and the Controller's static copy stands
// in without one. soundClick writes to the same place by the same test, so the labels read back
// what was just set.
bool SoundOn() { return SoundManager::Instance() ? SoundManager::Instance()->Sound : Controller::sound; }
bool MusicOn() { return SoundManager::Instance() ? SoundManager::Instance()->Music : Controller::music; }
}  // namespace

void UIMainMenu::InitMenu() {
  // Done first because the level button's caption below is made from p.levelUnlock. Without a
  // controller, p keeps the values it already had.
  if (controller) p = controller->getPlayer();
  if (starText) starText->SetText("");
  if (levelText) levelText->SetText("");
  if (SoundManager::Instance()) SoundManager::Instance()->PlayBackgroundMenu();
  if (levelButton) levelButton->SetText("LEVEL " + std::to_string(p.levelUnlock));
  ShowSettingsState();
  Show(Chapter, true);
}

// The click handlers return at once and leave their work to this delayed call. The lambdas may
// capture a bare this because the call belongs to the component.
void UIMainMenu::Later(float seconds, std::function<void()> fn) {
  // Owned by this component: a scene load that takes the menu away takes the call with it.
  engine::Tweens::DelayedCall(*this, seconds, std::move(fn));
}

void UIMainMenu::ClickPlay() {
  Later(0.2f, [this] {
    if (controller) controller->currentLevel = p.levelUnlock;
    // The newest level: its number and the layout of the same number.
    Controller::LEVEL(Controller::level_unlocked);
    // The layout number runs one ahead of the level index: with level_unlocked at 4, LEVEL gets 4
    // and LEVEL_REAL gets 5. ClickLevel1 sets the same pair as 0 and 1. Both are set before the
    // load is asked for, so the new scene finds them in place.
    Controller::LEVEL_REAL(Controller::level_unlocked + 1);
    engine::SceneManager::LoadSceneAsync("Shardrop");
  });
}

void UIMainMenu::ClickLevel1() {
  Later(0.1f, [] {
    Controller::LEVEL(0);
    Controller::LEVEL_REAL(1);
    engine::SceneManager::LoadSceneAsync("Shardrop");
  });
}

void UIMainMenu::BackToMenu() {
  Later(0.1f, [this] { ClickHome(); });
}

void UIMainMenu::ClickOpenChapter() {
  Later(0.1f, [this] { OpenChapter(); });
}
void UIMainMenu::OpenChapter() {
  Show(Chapter, true);
  Show(Main, false);
}
void UIMainMenu::ClickOpenChapterLevel() {
  Later(0.1f, [this] {
    Show(Chapter, false);
    Show(Level, true);
  });
}
void UIMainMenu::ClickBackFromLevelDetail() {
  Later(0.1f, [this] {
    Show(Level, false);
    Show(Chapter, true);
  });
}
void UIMainMenu::ClickNextChapter() {
  Later(0.1f, [] {});
}

void UIMainMenu::ClickOpenSettings() {
  Later(0.1f, [this] { OpenSettings(); });
}
// Hides the other three panels whichever of them was open, and refreshes the switches before the
// panel appears so that it never shows old states.
void UIMainMenu::OpenSettings() {
  Show(Main, false);
  Show(Level, false);
  Show(Chapter, false);
  ShowSettingsState();
  Show(Setting, true);
}
// The panel that was open before is not remembered: closing goes back to Main and Chapter, even if
// the settings were opened over Level.
void UIMainMenu::ClickCloseSettings() {
  Later(0.1f, [this] {
    Show(Setting, false);
    Show(Main, true);
    Show(Chapter, true);
  });
}

void UIMainMenu::ClickRateMe() {
  Later(0.1f, [this] {
    if (!RateBox) return;
    // The scale is put back to full size before the box is shown, in case it was left shrunk.
    RateBox->transform().SetLocalScale(1.f);
    RateBox->SetActive(true);
  });
}
void UIMainMenu::ClickOpenStore() {
  Later(0.1f, [] { engine::Url::Open(Controller::storeURL); });
}
void UIMainMenu::Native_OpenFanpage() {
  Later(0.1f, [] { engine::Url::Open(fanpageURL); });
}
void UIMainMenu::ClickShowAds() {
  Later(0.1f, [] {
    if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAd();
  });
}
void UIMainMenu::ClickNoADS() {
  Later(0.1f, [] { engine::Log::Info(engine::AppInfo::identifier()); });
}
void UIMainMenu::ClickChallenge() {
  Later(0.1f, [] { engine::Log::Info("Comming Soon"); });
}
void UIMainMenu::ClickStoreGame() {
  Later(0.1f, [] { engine::Log::Info("Comming Soon"); });
}
void UIMainMenu::ClickSound() {
  Later(0.1f, [this] { soundClick(); });
}
void UIMainMenu::ClickMusic() {
  Later(0.1f, [this] { clickMusic(); });
}

// Works out the new state first, writes it where SoundOn reads it, then copies it into the player
// record. The labels and the stored record both follow from that, so the write must come before
// ShowSettingsState.
void UIMainMenu::soundClick() {
  bool on = !SoundOn();
  if (SoundManager::Instance()) {
    SoundManager::Instance()->Sound = on;
    SoundManager::Instance()->Save();
  } else {
    Controller::SOUND(on);
  }
  // Through the controller's own copy, so that its next write keeps the switch.
  if (controller) p = controller->getPlayer();
  p.sound = on;
  // The same record goes back to the controller and into the store, which keeps the two in step.
  if (controller) controller->player = p;
  ShowSettingsState();
  engine::Store::SetString(Controller::PLAYER, WritePlayer(p));
}

void UIMainMenu::clickMusic() {
  if (SoundManager::Instance())
    SoundManager::Instance()->OnOffMusic();
  else
    Controller::MUSIC(!Controller::music);
  // The manager flips the music by itself, so the new state is read back after the toggle, where
  // soundClick computes it beforehand.
  bool on = MusicOn();
  if (controller) p = controller->getPlayer();
  p.music = on;
  if (controller) controller->player = p;
  ShowSettingsState();
  engine::Store::SetString(Controller::PLAYER, WritePlayer(p));
}

// Redraws both switches from the current state instead of flipping them, so an extra call does no
// harm. Each widget is checked on its own, and a menu lacking one still updates the rest.
void UIMainMenu::ShowSettingsState() {
  bool s = SoundOn(), m = MusicOn();
  if (soundText) soundText->SetText(s ? "SOUND: ON" : "SOUND: OFF");
  if (sound) sound->SetSprite(s ? soundOn : soundOff);
  if (musicText) musicText->SetText(m ? "MUSIC: ON" : "MUSIC: OFF");
  if (music) music->SetSprite(m ? musicOn : musicOff);
}

}  // namespace Quorvale::Shardrop
