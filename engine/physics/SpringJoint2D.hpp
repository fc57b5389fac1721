#pragma once
// A spring pulling the anchors toward `distance`: frequency in hertz, dampingRatio 0 (none) to 1
// (critical). A frequency of 0 makes it rigid.
#include "engine/physics/Joint2D.hpp"

namespace engine {

class SpringJoint2D : public AnchoredJoint2D {
 public:
  float distance() const { return distance_; }
  void SetDistance(float distance);
  bool autoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);
  float frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

 protected:
  b2Joint* Create(PhysicsWorld& world, b2Body* self, b2Body* other) override;

 private:
  void Apply();
  float distance_ = 1.f;
  bool autoDistance_ = true;
  float frequency_ = 1.f;
  float dampingRatio_ = 0.f;
};

}  // namespace engine
