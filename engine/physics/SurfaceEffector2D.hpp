#pragma once
// A conveyor: bodies touching this object's solid colliders that have usedByEffector are driven
// along the surface at `speed` (positive: to the right along the top of a level surface).
#include "engine/physics/PhysicsBehaviour2D.hpp"

namespace engine {

class SurfaceEffector2D : public PhysicsBehaviour2D {
 public:
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
  float speed_ = 0;
};

}  // namespace engine
