#pragma once
// Animation events of the main menu: the demo stroke and the way back to the hub.
#include <string>

#include "engine/core/Component.hpp"

namespace Trazel {

class UIEvent : public engine::Behaviour {
 public:
  void Demo();
  void BackToMenu();
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
};

}  // namespace Trazel
