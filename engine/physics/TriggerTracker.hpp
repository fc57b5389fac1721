#pragma once
// Engine-internal: trigger overlaps found by a pass of our own after each step, because Box2D makes
// no contacts between two kinematic bodies or a kinematic and a static one, and those are common
// trigger pairs. Each enabled trigger asks the broad phase for fixtures near its bounds, and an exact
// shape test decides. Pairs of two static colliders are left out.
#include <map>
#include <vector>

#include "engine/physics/PhysicsEvent.hpp"

namespace engine {

class PhysicsWorld;

class TriggerTracker {
 public:
  void Update(PhysicsWorld& world, std::vector<PhysicsEvent>& events, PendingEnters& pendingEnters);
  void TakePairsOf(const Collider2D& c, std::vector<PhysicsEvent>& exits, PendingEnters& pendingEnters);
  bool Overlapping(const Collider2D& a, const Collider2D& b) const;
  void Clear() { pairs_.clear(); }

 private:
  struct Pair {
    Ref<Collider2D> a, b;
  };
  std::map<std::uint64_t, Pair> pairs_;
};

}  // namespace engine
