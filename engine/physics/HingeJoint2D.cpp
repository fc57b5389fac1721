/*
 * Pins two bodies together with a Box2D revolute joint that can have a motor and angle limits. The
 * fields hold the settings in degrees: Create reads them for a new joint, and each setter stores
 * its value and has Apply push the whole set into a live one.
 */
#include "engine/physics/HingeJoint2D.hpp"

#include <algorithm>

#include "engine/physics/JointDef.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

b2Joint* HingeJoint2D::Create(PhysicsWorld& world, b2Body* self, b2Body* other) {
  Vec2 a, c;
  ResolveAnchors(a, c);
  auto def = AnchoredDef<b2RevoluteJointDef>(self, other, a, c, enableCollision());
  // Body B is self, so this makes the current pose angle zero for both the limits and jointAngle.
  def.referenceAngle = self->GetAngle() - other->GetAngle();
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.enableLimit = useLimits_;
  // Box2D requires the lower limit not to exceed the upper, so swapped values are sorted: min 30
  // and max -10 become -10 to 30 degrees.
  def.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
  def.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
  return world.world().CreateJoint(&def);
}

// Changes the joint in place, since a Remake would move the zero angle to the current pose.
// Without a joint the fields simply wait for Create.
void HingeJoint2D::Apply() {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  if (!j) return;
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
  j->EnableLimit(useLimits_);
  j->SetLimits(std::min(limits_.min, limits_.max) * kDeg2Rad, std::max(limits_.min, limits_.max) * kDeg2Rad);
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  Apply();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  motor_ = motor;
  Apply();
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
  motor_.motorSpeed = degreesPerSecond;
  Apply();
}

void HingeJoint2D::SetMaxMotorTorque(float torque) {
  motor_.maxMotorTorque = torque;
  Apply();
}

void HingeJoint2D::SetUseLimits(bool use) {
  useLimits_ = use;
  Apply();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  limits_ = limits;
  Apply();
}

float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointAngle() * kRad2Deg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointSpeed() * kRad2Deg : 0.f;
}

// Box2D derives the torque from the last step's impulse, so invDt should be one over that step's
// length.
float HingeJoint2D::GetMotorTorque(float invDt) const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetMotorTorque(invDt) : 0.f;
}

}  // namespace engine
