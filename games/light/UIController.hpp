#pragma once
// The light game's screen: the level name, the move count, the pause and skip buttons, and the
// panels (win, pause, chooser, more time, lose, rate and a bad level file), opened and closed here.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class Text;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Quorvale::Brenlow::Puzzle {
class PuzzleManager;
}

namespace Quorvale::Brenlow::Puzzle::UI {

class LevelSelect;
class WinComponent;
class LoseComponent;
class PauseComponent;
class GetMoreTime;
class Rate;
class LevelErrorPanel;

class UIController : public engine::SingletonComponent<UIController> {
 public:
  PuzzleManager* puzzle = nullptr;
  engine::RectTransform* mainGame = nullptr;
  LevelSelect* levelSelect = nullptr;
  WinComponent* winComponent = nullptr;
  LoseComponent* loseComponent = nullptr;
  PauseComponent* pauseComponent = nullptr;
  GetMoreTime* getMoreTime = nullptr;
  Rate* rate = nullptr;
  LevelErrorPanel* levelError = nullptr;
  engine::Text* levelName = nullptr;
  engine::Text* counting = nullptr;
  bool isShowRate = false;

  void SetCounting(int couting);
  void SetNameLevel(int level);
  void ShowWin();
  void OnShowPause();
  void OnShowLevelSelect();
  void CloseLevelSelect();
  void JoinGame();
  void JoinTutorialGame();
  void ResetGame();
  void BackMENU();
  void WatchVideoToSkipLevel();
  void ShowGetMoreTime();
  void OnShowLose();
  // A level file that cannot be played: which level, and the way on.
  void ShowLevelError(int level);

  bool IsRateOpen() const;
  // A panel that keeps the game clock stopped is open.
  bool IsClockHeld() const;
  // The canvas's size in its own units (1080 wide).
  engine::Vec2 ScreenSize() const;

 private:
  void StopClock();
  void RunClock();
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
