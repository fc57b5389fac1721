#pragma once
// What a collision callback receives. The names follow the usual engine convention, seen from the
// object that receives the callback ("this one"):
//   collider / rigidbody       the OTHER one's collider and body (the one that touched us)
//   otherCollider / otherRigidbody   this one's collider and body
//   gameObject                 the other's object: its body's object when it has a body, else its
//                              collider's object (the exact part that touched: collider->object())
//   relativeVelocity           the other's velocity minus this one's (bodies' linear velocities; a
//                              collider without a body counts as still). For an enter it is taken
//                              before the solver resolves the impact, so a ball falling at 5 m/s onto
//                              still ground sees (0, +5) and the ground sees (0, -5).
//   contacts[i].normal         points from the other toward this one (up, for a ball on the ground)
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;
  float separation = 0;
};

struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  SceneObject* gameObject = nullptr;
  Vec2 relativeVelocity;
  std::vector<ContactPoint2D> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  // Contact i, or an empty point when there is none (an exit has no contacts).
  ContactPoint2D GetContact(int i) const {
    return i >= 0 && i < contactCount() ? contacts[static_cast<std::size_t>(i)] : ContactPoint2D{};
  }
};

}  // namespace engine
