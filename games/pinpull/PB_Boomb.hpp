#pragma once
// Bombs, the spinning dart and candy groups.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"

namespace Quorvale::PinPull {

class PB_Boomb : public engine::Behaviour {
 public:
  const engine::Template* explosion = nullptr;
  bool explosionBom = false;
  float radius = 1.f;
  float forceDamage = 10.f;
  bool isTouchBall = false;

  void ActiveBomb();
  void WaitBoomb(std::function<void()> ac);
  void Detonating();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Blast();
};

// An effect that removes itself after a while (the explosion left by a bomb).
class PB_SelfDestroy : public engine::Behaviour {
 public:
  float seconds = 0.6f;
  void Start() override { engine::Destroy(object(), seconds); }
};

class PB_Dart : public engine::Behaviour {
 public:
  float rotateSpeed = 50.f;
  void Update() override;
};

// A group of small candies: its direct children count towards the level total.
class Spawn : public engine::Behaviour {
 public:
  int spawn = 0;
  void Start() override;
};

}  // namespace Quorvale::PinPull
