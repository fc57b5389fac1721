#pragma once
// Aiming, the gun and the pool of ricochet bullets.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace Quorvale::Gunwick {

// A clip of the game's sounds folder.
std::shared_ptr<engine::AudioClip> GameClip(const std::string& name);

class Gun : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> lr;
  engine::Ref<engine::SceneObject> startPos;  // the muzzle; its right axis is the shot direction
  engine::Ref<engine::SceneObject> cursor;
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> shoot, empty;
  engine::Ref<engine::SpriteRenderer> gunSprite;
  bool canShot = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void SetActive(bool active);
  void SetSpriteGun();
  void Shoot();
  bool aiming() const { return lr && lr->enabled; }
};

class PivotGun : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> Player;
  engine::Ref<Gun> gun;
  float offset = 0;
  bool canMove = false;

  void Start() override;
  void Update() override;
  // Turns the body and the arm toward a world point.
  void AimAt(engine::Vec2 world);
};

class BulletScript : public engine::Behaviour {
 public:
  float radiusBullet = 0.12f;
  engine::Ref<engine::Rigidbody2D> rb;
  float speed = 18.f;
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
  int timerKey_ = 0;
};

// The first pool to start stays; a later one leaves.
class Pooling : public engine::SingletonComponent<Pooling, engine::KeepFirst> {
 public:
  const engine::Template* bulletPrefab = nullptr;
  std::vector<engine::Ref<BulletScript>> bulletsPool;
  int index = 0;
  static constexpr int kSize = 10;

  void Awake() override {}  // registers when it starts
  void Start() override;
  BulletScript* GetBullet(engine::Vec3 pos);
  void DisableBullet(BulletScript& bullet);
  static void EraseBulletScene();
};

}  // namespace Quorvale::Gunwick
