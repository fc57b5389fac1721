#pragma once
// The spring family: the squash of pads and gloves (`Spring`), the spring pad that throws what lands
// on it (`FollowPos`) and the punching glove that hits the first ball in reach once (`Punch`).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Quorvale::Shardrop {

class Spring : public engine::Behaviour {
 public:
  float originScaleX = 0, originScaleY = 1;
  static constexpr float kSpent = 0.7f;  // the width a glove's spring keeps once it punched
  void Start() override;
  void PunchSpringJump();
  void PunchSpring();
  std::string TypeName() const override { return "Shardrop.Spring"; }
};

class FollowPos : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> pivotFollow;
  float force = 20.f;
  engine::Ref<Spring> spring;
  bool ok = true;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;
  std::string TypeName() const override { return "Shardrop.FollowPos"; }
};

class Punch : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> pivot, pivotPunch;
  float radiusPunch = 0.5f;
  engine::Ref<Spring> spring;
  bool isPunching = false;
  int ballMask = 0;
  float punchForce = 200.f;
  void Update() override;
  std::string TypeName() const override { return "Shardrop.Punch"; }
};

}  // namespace Quorvale::Shardrop
