#pragma once
// The level select: pages ("stages") of level buttons.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale::SortBall {

class SortBall_LevelSelectedUI;

class SortBall_LevelButton : public engine::Behaviour {
 public:
  engine::Text *levelPassed = nullptr, *levelCurrent = nullptr, *levelLocked = nullptr;
  engine::Image* buttonBackground = nullptr;
  engine::SceneObject* lockIcon = nullptr;  // shown on a level not reached yet
  engine::Button* button = nullptr;
  SortBall_LevelSelectedUI* select = nullptr;  // the level select that made the button
  int ID = 0;
  void Init(int id, bool current, bool passed, bool locked);
  void LevelButtonOnClicked();
};

class SortBall_LevelSelectedUI : public engine::Behaviour {
 public:
  engine::SceneObject* contentLevel = nullptr;
  engine::Text* stageName = nullptr;
  int levelPerStage = 30;
  std::vector<SortBall_LevelButton*> listBtn;
  int stageCurrent = 0;
  int stageMax = 1;
  engine::Button* nextStageBtn = nullptr;
  engine::Button* previousStageBtn = nullptr;
  // The interface's flash over the screen and its closing of the level select, which the template
  // wires to the interface controller.
  std::function<void()> flash;
  std::function<void()> close;

  void Init();
  void GenerateListButton();
  void RefreshSelectUI();
  void NextStageOnClick();
  void PreviousStageOnClick();

  void Awake() override;
  void OnEnable() override;
};

}  // namespace Quorvale::SortBall
