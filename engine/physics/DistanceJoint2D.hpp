#pragma once
// Keeps the two anchors `distance` apart; with maxDistanceOnly they may come closer (a rope).
#include "engine/physics/Joint2D.hpp"

namespace engine {

class DistanceJoint2D : public AnchoredJoint2D {
 public:
  float distance() const { return distance_; }
  void SetDistance(float distance);
  // When on (the default), the distance is the anchors' distance when the joint is made.
  bool autoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return maxOnly_; }
  void SetMaxDistanceOnly(bool maxOnly);

 protected:
  b2Joint* Create(PhysicsWorld& world, b2Body* self, b2Body* other) override;

 private:
  float distance_ = 1.f;
  bool autoDistance_ = true;
  bool maxOnly_ = false;
};

}  // namespace engine
