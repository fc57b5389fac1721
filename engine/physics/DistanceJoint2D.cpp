/*
 * Builds a rigid Box2D distance joint, or a rope with no lower bound, and edits length changes
 * into the live joint where it can instead of making it again.
 */
#include "engine/physics/DistanceJoint2D.hpp"

#include <algorithm>

#include "engine/physics/JointDef.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

b2Joint* DistanceJoint2D::Create(PhysicsWorld& world, b2Body* self, b2Body* other) {
  Vec2 a, c;
  ResolveAnchors(a, c);
  // Overwrites the stored distance, so distance() reports the measured value afterwards.
  if (autoDistance_) distance_ = Vec2::Distance(a, c);
  auto def = AnchoredDef<b2DistanceJointDef>(self, other, a, c, enableCollision());
  def.length = std::max(distance_, b2_linearSlop);
  def.maxLength = def.length;
  def.minLength = maxOnly_ ? 0.f : def.length;
  def.stiffness = 0;
  def.damping = 0;
  return world.world().CreateJoint(&def);
}

void DistanceJoint2D::SetDistance(float distance) {
  distance_ = std::max(distance, 0.f);
  // Switched off so that a later Remake keeps this distance instead of measuring the anchors
  // again.
  autoDistance_ = false;
  if (auto* j = static_cast<b2DistanceJoint*>(joint())) {
    float len = std::max(distance_, b2_linearSlop);
    j->SetLength(len);
    j->SetMaxLength(len);
    j->SetMinLength(maxOnly_ ? 0.f : len);
    // Body B is this object's own body; asleep, it would not react to the new length.
    j->GetBodyB()->SetAwake(true);
  }
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  Remake();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
  maxOnly_ = maxOnly;
  if (auto* j = static_cast<b2DistanceJoint*>(joint())) {
    j->SetMinLength(maxOnly_ ? 0.f : j->GetLength());
    j->GetBodyB()->SetAwake(true);
  }
}

}  // namespace engine
