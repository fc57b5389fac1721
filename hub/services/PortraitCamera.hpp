#pragma once
// The portrait camera rule of the grid games: a 10.8-unit-wide board stays on screen. Screens
// narrower than 9:16 see more height; wider ones keep half a height of 9.6 units.

namespace engine {
class Camera;
}

namespace Quorvale {

class PortraitCamera {
 public:
  // The orthographic size for a screen of `width` x `height` pixels.
  static float FitPortraitCamera(float width, float height);
  // Applies the rule to `camera` (the main camera when none) for the current screen.
  static void Apply(engine::Camera* camera = nullptr);
};

}  // namespace Quorvale
