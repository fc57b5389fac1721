#pragma once
// The level chooser: stages of 30 levels, browsed with wrapping next and previous buttons.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class SceneObject;
class Text;
class Button;
}  // namespace engine

namespace Quorvale::OneStroke {

class OneStroke_LevelButton;

class OneStroke_LevelSelectedUI : public engine::Behaviour {
 public:
  std::function<OneStroke_LevelButton&(engine::SceneObject& parent, int index)> btnPrefab;
  engine::SceneObject* contentLevel = nullptr;
  engine::Text* stageName = nullptr;
  int32_t levelPerStage = 30;
  std::vector<OneStroke_LevelButton*> listBtn;
  int32_t stageCurrent = 0;
  int32_t stageMax = 0;
  engine::Button* nextStageBtn = nullptr;
  engine::Button* previousStageBtn = nullptr;
  // The screen's flash as a stage turns (the template wires the interface's splash).
  std::function<void()> flash;

  void Init();
  void GenerateListButton();
  void RefreshSelectUI();
  void NextStageOnClick();
  void PreviousStageOnClick();

  void Start() override;
  void OnEnable() override;
};

}  // namespace Quorvale::OneStroke
