#pragma once
// The light game's press feedback: its own click sound, then a scale to 1.1 over 0.05 s and back.
#include "engine/core/Component.hpp"

namespace Quorvale::Brenlow::Puzzle {

class AnimationButton : public engine::Behaviour {
 public:
  void Awake() override;
  void OnClicked();
};

}  // namespace Quorvale::Brenlow::Puzzle
