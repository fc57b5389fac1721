#pragma once
// The base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties it to
// connectedBody, or to a fixed point in the world when there is none. It enters the world at the
// next step once both bodies are there, and comes back by itself after a body left and returned.
#include <functional>
#include <limits>

#include "engine/core/Ref.hpp"
#include "engine/physics/PhysicsBehaviour2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

class b2Joint;
class b2Body;

namespace engine {

class PhysicsWorld;

class Joint2D : public PhysicsBehaviour2D {
 public:
  ~Joint2D() override;

  Rigidbody2D* attachedRigidbody() const;
  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);
  // The joint breaks (is destroyed) when its reaction force or torque goes past these.
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float force) { breakForce_ = force; }
  float breakTorque() const { return breakTorque_; }
  void SetBreakTorque(float torque) { breakTorque_ = torque; }
  // Called when the joint breaks, before it is destroyed.
  std::function<void(Joint2D&)> onBreak;

  Vec2 reactionForce() const;
  float reactionTorque() const;
  bool inWorld() const { return joint_ != nullptr; }
  bool broken() const { return broken_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Makes the Box2D joint between `self` (this object's body) and `other` (the connected body, or
  // the world's ground body).
  virtual b2Joint* Create(PhysicsWorld& world, b2Body* self, b2Body* other) = 0;
  // Geometry changed: the joint is made again at the next step.
  void Remake();
  b2Joint* joint() const { return joint_; }
  // World points of the anchors, for subclasses.
  Vec2 WorldAnchor(Vec2 localAnchor) const;
  Vec2 ConnectedWorldAnchor(Vec2 connectedAnchor) const;
  Vec2 ConnectedLocalAnchor(Vec2 worldPoint) const;

 private:
  friend class PhysicsWorld;
  void TryCreate(PhysicsWorld& world);
  void DestroyJoint();
  bool ShouldBreak(float invDt) const;
  void Break();

  Ref<Rigidbody2D> connectedBody_;
  bool enableCollision_ = false;
  float breakForce_ = std::numeric_limits<float>::infinity();
  float breakTorque_ = std::numeric_limits<float>::infinity();
  b2Joint* joint_ = nullptr;
  bool registered_ = false;
  bool needsCreate_ = false;
  bool broken_ = false;
};

// Anchor handling shared by the joints with two anchors.
class AnchoredJoint2D : public Joint2D {
 public:
  // In this object's local space.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  // In the connected object's local space, or in world space without a connected body.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 anchor);
  // When on (the default), the connected anchor is put where the anchor is when the joint is made.
  bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);

 protected:
  // Resolves the two anchors in world space at creation (updating connectedAnchor when automatic).
  void ResolveAnchors(Vec2& worldAnchor, Vec2& worldConnected);

 private:
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConnectedAnchor_ = true;
};

}  // namespace engine
