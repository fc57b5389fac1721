#pragma once
// The level select's page of 30 buttons: made once, renumbered for the page shown each time the
// panel opens and on the next and previous buttons, which wrap over the 12 pages.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace Trazel {

class LevelElement;

class CreateLevelButton : public engine::Behaviour {
 public:
  engine::CanvasGroup* canvasGroup = nullptr;
  std::function<LevelElement&(engine::SceneObject& parent, int index)> buttonLevel;
  engine::SceneObject* content = nullptr;
  std::vector<LevelElement*> level;
  int chapterCurrent = 0;
  int chapterMax = 12;

  void Setup();
  void ClickNextLevel();
  void ClickPreviousLevel();

  void Start() override;
  void OnEnable() override;

 private:
  void Fade();
};

}  // namespace Trazel
