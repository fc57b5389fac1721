#pragma once
// Aiming and the gun, which fires the ricochet bullets of the pool (GW_Bullets.hpp).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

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

}  // namespace Quorvale::Gunwick
