#pragma once
// The ball-sort game's manager: stored progress and skins, level set-up and layout, taps, moves,
// undo, the extra tube and the win. The board's truth is a SortBallBoard, with the one move record
// that undo takes back; the tube and ball objects show what it says, and their flights are only
// animation.
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/ui/Button.hpp"
#include "games/ballsort/SortBall_Data.hpp"
#include "games/ballsort/rules/SortBallBoard.hpp"
#include "games/ballsort/rules/SortBall_LevelGame.hpp"

namespace engine {
class SpriteRenderer;
class Image;
}  // namespace engine

namespace Quorvale::SortBall {

class SortBall_TubeAgent;
class SortBall_BallAgent;
class SortBall_UIController;
class SortBall_TutorialManager;

class SortBall_GameManager : public engine::SingletonComponent<SortBall_GameManager, engine::LatestOnWake> {
 public:
  static constexpr const char* FIRST_RUN_KEY = "Sortball";
  static constexpr const char* LEVEL_KEY = "Sortball level";
  static constexpr const char* BallSkin_KEY = "Sortball ball skin";
  static constexpr const char* BackgroundSkin_KEY = "Sortball background skin";
  static constexpr const char* BallUnlock = "Sortball ball skin unlock ";
  static constexpr const char* BackgroundUnlock = "Sortball background skin unlock ";
  static constexpr float kWinDelay = 1.3f;
  static constexpr int kWinCoins = 100;

  static inline engine::Ref<SortBall_TubeAgent> previousChoose;
  static inline engine::Event<const std::string&> BallChangeSkin;
  static inline int levelUnlocked = 1;
  static inline int pLevel = 1;

  SortBall_UIController* uiController = nullptr;
  const SortBall_Data* data = &SortBall_Data::Catalogue();
  SortBall_TutorialManager* tutorialManager = nullptr;
  engine::SpriteRenderer* background = nullptr;  // behind the board
  engine::Image* backgroundWinUI = nullptr;      // behind the win popup
  static constexpr int AllLevel = 300;           // the level files shipped
  float padding_top = 0.7f;
  float heighOfTube = 1.4f;
  SortBall_LevelGame levelCurrent;
  std::vector<SortBall_TubeAgent*> listTubes;
  // The move record: the board's own, every move of the level in order (from is the tube the ball
  // left, to the one it went to); undo takes the last one back.
  const std::vector<SortBallMove>& listMovements() const { return board_.History(); }
  std::string ballSkin = "Default";
  std::string backgroundSkin = "Default";

  // Stored progress.
  static void LoadData();
  static int LevelUnlock() { return levelUnlocked; }
  static void LevelUnlock(int value);
  static int LevelCurrent() { return pLevel; }
  static void LevelCurrent(int value);
  // A win shown: the next level is unlocked and stored.
  static void KeepWin();

  // Skins, as the hub's shop and the game's stores reach them.
  static std::string BallSkinCurrent();
  static std::string BackgroundSkinCurrent();
  static bool IsUnlockBallSkin(const std::string& skin);
  static bool IsUnlockBackgroundSkin(const std::string& skin);
  static void SetSkin(const std::string& skinName);
  static void SetSkinBackground(const std::string& skinName);
  void ChangeSkinGame(const std::string& skin);
  void ChangeBackgroundSkinGame(const std::string& skin);
  const std::string& SkinBallByID(int id) const;
  // The hub's skin dispatch rows of this game.
  static void RegisterSkinOwners();

  // Level set-up.
  void SetUp(bool canRequestADS, bool replay);
  void GenerateTube();
  void LoadLevel();  // throws std::runtime_error with the reason when the file cannot be played
  void ClearTubes();
  void AddTubeManager();
  float GetMin() const;

  // Play.
  void OnTubeTapped(SortBall_TubeAgent& tube);
  void BackRewind();
  void AddTube();
  void CheckWin();
  void WaitForAction(float delay, std::function<void()> action);

  const SortBallBoard& board() const { return board_; }
  // The level the last failed set-up could not build (0 when the last set-up succeeded).
  int failedLevel() const { return failedLevel_; }
  int levelRun() const { return levelRun_; }

  void Awake() override;
  void Start() override { SetUp(false, false); }
  void Update() override;
  void OnDestroy() override;

 private:
  // Puts a laid-out tube on this manager's board: its index, its balls' skin and place, its tap.
  void Adopt(SortBall_TubeAgent& tube);
  void Layout(int n, int capacity, bool move);
  void Lift(SortBall_TubeAgent& tube);
  void DropBack(SortBall_TubeAgent& tube, SortBall_TubeAgent& timing);
  void Move(SortBall_TubeAgent& from, SortBall_TubeAgent& to);
  void SettleFlights();
  void ApplyBallSkin();
  // The undo counter shows the size of the board's move record.
  void ShowUndoCount();

  SortBallBoard board_;
  int failedLevel_ = 0;
  bool winShown_ = false;  // the win popup of this board was shown; it pays once, by its own count
  bool winPending_ = false;
  int levelRun_ = 0;  // counts set-ups, so a win scheduled on one board never fires on the next
  float previousCameraSize_ = 0.f;
};

}  // namespace Quorvale::SortBall
