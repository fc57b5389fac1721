#pragma once
// The interface around the board: level and undo texts, the flash, the popups and the panels, and
// the play and win handlers bound to its buttons.
#include <functional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Quorvale {
class GM_Rate;
}

namespace Quorvale::SortBall {

class SortBall_PopupWin;
class SortBall_PopupController;
class SortBall_LevelSelectedUI;
class SortBall_StoreManager;
class SortBall_RewardedSkin;
class SortBall_Settings;

class SortBall_UIController : public engine::SingletonComponent<SortBall_UIController, engine::LatestOnWake> {
 public:
  engine::Image* splashScreen = nullptr;
  engine::Text* levelPlay = nullptr;
  engine::Text* playBackText = nullptr;
  SortBall_PopupWin* winPopup = nullptr;
  SortBall_LevelSelectedUI* levelSelectedUI = nullptr;
  SortBall_PopupController* popupController = nullptr;
  SortBall_StoreManager* storeBallUI = nullptr;
  SortBall_StoreManager* storeBackgroundUI = nullptr;
  SortBall_RewardedSkin* rewardedSkinController = nullptr;
  SortBall_Settings* settings = nullptr;
  GM_Rate* ratebox = nullptr;

  // Called by the game.
  void SetText(int pLevel);
  void ShowRate();
  void SetUndoCount(int count);
  void ShowUIWin();
  void ShowCannotAddMoreTube();
  void ADSNotExist();
  void ShowCannotBackMovement();
  void CloseLevelSelect();
  void RefreshStore();
  // A level file that cannot be played: say so and offer the next level (the home button stays).
  void ShowLevelFailed(int level);

  // Bound to buttons.
  void OpenSlashScreen();
  void ShowTutlv1();
  void ShowTutorial();
  void ShowSettings();
  void ShowLevelSelected();
  void BackGameOnClick();
  void OpenADS();
  void ShowPopup(const std::string& text);
  void AddTubeOnClick();
  void RewindPlayOnClick();
  void ReplayGameOnClick();
  void BackToGameHub();
  void OpenStoreUI();
  void CloseStoreUI();
  void OpenStoreBackgroundUI();
  void CloseStoreBackgroundUI();
  void ShowPopupADS(std::function<void()> action);
  void WaitForAction(float delay, std::function<void()> action);
};

}  // namespace Quorvale::SortBall
