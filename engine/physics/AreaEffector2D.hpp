#pragma once
// Pushes the dynamic bodies overlapping this object's colliders that have usedByEffector (a fan, a
// current). The force acts at the body's centre of mass, or at the touching collider's centre.
#include "engine/core/Math.hpp"
#include "engine/physics/PhysicsBehaviour2D.hpp"

namespace engine {

class Rigidbody2D;
class Collider2D;

enum class EffectorForceTarget2D { Rigidbody = 0, Collider = 1 };

class AreaEffector2D : public PhysicsBehaviour2D {
 public:
  float forceAngle = 0;  // degrees; relative to this object's rotation unless useGlobalAngle
  bool useGlobalAngle = false;
  float forceMagnitude = 0;  // newtons
  float drag = 0;            // slows bodies inside: a force of -drag × mass × velocity
  float angularDrag = 0;
  EffectorForceTarget2D forceTarget = EffectorForceTarget2D::Rigidbody;

  // Without a mask of its own the effector follows the layer collision matrix.
  bool useColliderMask() const { return useColliderMask_; }
  void SetUseColliderMask(bool use) { useColliderMask_ = use; }
  int colliderMask() const { return colliderMask_; }
  void SetColliderMask(int mask) { colliderMask_ = mask; }

  Vec2 ForceDirection() const;

  ~AreaEffector2D() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Push(Rigidbody2D& body, const Collider2D& touching) const;
  bool useColliderMask_ = false;
  int colliderMask_ = -1;
  bool registered_ = false;
};

}  // namespace engine
