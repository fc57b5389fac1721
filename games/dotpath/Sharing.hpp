#pragma once
// The share button: the share text and the app's identifier through the platform's share sheet.
#include <string>

#include "engine/core/Component.hpp"

namespace Trazel {

class Sharing : public engine::Behaviour {
 public:
  std::string message = "Join every dot with one stroke in Dot Path! Get it here:";
  void OnShareTextButton();
};

}  // namespace Trazel
