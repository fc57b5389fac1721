#pragma once
// The guide hand: slides again and again from the cell last pointed at to the next one.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace Quorvale::ChainsNumber {

class CN_HandTutorial : public engine::Behaviour {
 public:
  engine::Vec3 target{};
  engine::Vec3 from{};
  float speed = 6.f;  // world units a second

  void SetFrom(engine::Vec3 point);
  void SetTarget(engine::Vec3 point);
  void Update() override;
};

}  // namespace Quorvale::ChainsNumber
