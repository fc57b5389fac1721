#pragma once
// Fits the game's camera to a portrait screen once, when the game starts.
#include "engine/core/Component.hpp"

namespace engine {
class Camera;
}

namespace Quorvale::OneStroke {

class OneStroke_ResolutionMatch : public engine::Behaviour {
 public:
  // The camera to fit; the main camera when unset.
  engine::Camera* mCamera = nullptr;
  void Start() override;
};

}  // namespace Quorvale::OneStroke
