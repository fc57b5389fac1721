#pragma once
// Engine-internal: one trigger or collision callback to deliver, and the delivery itself.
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

// Whether a behaviour besides the physics components listens on the collider's object or its body's.
bool HasListener(Collider2D& collider);
// The event kinds (KindBit) that some behaviour on the collider's object or its body's may answer.
unsigned ListenMask(Collider2D& collider);
// An object that is gone or going: inactive, outside a scene, or waiting for its destruction.
bool IsDeaf(const SceneObject& object);
void DeliverEvent(const PhysicsEvent& event);

}  // namespace engine
