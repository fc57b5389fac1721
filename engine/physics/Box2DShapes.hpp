#pragma once
// Engine-internal: turning collider outline pieces into Box2D shapes. Only engine/physics includes it.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Math.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Storage for one Box2D shape made from a piece.
struct B2Shape {
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2EdgeShape edge;
  const b2Shape* shape = nullptr;
};

// False for pieces Box2D cannot take (too small or flat); those are left out of the world.
// `skin`: polygons and edges get Box2D's collision skin (for the world, not for measuring).
bool MakeB2Shape(const ShapePiece& piece, B2Shape& out, bool skin = true);

}  // namespace engine
