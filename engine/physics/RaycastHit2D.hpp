#pragma once
// The answer of a ray or shape cast. Tests false when nothing was hit.
#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;          // where the ray (or the cast circle) touched
  Vec2 normal;         // the surface normal there; -direction when the cast started inside
  Vec2 centroid;       // the cast shape's centre at the hit (the point itself for rays)
  float distance = 0;  // along the direction, in world units
  float fraction = 0;  // distance / the cast's length

  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const;
};

// The nearest points between two colliders (Collider2D::Distance).
struct ColliderDistance2D {
  Vec2 pointA, pointB;  // on the first and on the second collider
  Vec2 normal;          // from A toward B
  float distance = 0;   // 0 or less when they overlap
  bool isValid = false;
  bool isOverlapped() const { return isValid && distance <= 0; }
};

}  // namespace engine
