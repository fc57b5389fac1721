#pragma once
// A 2D body. Colliders on its object and on its children (down to the next body) move with it.
// Its pose is written to the transform after every step; a transform that code moved is read back
// before the next step (the body is carried along, e.g. by a moving parent).
// Angles are degrees, angular velocities degrees per second, counter-clockwise positive.
#include <optional>

#include "engine/physics/PhysicsBehaviour2D.hpp"
#include "engine/physics/TransformWatch.hpp"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
// Bit flags.
enum RigidbodyConstraints2D : int {
  kConstraintsNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezeRotation = 4,
  kFreezePosition = 3,
  kFreezeAll = 7,
};

class Rigidbody2D : public PhysicsBehaviour2D {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }

  // Mass in kg (default 1), spread over the colliders by area; with useAutoMass the colliders'
  // densities decide instead.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool autoMass);
  float inertia() const;
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  bool freezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
  void SetFreezeRotation(bool freeze);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  // A body that is not simulated takes no part in the world (no contacts, no queries, no gravity).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
  bool allowSleep() const { return allowSleep_; }
  void SetAllowSleep(bool allow);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();

  // The body's pose in world space.
  Vec2 position() const;
  void SetPosition(Vec2 position);
  float rotation() const;
  void SetRotation(float degrees);
  Vec2 worldCenterOfMass() const;
  Vec2 GetPointVelocity(Vec2 worldPoint) const;

  // Moves the body to the pose during the next step: a kinematic body travels there (pushing what
  // is in the way) and keeps its own velocity afterwards; a dynamic body is placed there.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  // A force acts during the next step (forces are cleared after each step); an impulse changes the
  // velocity at once. Ignored by kinematic and static bodies, as usual.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // In the world now (its object active, the component enabled).
  bool inWorld() const { return body_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Joint2D;
  void ApplySettings();
  void ApplyMass();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  // What every step's write-back reads and writes, next to the type (and the component's owner), so
  // that a body costs it two or three cache lines rather than four.
  b2Body* body_ = nullptr;
  Vec2 lastWrittenPosition_;
  float lastWrittenAngle_ = 0;
  TransformWatch watch_;
  float mass_ = 1.f;
  bool useAutoMass_ = false;
  float gravityScale_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  int constraints_ = kConstraintsNone;
  bool simulated_ = true;
  bool allowSleep_ = true;
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
  // Kept while the body is out of the world, handed over when it enters.
  Vec2 velocity_;
  float angularVelocity_ = 0;  // degrees per second

  // World state besides.
  Affine2 shapeFrame_;  // the object's world matrix without the body's rotation and position
  std::optional<Vec2> movePosition_;
  std::optional<float> moveRotation_;  // degrees
  Vec2 frozenPosition_;
};

}  // namespace engine
