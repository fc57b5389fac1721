/*
 * Welds two bodies at their current relative angle; changing the softness makes the joint again,
 * which also takes a new reference angle.
 */
#include "engine/physics/FixedJoint2D.hpp"

#include <algorithm>

#include "engine/physics/JointDef.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

b2Joint* FixedJoint2D::Create(PhysicsWorld& world, b2Body* self, b2Body* other) {
  Vec2 a, c;
  ResolveAnchors(a, c);
  auto def = AnchoredDef<b2WeldJointDef>(self, other, a, c, enableCollision());
  def.referenceAngle = self->GetAngle() - other->GetAngle();
  // Box2D treats zero stiffness as a rigid weld, so a frequency of 0 leaves the definition's
  // defaults alone.
  if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, other, self);
  return world.world().CreateJoint(&def);
}

void FixedJoint2D::SetFrequency(float hertz) {
  frequency_ = std::max(hertz, 0.f);
  Remake();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
  dampingRatio_ = std::clamp(ratio, 0.f, 1.f);
  Remake();
}

}  // namespace engine
