#pragma once
// Enemies and hostages: jointed bodies that stand by per-part motors until a bullet, a hard impact
// or spikes kill them; then they go limp. The player figure's win and lose poses.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace Quorvale::Gunwick {

enum class CHARACTER { ENEMY = 0, HOSTAGE = 1 };

// The look of a body: one sprite per part and the head after death.
struct Ragdoll_Skin {
  std::string head, body, leftArm, leftHand, rightArm, rightHand, leftLeg, leftFoot, rightLeg, rightFoot, faceDie;
};

class Ragdoll : public engine::Behaviour {
 public:
  static constexpr const char* kEnemyLayer = "Enemy";
  CHARACTER character = CHARACTER::ENEMY;
  std::vector<engine::Ref<engine::Rigidbody2D>> bodyParts;
  bool isDead = false;
  std::string skin;  // "Gunwick/skins/<skin>/<part>" pictures; empty keeps the template's
  engine::Ref<engine::SpriteRenderer> head, body, leftArm, leftHand, rightArm, rightHand, leftLeg, leftFoot, rightLeg,
      rightFoot;
  std::string faceDie;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> screams, impact;
  int shot = 0;

  void Awake() override;
  void OnDestroy() override;
  void Dead();
  void Kinematic(bool x);
  void SetupBone();
  void PlayImpactSound();
  void PlayScreamSound();
  // One counted hit: impact sound, death, blood by the hit count.
  void Hit(engine::SceneObject& part);

 private:
  int kinematicId_ = 0;
};

class Ragdoll_Bone : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float force = 500;
  float targetRot = 0;
  engine::Ref<engine::Rigidbody2D> rb2d;
  engine::Ref<Ragdoll> ragdollParent;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Death();
};

class Ragdoll_Collider : public engine::Behaviour {
 public:
  engine::Ref<Ragdoll> ragdollParent;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class EnemyScript : public engine::Behaviour {
 public:
  engine::Ref<Ragdoll> ragdoll;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class PlayerScript : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> anim;  // the figure that strikes the poses
  std::string state;                      // "", "Celebrate" or "Lose"
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Win();
  void Lose();

 private:
  int winId_ = 0, loseId_ = 0;
};

}  // namespace Quorvale::Gunwick
