#pragma once
// Engine-internal: one trigger or collision callback to deliver, and the delivery itself.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"

namespace engine {

struct PhysicsEvent {
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
  PhysicsEvent() = default;
  PhysicsEvent(Kind k, std::uint64_t pairKey, Ref<Collider2D> first, Ref<Collider2D> second)
      : kind(k), key(pairKey), a(std::move(first)), b(std::move(second)) {}
  Kind kind = Kind::TriggerEnter;
  std::uint64_t key = 0;        // the pair: lower collider id in the high half
  Ref<Collider2D> a, b;         // a has the lower id
  bool toA = true, toB = true;  // which sides hear it
  // Collisions, seen from a: velocities of the two bodies; normals point from b toward a.
  Vec2 velocityA, velocityB;
  // The contact points, seen from a: a range of a buffer that the step keeps until its delivery ends.
  const ContactPoint2D* pointsForA = nullptr;
  std::uint32_t pointCount = 0;
};

// The bit of an event kind in Behaviour::unheardPhysics and ListenMask.
inline unsigned KindBit(PhysicsEvent::Kind k) { return 1u << static_cast<unsigned>(k); }

inline std::uint64_t PairKey(unsigned idA, unsigned idB) {
  if (idA > idB) std::swap(idA, idB);
  return (static_cast<std::uint64_t>(idA) << 32) | idB;
}

// Trigger pairs share the key space of collision pairs in the set of pending enters under this bit.
constexpr std::uint64_t kTriggerKeyBit = 1ull << 63;

// The keys of a step's enters not yet delivered, as a set would keep them. A step adds them in key
// order, mostly, and takes them off as it delivers: a sorted list with a mark for the taken ones,
// which keeps its storage from step to step.
class PendingEnters {
 public:
  void insert(std::uint64_t key) {
    if (!keys_.empty() && key <= keys_.back()) sorted_ = false;
    keys_.push_back(key);
    taken_.push_back(0);
  }
  // 1 when the key was waiting (it no longer is), else 0.
  std::size_t erase(std::uint64_t key) {
    if (!sorted_) Sort();
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (at == keys_.end() || *at != key) return 0;
    char& taken = taken_[static_cast<std::size_t>(at - keys_.begin())];
    if (taken) return 0;
    taken = 1;
    return 1;
  }
  void clear() {
    keys_.clear();
    taken_.clear();
    sorted_ = true;
  }

 private:
  std::vector<std::uint64_t> keys_;
  std::vector<char> taken_;
  bool sorted_ = true;
  void Sort() {
    // The taken keys are no longer waiting: dropped, so that the marks can start afresh.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < keys_.size(); ++i)
      if (!taken_[i]) keys_[kept++] = keys_[i];
    keys_.resize(kept);
    std::sort(keys_.begin(), keys_.end());
    keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
    taken_.assign(keys_.size(), 0);
    sorted_ = true;
  }
};

// Whether a behaviour besides the physics components listens on the collider's object or its body's.
bool HasListener(Collider2D& collider);
// The event kinds (KindBit) that some behaviour on the collider's object or its body's may answer.
unsigned ListenMask(Collider2D& collider);
// The behaviours besides physics components on the collider's own object, in order (count of them);
// none when there are more than the collider keeps.
Behaviour* const* ObjectHearers(Collider2D& collider, int& count);
// An object that is gone or going: inactive, outside a scene, or waiting for its destruction.
bool IsDeaf(const SceneObject& object);
void DeliverEvent(const PhysicsEvent& event);

}  // namespace engine
