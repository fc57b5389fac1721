#pragma once
// The glass game's scenes: "Loading_SD" fills a bar while "Shardrop" loads behind it; "Shardrop"
// holds the controller, the sounds, the physics settings and the play-mode menu, which loads the
// current level's layout; "Menu_SD" is the game's own menu (chapters, level page, settings).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "games/glassdrop/rules/PlayerRecord.hpp"

namespace engine {
class Image;
class Text;
struct AsyncLoad;
}  // namespace engine

namespace Quorvale::Shardrop {

class Controller;

class LoadScene : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> slider;
  engine::Ref<engine::SceneObject> privacyPanel;
  std::string termsOfServiceLink, privacyPolicyLink;
  float percent = 0;
  void Start() override;
  // The consent answers: store it under Privacy::NPA, then load as Start does. Nothing calls them.
  void onMenuClosed();
  void onMenuClosed2();
  std::string TypeName() const override { return "Shardrop.LoadScene"; }

 private:
  void StartLoading();
  std::shared_ptr<engine::AsyncLoad> load_;
};

// In the play scene (`main` false) it only loads the current level; in the menu scene it drives the
// panels and buttons (MenuScene.cpp). Every button but Home acts after a short delay, owned by this
// component, so nothing runs once the menu is gone.
class UIMainMenu : public engine::Behaviour {
 public:
  static inline bool isChapterOpen = false;
  static inline std::string fanpageURL = "https://quorvale.example/glassdrop";
  bool main = false;
  engine::Ref<Controller> controller;
  Player p;
  engine::Ref<engine::SceneObject> Main, Chapter, Level, Setting, RateBox;
  engine::Ref<engine::Text> starText, levelText, levelButton, soundText, musicText, Coin;
  engine::Ref<engine::Image> sound, music;
  std::string musicOn, musicOff, soundOn, soundOff;
  int levelCurrent = 0;

  void Start() override { Init(); }
  void Init();
  void ClickHome();

  void ClickPlay();
  void ClickLevel1();
  void BackToMenu();
  void ClickOpenChapter();
  void OpenChapter();
  void ClickOpenChapterLevel();
  void ClickBackFromLevelDetail();
  void ClickNextChapter();
  void ClickOpenSettings();
  void OpenSettings();
  void ClickCloseSettings();
  void ClickRateMe();
  void ClickOpenStore();
  void Native_OpenFanpage();
  void ClickShowAds();
  void ClickNoADS();
  void ClickChallenge();
  void ClickStoreGame();
  void ClickSound();
  void ClickMusic();
  void soundClick();
  void clickMusic();
  const std::string& getOnMusic() const { return musicOn; }
  const std::string& getOffMusic() const { return musicOff; }
  const std::string& getOnSound() const { return soundOn; }
  const std::string& getOffSound() const { return soundOff; }
  // The settings rows as the switches stand now.
  void ShowSettingsState();

  std::string TypeName() const override { return "Shardrop.UIMainMenu"; }

 private:
  void InitMenu();
  void Later(float seconds, std::function<void()> fn);
  // When no level could be built: a notice with a way home, never a half-built level.
  void ShowCommingSoon();
};

void RegisterScenes();
void RegisterMenuScene();

}  // namespace Quorvale::Shardrop
