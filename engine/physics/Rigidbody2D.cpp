/*
 * Wraps a Box2D body behind settings that also work while there is no body. Setters store their
 * value first and pass it on only when body_ exists; ApplySettings pushes the stored values into a
 * body in one go. Getters for pose and velocity ask the live body, or else fall back on the
 * transform or the stored value. Angles are converted at this boundary, degrees outside and
 * radians in Box2D. Requested moves are only recorded here and announced to the PhysicsWorld.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Box2DShapes.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {
b2BodyType ToB2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  // Reached only by a value outside the enum, such as one cast from an int; it counts as dynamic.
  return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // A body still in the world is taken out first, so that the world does not go on using a
  // destroyed component.
  if (body_) PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(*this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().RemoveBody(*this); }

void Rigidbody2D::ApplySettings() {
  if (!body_) return;
  body_->SetType(ToB2Type(type_));
  body_->SetGravityScale(gravityScale_);
  body_->SetLinearDamping(drag_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetFixedRotation(freezeRotation());
  body_->SetBullet(detection_ == CollisionDetectionMode2D::Continuous);
  body_->SetSleepingAllowed(allowSleep_);
  body_->SetEnabled(simulated_);
  // Comes last because SetType and SetFixedRotation make Box2D recompute the mass from the
  // fixtures, which would undo a mass set by hand.
  ApplyMass();
}

// Starts from the mass data Box2D derives from the fixture densities. With auto mass that result
// stands; otherwise it is rescaled to mass_. Bodies that are not dynamic have no mass in Box2D and
// are left alone.
void Rigidbody2D::ApplyMass() {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  body_->ResetMassData();
  if (useAutoMass_) return;
  b2MassData md;
  body_->GetMassData(&md);
  // Box2D gives and takes the inertia about the body's origin, not about the centre of mass. The
  // mass * centreSq part is therefore removed before scaling and added back for the new mass. With
  // mass 2, I 10 and centreSq 1 the central inertia is 8; asking for mass 4 gives 8 * 2 + 4 * 1 =
  // 20.
  const float centreSq = b2Dot(md.center, md.center);
  if (md.mass > 0) {
    // Keep the shape of the mass distribution, scaled to the mass asked for.
    float centreInertia = md.I - md.mass * centreSq;
    md.I = centreInertia * (mass_ / md.mass) + mass_ * centreSq;
  } else {
    // The fixtures give no mass to scale, so the whole mass sits at the origin. With zero inertia,
    // torques do not turn the body.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(ToB2Type(type));
  // SetType has just reset the mass to what the fixtures give, so the chosen mass must be put
  // back.
  ApplyMass();
  if (type != RigidbodyType2D::Static) body_->SetAwake(true);
}

float Rigidbody2D::mass() const {
  // Box2D reports a mass of 0 for static and kinematic bodies; the stored mass is answered for
  // those.
  if (body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // Zero, negative and NaN masses all fail the comparison and become 0.0001. Box2D would turn a
  // mass of 0 or less into 1.
  mass_ = mass > 1e-4f ? mass : 1e-4f;
  ApplyMass();
  if (body_ && type_ == RigidbodyType2D::Dynamic) body_->SetAwake(true);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
  useAutoMass_ = autoMass;
  // Fixture densities depend on it: rebuild the colliders.
  if (!body_) return;
  auto& w = PhysicsWorld::Get();
  for (Collider2D* c : w.colliders())
    if (c->attachedRigidbody() == this) w.RebuildCollider(*c);
  // Must follow the rebuild, since new fixtures change the mass data this starts from.
  ApplyMass();
}

float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() : 0.f; }

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  // A static body does not move, so the value is only stored. A zero velocity does not wake a
  // sleeping body.
  if (body_ && type_ != RigidbodyType2D::Static) {
    body_->SetLinearVelocity(ToB2(v));
    if (v.SqrLength() > 0) body_->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_ && type_ != RigidbodyType2D::Static) {
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    if (degreesPerSecond != 0) body_->SetAwake(true);
  }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  // Touches the rotation bit only: unfreezing with constraints 7 leaves 7 & ~4 = 3, so the
  // position stays frozen.
  SetConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody2D::SetConstraints(int constraints) {
  constraints_ = constraints;
  if (body_) {
    body_->SetFixedRotation(freezeRotation());
    // Changing the fixed rotation recomputes the mass from the fixtures; this restores the mass
    // asked for.
    ApplyMass();
    PhysicsWorld::Get().NoteMoves(*this);
  }
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (body_) body_->SetEnabled(simulated);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  detection_ = mode;
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetAllowSleep(bool allow) {
  allowSleep_ = allow;
  if (body_) body_->SetSleepingAllowed(allow);
}

// A body outside the world counts as awake.
bool Rigidbody2D::IsSleeping() const { return body_ ? !body_->IsAwake() : false; }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

Vec2 Rigidbody2D::position() const {
  if (body_) return FromB2(body_->GetPosition());
  Vec3 p = transform().position();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 p) {
  Transform& t = transform();
  // The transform's z is kept, as physics knows only x and y.
  t.SetPosition({p.x, p.y, t.position().z});
  if (!body_) return;
  body_->SetTransform(ToB2(p), body_->GetAngle());
  // Must come after the transform was written: the watch records the new values, so this write is
  // not later taken for a move made by other code.
  watch_.Remember(t);
  lastWrittenPosition_ = p;
  if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  t.SetRotation(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  watch_.Remember(t);
  // Kept in radians, unlike the degrees of the interface: 90 is stored as about 1.571.
  lastWrittenAngle_ = degrees * kDeg2Rad;
  if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
}

Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(body_->GetWorldCenter()) : position(); }

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
  // With a body, the spin's share at that point is included; without one, the stored linear
  // velocity is the answer for every point.
  return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : velocity_;
}

void Rigidbody2D::MovePosition(Vec2 position) {
  movePosition_ = position;
  // Nothing moves yet: the target waits in movePosition_, and a later call before it is used
  // replaces it.
  if (body_) PhysicsWorld::Get().NoteMoves(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  moveRotation_ = degrees;
  if (body_) PhysicsWorld::Get().NoteMoves(*this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(ToB2(force), true);
  else
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
  if (!body_) return;
  // Turns the force from the body's axes to world axes: at 90 degrees, (1, 0) becomes (0, 1).
  // AddForce then checks the body type.
  AddForce(FromB2(body_->GetWorldVector(ToB2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  // A force whose line misses the centre of mass also turns the body.
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  else
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

}  // namespace engine
