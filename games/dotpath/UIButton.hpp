#pragma once
// The hint and restart buttons of the play screen.
#include "engine/core/Component.hpp"

namespace engine {
class Text;
}

namespace Trazel {

class UIButton : public engine::Behaviour {
 public:
  engine::Text* levelText = nullptr;

  void ShowHint();
  void ResetBoard();
  void setText();
};

}  // namespace Trazel
