/*
 * Builds a Box2D distance joint from the stored settings and updates it while it exists. Create
 * measures the anchors and makes the joint; setters store a clamped value and then call Apply, or
 * Remake when the anchors must be measured again.
 */
#include "engine/physics/SpringJoint2D.hpp"

#include <algorithm>

#include "engine/physics/JointDef.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

b2Joint* SpringJoint2D::Create(PhysicsWorld& world, b2Body* self, b2Body* other) {
  Vec2 a, c;
  ResolveAnchors(a, c);
  // Overwrites the stored distance with the present gap between the anchors.
  if (autoDistance_) distance_ = Vec2::Distance(a, c);
  auto def = AnchoredDef<b2DistanceJointDef>(self, other, a, c, enableCollision());
  def.length = std::max(distance_, b2_linearSlop);
  if (frequency_ > 0) {
    // Stiffness and damping depend on both bodies' masses as they are now. The wide length range
    // leaves the pull to the spring alone.
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, other, self);
    def.minLength = 0;
    def.maxLength = b2_maxFloat;
  } else {
    def.minLength = def.maxLength = def.length;
  }
  return world.world().CreateJoint(&def);
}

void SpringJoint2D::Apply() {
  auto* j = static_cast<b2DistanceJoint*>(joint());
  // Without a joint the stored fields simply wait for the next Create.
  if (!j) return;
  float len = std::max(distance_, b2_linearSlop);
  j->SetLength(len);
  if (frequency_ > 0) {
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetMinLength(0);
    j->SetMaxLength(b2_maxFloat);
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
  } else {
    j->SetMinLength(len);
    j->SetMaxLength(len);
    j->SetStiffness(0);
    j->SetDamping(0);
  }
  j->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::SetDistance(float distance) {
  distance_ = std::max(distance, 0.f);
  // Otherwise the next Create would replace this distance with the measured one.
  autoDistance_ = false;
  Apply();
}

void SpringJoint2D::SetAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  Remake();
}

void SpringJoint2D::SetFrequency(float hertz) {
  frequency_ = std::max(hertz, 0.f);
  Apply();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
  dampingRatio_ = std::clamp(ratio, 0.f, 1.f);
  Apply();
}

}  // namespace engine
