#pragma once
// The game screen's controls: counters, level name, the splash flash, the popups and the way home.
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Text;
class SceneObject;
class Image;
}  // namespace engine

namespace Quorvale::OneStroke {

class OneStroke_Popup;
class OneStroke_PopupWin;
class OneStroke_LevelSelectedUI;

class OneStroke_UIController : public engine::Behaviour {
 public:
  engine::Text* HintCount = nullptr;  // inside its badge
  engine::Text* BackCount = nullptr;  // inside its badge
  engine::SceneObject* adIconHint = nullptr;
  engine::Text* levelName = nullptr;
  OneStroke_PopupWin* winPopup = nullptr;
  OneStroke_LevelSelectedUI* levelSelect = nullptr;
  OneStroke_Popup* popupNotify = nullptr;
  OneStroke_Popup* tutorialRepeat = nullptr;
  OneStroke_Popup* tutorialDir = nullptr;
  OneStroke_Popup* popupLevel1 = nullptr;
  engine::Image* splashScreen = nullptr;

  void ShowWinPopup();
  void UpdateHintText(int hintCount);
  void UpdateBackText(int backCount);
  void PreviousOnClick();
  void HintOnClick();
  void OpenSplashScreen();
  void OpenLevelSelect();
  void BackToGame();
  void HideLevelSelect();
  void Tutorial();
  void OpenPopupLevel1();
  void ShowNotify(const std::string& noti);
  void ShowTutorialRepeat();
  void ShowTutorialDir();
  void ReplayOnClick();
  void BackToGameHub();
  void OpenADS();
};

}  // namespace Quorvale::OneStroke
