#pragma once
// The level chooser: pages of level buttons (level 0, the tutorial, has a button of its own), with
// next and previous pages that wrap around.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "games/light/PanelWays.hpp"

namespace engine {
class RectTransform;
class Button;
class Text;
class SceneObject;
}  // namespace engine

namespace Quorvale::Brenlow::Puzzle::UI {

class LevelButton;

class LevelSelect : public engine::Behaviour {
 public:
  std::vector<LevelButton*> levelButtons;
  int32_t MAXLEVEL = 250;
  int32_t numberLevelPerPage = 30;
  int32_t chapterCurrent = 0;
  int32_t chapterMax = 1;
  engine::RectTransform* transformCurrent = nullptr;
  engine::Button* next = nullptr;
  engine::Button* previous = nullptr;
  engine::Text* pageText = nullptr;  // "1 / 9"
  bool test = false;                 // every level shown unlocked
  bool shown = false;

  void OnShow();
  void OnClose();
  void RefeshUI();

  void Start() override;
  void OnEnable() override;

 private:
  void ReadPages();
  bool bound_ = false;
};

class LevelButton : public engine::Behaviour {
 public:
  int32_t ID = 0;
  bool locked = true;
  engine::Button* btn = nullptr;
  engine::Text* textLevel = nullptr;
  engine::SceneObject* lockedGO = nullptr;
  engine::SceneObject* unlockedGO = nullptr;
  engine::SceneObject* currentGO = nullptr;
  PanelWays ways;

  void Init(int32_t id, bool current, bool unlocked);
  void OnLevelClicked();
  void Awake() override;
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
