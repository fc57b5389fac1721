#pragma once
// The level select's parts: one level button, the locked-level popup, and the single page of a
// chapter (30 levels) with arrows that wrap over the chapters.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale::Monkey {

// Levels a page holds; the chapter of a level index, from 1.
inline constexpr int kChapterLevels = 30;

class LevelLockedPopup : public engine::Behaviour {
 public:
  engine::SceneObject* content = nullptr;
  void OpenPopupLevelLocked();
  void OnDisablePopUp();
};

class LevelButton : public engine::Behaviour {
 public:
  engine::Button* button = nullptr;
  int LEVEL = 0;  // the level index, from 0
  std::vector<engine::Image*> stars;
  std::string starDen = "monkey/art/star_slot";
  std::string starVang = "monkey/art/star";
  engine::Image* imageLocked = nullptr;
  engine::Image* face = nullptr;  // the button's picture
  engine::Text *textLocked = nullptr, *textOpened = nullptr;

  void Awake() override;
  // The stars of the best result and what a click does: the locked popup, or the level played.
  void SetLevelButtonClicked(LevelLockedPopup* lockedPopup);
};

class LevelSelectedMenu : public engine::Behaviour {
 public:
  std::vector<LevelButton*> listLevelButton;
  int levelCount = kChapterLevels;
  int currentPaper = 1, maxPaper = 12;
  engine::Text* paperName = nullptr;
  engine::Button *NextButton = nullptr, *BackButton = nullptr;
  std::string locked = "monkey/menu/slot_locked", opened = "monkey/menu/slot_open",
              current = "monkey/menu/slot_current";
  LevelLockedPopup* lockedLevel = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;

  void Start() override;
  void OnEnable() override;

  int GetCurrentPaper() const;
  int GetMaxPaper() const;
  // Shows chapter `currentPaper`: its title and its buttons.
  void FillPage();
  void Next();
  void Back();
  // Leaves the game's menu for the hub.
  void BackToMenu();
  void FadeCanvasGroup();

 private:
  void Activate();
};

}  // namespace Quorvale::Monkey
