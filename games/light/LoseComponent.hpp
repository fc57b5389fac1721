#pragma once
// The lose panel: the level is reported lost; replay sets the same level up again.
#include "engine/core/Component.hpp"
#include "games/light/PanelWays.hpp"

namespace engine {
class Transform;
}

namespace Quorvale::Brenlow::Puzzle::UI {

class LoseComponent : public engine::Behaviour {
 public:
  engine::Transform* particle = nullptr;
  engine::Transform* content = nullptr;
  engine::Transform* replay = nullptr;
  bool shown = false;
  PanelWays ways;

  void OnShow();
  void OnClose();
  void Replay();
  void Home();
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
