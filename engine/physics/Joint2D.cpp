/*
 * Carries a joint from registration with PhysicsWorld to its breaking. Enabling registers it,
 * TryCreate makes the Box2D joint through the subclass's Create once the bodies are in the world,
 * and Remake drops it and asks for a new one. The wrapper outlives its Box2D joint, so joint_ may
 * be null at any moment between these steps.
 */
#include "engine/physics/Joint2D.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Box2DShapes.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Joint2D::~Joint2D() {
  if (registered_) PhysicsWorld::Get().RemoveJoint(*this);
}

void Joint2D::OnEnable() {
  if (!broken_) PhysicsWorld::Get().AddJoint(*this);
}

void Joint2D::OnDisable() {
  if (registered_) PhysicsWorld::Get().RemoveJoint(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return object().GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_.Reset(body);
  Remake();
}

void Joint2D::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  Remake();
}

void Joint2D::Remake() {
  DestroyJoint();
  // An unregistered joint asks for nothing here.
  needsCreate_ = registered_;
}

void Joint2D::DestroyJoint() {
  if (joint_) {
    joint_->GetBodyA()->GetWorld()->DestroyJoint(joint_);
    joint_ = nullptr;
  }
}

void Joint2D::TryCreate(PhysicsWorld& world) {
  // Cleared before the checks, so an early return leaves no request pending.
  needsCreate_ = false;
  if (joint_ || broken_) return;
  Rigidbody2D* self = attachedRigidbody();
  if (!self || !self->inWorld()) return;
  b2Body* other = nullptr;
  if (Rigidbody2D* cb = connectedBody_.get()) {
    // A joint needs two different bodies, so connecting a body to itself makes none.
    if (!cb->inWorld() || cb == self) return;
    other = cb->body_;
  } else {
    other = world.ground();
  }
  joint_ = Create(world, self->body_, other);
  // Lets code that holds only the b2Joint find its wrapper.
  if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

Vec2 Joint2D::reactionForce() const {
  float invDt = 1.f / PhysicsWorld::Get().lastStep();
  return joint_ ? FromB2(joint_->GetReactionForce(invDt)) : Vec2{};
}

float Joint2D::reactionTorque() const {
  float invDt = 1.f / PhysicsWorld::Get().lastStep();
  return joint_ ? joint_->GetReactionTorque(invDt) : 0.f;
}

bool Joint2D::ShouldBreak(float invDt) const {
  if (!joint_) return false;
  // An infinite limit, the default, can't be passed, so the reaction isn't computed for it.
  if (std::isfinite(breakForce_) && FromB2(joint_->GetReactionForce(invDt)).Length() > breakForce_) return true;
  if (std::isfinite(breakTorque_) && std::fabs(joint_->GetReactionTorque(invDt)) > breakTorque_) return true;
  return false;
}

// The Box2D joint goes first, so onBreak already sees inWorld() false and zero reactions. broken_
// is set before the callback so that enabling or TryCreate can't bring the joint back.
void Joint2D::Break() {
  DestroyJoint();
  broken_ = true;
  if (onBreak) onBreak(*this);
  Destroy(*this);
}

Vec2 Joint2D::WorldAnchor(Vec2 localAnchor) const { return transform().TransformPoint(localAnchor); }

Vec2 Joint2D::ConnectedWorldAnchor(Vec2 connectedAnchor) const {
  if (Rigidbody2D* cb = connectedBody_.get()) return cb->transform().TransformPoint(connectedAnchor);
  return connectedAnchor;
}

Vec2 Joint2D::ConnectedLocalAnchor(Vec2 worldPoint) const {
  if (Rigidbody2D* cb = connectedBody_.get()) return cb->transform().InverseTransformPoint(worldPoint);
  return worldPoint;
}

void AnchoredJoint2D::SetAnchor(Vec2 anchor) {
  anchor_ = anchor;
  Remake();
}

void AnchoredJoint2D::SetConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  Remake();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
  autoConnectedAnchor_ = on;
  Remake();
}

void AnchoredJoint2D::ResolveAnchors(Vec2& worldAnchor, Vec2& worldConnected) {
  worldAnchor = WorldAnchor(anchor_);
  if (autoConnectedAnchor_) {
    // The stored anchor is replaced at every creation while automatic, so a Remake after the
    // bodies moved takes a new point.
    connectedAnchor_ = ConnectedLocalAnchor(worldAnchor);
    worldConnected = worldAnchor;
  } else {
    worldConnected = ConnectedWorldAnchor(connectedAnchor_);
  }
}

}  // namespace engine
