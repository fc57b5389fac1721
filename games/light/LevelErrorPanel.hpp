#pragma once
// Shown when a level file cannot be played: which level and why, the next level (when there is one)
// or the hub.
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Text;
class SceneObject;
}  // namespace engine

namespace Quorvale::Brenlow::Puzzle::UI {

class LevelErrorPanel : public engine::Behaviour {
 public:
  engine::Text* message = nullptr;
  engine::SceneObject* nextButton = nullptr;
  bool shown = false;

  void OnShow(int level, const std::string& reason);
  void Next();
  void Home();
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
