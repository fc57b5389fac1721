#pragma once
// The game's own loading panel: its slider fills over 2.5 s, then the panel hides.
#include "engine/core/Component.hpp"

namespace engine {
class Slider;
}

namespace Trazel {

class LoadScene : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 2.5f;
  engine::Slider* slider = nullptr;
  float percent = 0;  // kept for the asset; nothing reads it
  void Start() override;
};

}  // namespace Trazel
