#pragma once
// Fits a background sprite to the camera's view, or (x true) sizes the frame behind the grid to the
// loaded level's rows and columns.
#include "engine/core/Component.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Trazel {

class BGScaler : public engine::Behaviour {
 public:
  bool x = false;                        // false: fills the screen; true: the frame behind the grid
  engine::SpriteRenderer* sr = nullptr;  // the object's own renderer, or the frame's child renderer

  void ApplyScale();
  void Start() override;

 private:
  void ScreenFit();
};

}  // namespace Trazel
