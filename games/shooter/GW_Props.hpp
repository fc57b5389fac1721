#pragma once
// Level props: crates that bullets break, TNT, steel crates that only deflect, spikes, the short-lived
// parts of an explosion and its push, and the component that plays one random sound as it starts.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Templates.hpp"

namespace Quorvale::Gunwick {

class Box : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  engine::Ref<engine::SceneObject> platform;
  bool isPlatform = false;

  void Awake() override;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override { CollisionBegin(collision); }
  void OnCollisionExit2D(const engine::Collision2D& collision) override { CollisionEnd(collision); }
  virtual void CollisionBegin(const engine::Collision2D& collision);
  virtual void CollisionEnd(const engine::Collision2D& collision);
  bool Platform(const engine::Collision2D& collision);

 protected:
  void PlayBreak();
  bool gone_ = false;
};

class NormalBox : public Box {
 public:
  const engine::Template* destroyEffect = nullptr;
  void CollisionBegin(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Break();
};

class BoxTNT : public Box {
 public:
  const engine::Template* exploseObject = nullptr;
  bool IsButton = false;
  void CollisionBegin(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Boomb();
  void InitButton() { IsButton = true; }

 private:
  void Explode();
};

class StealBox : public Box {
 public:
  void CollisionBegin(const engine::Collision2D& collision) override;
};

// Switches its object off 0.3 s after it comes on (a blast area is live that long).
class TNTEnable : public engine::Behaviour {
 public:
  void OnEnable() override;
};

// An explosion's push: bodies near it get an impulse away from the centre once, as it starts.
class Blast : public engine::Behaviour {
 public:
  float radius = 2.2f;
  float impulse = 9.f;
  void Start() override;
};

class Pike : public engine::Behaviour {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Quorvale::Gunwick
