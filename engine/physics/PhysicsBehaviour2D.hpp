#pragma once
// The common base of the physics components (bodies, colliders, joints, effectors). They are
// behaviours so that they follow their object's activation: a collider on an inactive object
// leaves the world and comes back when the object is active again.
#include "engine/core/Component.hpp"

namespace engine {

class PhysicsBehaviour2D : public Behaviour {
 public:
  // A stable number for ordering (creation order); never reused in one run.
  unsigned id() const { return id_; }

 protected:
  PhysicsBehaviour2D();

 private:
  unsigned id_;
};

}  // namespace engine
