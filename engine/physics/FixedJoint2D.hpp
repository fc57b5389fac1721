#pragma once
// Holds the two bodies in the pose they had when the joint was made (softened by frequency > 0).
#include "engine/physics/Joint2D.hpp"

namespace engine {

class FixedJoint2D : public AnchoredJoint2D {
 public:
  float frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

 protected:
  b2Joint* Create(PhysicsWorld& world, b2Body* self, b2Body* other) override;

 private:
  float frequency_ = 0.f;
  float dampingRatio_ = 0.f;
};

}  // namespace engine
