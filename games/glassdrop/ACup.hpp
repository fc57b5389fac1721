#pragma once
// A glass: it breaks when one of its parts comes down onto something faster than its threshold (the
// other's velocity minus the part's, y up, so a falling glass reads a positive speed), or when a
// part tagged "Destroy" touches the "Ground". A broken glass shatters and is counted when gone.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Quorvale::Shardrop {

class GameManager;

class ACup : public engine::Behaviour {
 public:
  static constexpr int kCarrierLayer = 11;
  engine::Ref<engine::SceneObject> childrenWater;
  float forceToBreak = 6.f;
  engine::Ref<GameManager> game;
  bool destroyTruth = false;

  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  // The break rule, called by the glass's parts.
  void CallCollisionFromChild(const std::string& childTag, const std::string& hitTag, float force,
                              engine::Transform* parent);

  std::string TypeName() const override { return "Shardrop.ACup"; }
};

// The water of a broken glass: it splashes where the glass broke, upright, spreading flat and fading,
// and is gone after `seconds`.
class WaterSpill : public engine::Behaviour {
 public:
  float seconds = 0.5f;

  void Start() override;
  void Update() override;

  std::string TypeName() const override { return "Shardrop.WaterSpill"; }

 private:
  float time_ = 0;
  float alpha_ = 1;
  engine::Vec3 scale_{1, 1, 1};
};

// On every collider part of a glass (two levels below its root).
class ChildCollision : public engine::Behaviour {
 public:
  engine::Ref<ACup> cup;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;

  std::string TypeName() const override { return "Shardrop.ChildCollision"; }

 private:
  engine::SceneObject* GlassRoot() const;
};

}  // namespace Quorvale::Shardrop
