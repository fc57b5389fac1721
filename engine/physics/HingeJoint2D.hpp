#pragma once
// A pin: the two bodies turn about a shared point. The joint angle is this body's angle minus the
// connected body's, relative to how they stood when the joint was made; a positive motor speed turns
// this body counter-clockwise relative to the connected one.
#include "engine/physics/Joint2D.hpp"

namespace engine {

struct JointMotor2D {
  float motorSpeed = 0;  // degrees per second
  float maxMotorTorque = 10000;
};

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 359;
};

class HingeJoint2D : public AnchoredJoint2D {
 public:
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);
  void SetMotorSpeed(float degreesPerSecond);
  void SetMaxMotorTorque(float torque);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);

  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second
  float GetMotorTorque(float invDt) const;

 protected:
  b2Joint* Create(PhysicsWorld& world, b2Body* self, b2Body* other) override;

 private:
  void Apply();
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

}  // namespace engine
