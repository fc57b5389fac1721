/*
 * Declares a bullet that keeps its own velocity record and lifetime timer, and the singleton pool
 * that owns the order in which bullets are reused. The pool holds references, so a slot can go
 * empty when its bullet is destroyed.
 */
#pragma once
// The ricochet bullets and their pool.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace Quorvale::Gunwick {

class BulletScript : public engine::Behaviour {
 public:
  float radiusBullet = 0.12f;
  engine::Ref<engine::Rigidbody2D> rb;
  float speed = 18.f;
  // The velocity at the last fixed step or after the last bounce, whichever came later; the next
  // bounce starts from it.
  engine::Vec2 lastVelocity;
  engine::Ref<engine::TrailRenderer> trail;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> impact;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnStartShoot(engine::Vec2 dir);
  void DisableBullet(float time);

 private:
  // Its address, not its value, names the lifetime timer when it is killed or replaced.
  int timerKey_ = 0;
};

// The first pool to start stays; a later one leaves.
class Pooling : public engine::SingletonComponent<Pooling, engine::KeepFirst> {
 public:
  const engine::Template* bulletPrefab = nullptr;
  std::vector<engine::Ref<BulletScript>> bulletsPool;
  // The slot to hand out next; GetBullet wraps it to the pool's size before use.
  int index = 0;
  static constexpr int kSize = 10;

  void Awake() override {}  // registers when it starts
  void Start() override;
  BulletScript* GetBullet(engine::Vec3 pos);
  void DisableBullet(BulletScript& bullet);
  static void EraseBulletScene();
};

}  // namespace Quorvale::Gunwick
