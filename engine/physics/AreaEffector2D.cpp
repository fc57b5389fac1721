/*
 * Enters the effector in the physics world on enable and takes it out on disable or destruction.
 * Push turns its settings into a force and a torque on one body.
 */
#include "engine/physics/AreaEffector2D.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

AreaEffector2D::~AreaEffector2D() {
  if (registered_) PhysicsWorld::Get().RemoveAreaEffector(*this);
}

void AreaEffector2D::OnEnable() { PhysicsWorld::Get().AddAreaEffector(*this); }
void AreaEffector2D::OnDisable() { PhysicsWorld::Get().RemoveAreaEffector(*this); }

Vec2 AreaEffector2D::ForceDirection() const {
  // With forceAngle 90 on an object rotated by 90, the force points along (-1, 0); with
  // useGlobalAngle, along (0, 1).
  float a = (forceAngle + (useGlobalAngle ? 0.f : transform().rotation())) * kDeg2Rad;
  return {std::cos(a), std::sin(a)};
}

void AreaEffector2D::Push(Rigidbody2D& body, const Collider2D& touching) const {
  Vec2 f = ForceDirection() * forceMagnitude;
  // The mass factor makes drag slow light and heavy bodies alike.
  if (drag != 0) f -= body.velocity() * (drag * body.mass());
  if (forceTarget == EffectorForceTarget2D::Collider) {
    body.AddForceAtPosition(f, touching.bounds().center());
  } else {
    body.AddForce(f);
  }
  if (angularDrag != 0) body.AddTorque(-body.angularVelocity() * kDeg2Rad * angularDrag * body.inertia());
}

}  // namespace engine
