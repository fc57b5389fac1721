#pragma once
// The game's screens and dialogs: the entry straight into play, the level start, the win panel and
// the next-level step, level select, options, the hint offer and its reward notice, the rate,
// level-locked, coming-soon and advertisement-missing dialogs, the main menu with its demo, and the
// ways back to the hub. Panels slide by their anchored position and show and hide by activation.
// The dim behind the dialogs (fakeBlur) has one owner: each frame it shows exactly while a dialog that
// wants it is open, so no order of presses, slides and delayed steps leaves it on alone.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class SceneObject;
class Text;
class Animator;
}  // namespace engine

namespace Trazel {

class Board;
class Line;
class GameManager;
class CreateLevelButton;

class UIController : public engine::SingletonComponent<UIController, engine::LatestOnWake> {
 public:
  static inline const std::string kTutorialEnglish = "Connect all dots with one stroke";
  static inline const std::string kTutorialVietnamese = "Kết nối tất cả các điểm với một đường thẳng duy nhất";

  engine::SceneObject* gameOverUI = nullptr;
  engine::SceneObject* winGameUI = nullptr;
  engine::SceneObject* mainMenu = nullptr;
  engine::SceneObject* selectLevel = nullptr;
  engine::SceneObject* playUI = nullptr;
  engine::SceneObject* topbarPlay = nullptr;
  engine::SceneObject* optionUI = nullptr;
  engine::SceneObject* levelLock = nullptr;
  engine::SceneObject* uiStartAd = nullptr;
  engine::SceneObject* rateMe = nullptr;
  engine::SceneObject* endAds = nullptr;
  engine::SceneObject* notAvailableAds = nullptr;
  engine::SceneObject* commingSoon = nullptr;
  engine::SceneObject* levelFailed = nullptr;  // a level file that could not be played
  engine::SceneObject* confetti = nullptr;
  engine::Text* textLevel1 = nullptr;
  engine::Text* levelFailedText = nullptr;
  engine::SceneObject* fakeBlur = nullptr;
  engine::SceneObject* fingerPoint = nullptr;
  engine::SceneObject* demo = nullptr;      // the menu's picture of dots
  engine::SpriteRef demoFree, demoVisited;  // the dot sprites at the demo's scale
  Board* board = nullptr;
  Line* line = nullptr;
  engine::Animator* animMain = nullptr;
  GameManager* game = nullptr;
  CreateLevelButton* levelButtons = nullptr;

  // Level flow.
  void OnJoinGameNow();
  void LevelStart();
  void OnWinGame();
  void CloseWinGame();
  void OpenCommingSoon();
  void CloseCommingSoon();
  void ClickToMenu();
  void BackToMenuFromLevelSelect() { ClickToMenu(); }
  // Play screen, options and level select.
  void ClickToShowOption();
  void ResumeGame();
  void RestartGame();
  void ActiveOption(bool x);
  // Hides the options dialog at once, leaving the dimming layer to the dialog that follows.
  void CloseOptionNow();
  void ClickToLevelSelect();
  void OpenGame();
  void LockedLevel();
  void Back();
  void ShowLevelFailed();
  void CloseLevelFailed();
  // Hint offer and reward notice.
  void OpenDialogUIStartAd();
  void StartAd();
  void CloseDialogUIStartAd();
  void OpenDialogEndAds();
  void CloseDialogEndAds();
  // Rate and advertisement-missing dialogs.
  void OpenDialogRateMe();
  void CloseDialogRateMe();
  void OpenDialogNotAvailableADS();
  void CloseDialogNotAvailableADS();
  // Main menu.
  void ClickPlayGame();
  void ClickToLevel1();
  void PlayDemo();
  // The loss panel, which the game never shows.
  void OnLoseGame();
  void CloseLoseGame();
  // Handlers the template binds that do nothing.
  void ClickButtonRateMe() {}
  void ClickButtonShare() {}
  void ResetAll() {}
  void SelectLevel() {}
  void CloseLevel() {}
  void AnimationStart() {}

  void Awake() override {}  // registers when it starts
  void Start() override;
  void LateUpdate() override;
  static void ResetStatics() { ResetInstance(); }

  // Slides a panel's anchored position along one axis.
  static void SlideY(engine::SceneObject* panel, float y, float seconds, std::function<void()> done = {});
  static void SlideX(engine::SceneObject* panel, float x, float seconds, std::function<void()> done = {});
  static void PlaceY(engine::SceneObject* panel, float y);
  static void PlaceX(engine::SceneObject* panel, float x);

 private:
  void SetActive(engine::SceneObject* o, bool on);
  // A dialog opened whole (active, sliding to its place) or closed (sliding away, then inactive).
  void Open(engine::SceneObject* dialog, float seconds);
  void Close(engine::SceneObject* dialog, float y, float seconds);
  // Whether a dialog that wants the dim is open: active, its middle on the frame.
  bool AnyDimmedDialogOpen() const;
  void InputBackIfInGame();
  // Level 1 set on the play panel, the main menu (and its demo) slid away, the play not yet running.
  void ShowLevel1();
};

}  // namespace Trazel
