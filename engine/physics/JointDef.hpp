#pragma once
// Engine-internal: the part of a Box2D joint definition that every anchored joint fills the same way.
// Only engine/physics includes it.
#include "engine/physics/Box2DShapes.hpp"

namespace engine {

// A definition of kind Def tying `self` (this object's body, at worldAnchor) to `other` (at
// worldConnected), the two colliding with each other when `collide` is set.
template <class Def>
Def AnchoredDef(b2Body* self, b2Body* other, Vec2 worldAnchor, Vec2 worldConnected, bool collide) {
  Def def;
  def.bodyA = other;
  def.bodyB = self;
  def.localAnchorA = other->GetLocalPoint(ToB2(worldConnected));
  def.localAnchorB = self->GetLocalPoint(ToB2(worldAnchor));
  def.collideConnected = collide;
  return def;
}

}  // namespace engine
