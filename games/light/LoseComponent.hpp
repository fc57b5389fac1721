#pragma once
// The lose panel: the level is reported lost; replay sets the same level up again.
#include "engine/core/Component.hpp"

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

  void OnShow();
  void OnClose();
  void Replay();
  void Home();
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
