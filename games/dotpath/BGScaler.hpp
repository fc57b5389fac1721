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

  // The frame's measure of the loaded grid: a dot's world width (below 0 without a dot sprite), rows, columns.
  void SetGrid(float dotWidth, int rows, int cols) {
    dotWidth_ = dotWidth;
    rows_ = rows;
    cols_ = cols;
  }
  void ApplyScale();
  void Start() override;

 private:
  void ScreenFit();
  float dotWidth_ = -1;  // below 0: no grid measured yet
  int rows_ = 0, cols_ = 0;
};

}  // namespace Trazel
