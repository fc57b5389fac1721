#pragma once
// Shown when a level file cannot be played: which level, in a player's words (what is wrong with the
// file is in the log), and the way on: the next level (when there is one) or the hub.
#include <string>

#include "engine/core/Component.hpp"
#include "games/light/PanelWays.hpp"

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
  PanelWays ways;

  void OnShow(int level);
  void Next();
  void Home();
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
