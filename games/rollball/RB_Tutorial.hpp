#pragma once
// The how-to-play popup: opened on level 1 and by the help button.
#include "engine/core/Component.hpp"

namespace Quorvale::RollBall {

class RB_Tutorial : public engine::Behaviour {
 public:
  engine::Transform* content = nullptr;  // the panel that scales in and out
  void OnShow();
  void OnClose();
};

}  // namespace Quorvale::RollBall
