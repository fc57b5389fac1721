#pragma once
// The play scene's manager: sets up one level at a time from its record and template, shows the
// counters, and opens the win, lose, revive and pause popups when the level says so.
#include <memory>
#include <string>

#include "engine/core/SingletonComponent.hpp"
#include "games/monkey/Dataskin.hpp"
#include "games/monkey/rules/MonkeyRound.hpp"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Text;
class Image;
class Transform;
}  // namespace engine

namespace Quorvale::Monkey {

class GameController;

class GameManager : public engine::SingletonComponent<GameManager> {
 public:
  // Set by the scene's builder.
  engine::SpriteRenderer* background = nullptr;
  engine::Text *levelText = nullptr, *coinPlayer = nullptr, *targetAll = nullptr, *rescued = nullptr;
  engine::SceneObject *InGameCanvas = nullptr, *winPopup = nullptr, *loseGame = nullptr, *revive = nullptr,
                      *pauseGame = nullptr, *commingSoon = nullptr, *popup = nullptr, *tutorialSave = nullptr,
                      *hand_Tutorial = nullptr;
  // Win popup parts.
  engine::Text *winLevelName = nullptr, *winCoinToGet = nullptr, *winCoinPlayer = nullptr, *rewardText = nullptr;
  engine::Transform* starList[3] = {nullptr, nullptr, nullptr};
  engine::Image* rewardImage = nullptr;
  engine::SceneObject *rewardButton = nullptr, *x2Button = nullptr;
  engine::Text *loseLevelText = nullptr, *loseGold = nullptr;
  engine::Text *reviveDescription = nullptr, *reviveCounting = nullptr;
  engine::Image* reviveFill = nullptr;

  static inline bool showAds = false, isReplay = false;
  // The skin table ("monkey/Dataskin", read at start; empty when it cannot be read) and the skins
  // the win popup may offer (its size).
  Dataskin dataskin;
  int skinCount = 6;

  void Start() override;
  // Replaces the shown level with the current one; a level that cannot be built leaves the shown
  // one alone and shows the coming-soon panel.
  void LoadLevel();
  // Replaces the shown level with a built level template (detached, level n's number on screen)
  // once its layout reads and fits the record; else leaves the shown level alone and answers why.
  // The rest of the set-up (analytics, advertisements) is LoadLevel's.
  std::string ShowLevel(const Level& level, std::unique_ptr<engine::SceneObject> levelObject, int n);
  GameController* level() { return levelCurrent_; }
  // The last reason a level could not be set up; empty when it could.
  const std::string& levelError() const { return levelError_; }

  void ShowCounters(const Round& round);
  // The rope's end went onto the hook (or came off it): the first levels' lessons change.
  void OnRopeAttached(bool attached);
  void OnOutcome(Outcome outcome, Round& round);
  void OpenPopupWinGame(int level, int star, int coinToGet);
  void OpenPopupLoseGame();
  void OpenPopupPauseGame();
  void ResumeGame();
  void Home();
  void SkipLevel();
  void GetCoinAds();

  // The popups' buttons.
  void WinNext();
  void WinReplay();
  void WinX2();
  void WinReward();
  void LoseReplay();
  void LoseSkip();
  void ReviveNoThanks();
  void ReviveWatch();

  static void ResetStatics() { showAds = isReplay = false; }

 private:
  void HideAll();
  void ShowLose();
  void ReviveTick();
  bool ReadLevel(int n, Level& level, std::unique_ptr<engine::SceneObject>& built);
  bool Fail(const std::string& file, const std::string& reason);
  GameController* levelCurrent_ = nullptr;
  std::string levelError_;
  int winCoin_ = 0;
  int rewardSkin_ = -1;
  int reviveNumber_ = 0;
  int timeCounting_ = 0;
  bool reviveEnd_ = false;
};

}  // namespace Quorvale::Monkey
