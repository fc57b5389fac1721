#pragma once
// The ball the player drags along the top of the screen and drops. Only the ball in play has its
// component enabled; a press that starts on a button neither drags nor drops it.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Rigidbody2D;
class ParticleSystem;
}  // namespace engine

namespace Quorvale::Shardrop {

class GravityByClick : public engine::Behaviour {
 public:
  static constexpr int kBallLayer = 8;
  static constexpr int kCarrierLayer = 11;
  static constexpr int kMaxBounceSounds = 4;

  engine::Ref<engine::Rigidbody2D> rb;
  // Set by the level play that spawns the ball: whether its level takes a drop now (started, not
  // yet won), and what a drop tells it.
  std::function<bool()> inPlay;
  std::function<void()> dropped;
  engine::Ref<engine::SceneObject> trail;
  engine::Ref<engine::ParticleSystem> particle;
  bool canDrag = false;
  bool isClick = false;
  int numSound = 0;
  engine::Vec3 localScale{1, 1, 1};
  engine::Vec2 startPos{0, 0};
  bool dead = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;
  void AddForce(engine::Vec2 v);

  std::string TypeName() const override { return "Shardrop.GravityByClick"; }

 private:
  void SetCollidersEnabled(bool on);
  bool setUp_ = false;
};

}  // namespace Quorvale::Shardrop
