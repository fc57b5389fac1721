#pragma once
// Fits the game's camera to a portrait screen once, when the game starts.
#include "engine/core/Component.hpp"

namespace engine {
class Camera;
}

namespace Quorvale::RollBall {

class ResolutionMatch : public engine::Behaviour {
 public:
  engine::Camera* mCamera = nullptr;  // the main camera when unset
  void Start() override { Match(); }
  void Match();
};

}  // namespace Quorvale::RollBall
