#pragma once
// The end panel: opens once per game when no dealt shape fits, shows the score and the best and pops
// its buttons in; its replay starts a new game and closes it, its home goes back to the hub.
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Quorvale::BlockFit {

class EndGameComponent : public engine::Behaviour {
 public:
  engine::SceneObject* textParent = nullptr;
  engine::SceneObject* content = nullptr;
  std::vector<engine::Transform*> Zumbrin_Buttons;
  engine::Text* scoreCurrent = nullptr;
  engine::Text* scoreBest = nullptr;
  bool isShow = false;

  static constexpr float kButtonsDelay = 1.f;

  void OnShow();
  void Replay();
  void Home();
  void Share();
  std::string TypeName() const override { return "EndGameComponent"; }
};

}  // namespace Quorvale::BlockFit
