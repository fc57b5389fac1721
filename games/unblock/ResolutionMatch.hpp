#pragma once
// Fits the game's camera to a portrait screen once, when the game starts.
#include "engine/core/Component.hpp"

namespace engine {
class Camera;
}

namespace Quorvale::Unblock {

class ResolutionMatch : public engine::Behaviour {
 public:
  // The camera to fit; the main camera when unset.
  engine::Camera* mCamera = nullptr;

  // Half the view height that keeps a 10.8-unit-wide board on screen: narrower screens than 9:16
  // see more height, wider ones keep 9.6.
  static float FitPortraitCamera(float width, float height);

  void Start() override;
};

}  // namespace Quorvale::Unblock
