#pragma once
// Moving platforms: a body that runs along its waypoints, carrying the crates and characters that
// stand on it, and the sensor on a character that makes it ride.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace Quorvale::Gunwick {

class Platform : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> platform;                  // the moving body
  std::vector<engine::Ref<engine::SceneObject>> platformPos;  // waypoints, siblings of the body
  float speed = 1.f;
  int index = 0;
  engine::Ref<engine::Rigidbody2D> rb2d;

  void Start() override;
  void Update() override;
  // Whether the body runs: it needs two waypoints to run between.
  bool moving() const { return moving_; }

 private:
  bool moving_ = false;
};

class PlatformCollider : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> parent;  // the character's root, which holds its Ragdoll
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  static Platform* PlatformOf(engine::Collider2D& other);
};

}  // namespace Quorvale::Gunwick
