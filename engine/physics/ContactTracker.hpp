#pragma once
// Engine-internal: collision pairs from Box2D's contacts, by pair of colliders (a polygon made of
// several pieces is one collider). Enters, stays and exits are decided once per step, by comparing
// with the previous step, so a contact that Box2D rebuilds within a step reads as staying.
// Pairs that no behaviour listens to are kept apart and cost nothing per step beyond Box2D's own; of
// the others, a step visits only those whose contacts changed and those whose stays are answered.
#include <box2d/box2d.h>

#include <map>
#include <vector>

#include "engine/physics/PhysicsEvent.hpp"

namespace engine {

class ContactTracker final : public b2ContactListener {
 public:
  ContactTracker() = default;
  ContactTracker(const ContactTracker&) = delete;
  ContactTracker& operator=(const ContactTracker&) = delete;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // The listener for the world's next step: this one, whose PreSolve is Box2D's own and does nothing,
  // while there is no conveyor surface; else one that also drives the bodies on them.
  b2ContactListener& ListenerForStep() {
    if (surfaceEffectors) return conveyors_;
    return *this;
  }

  // After a step: the step's events, in pair order.
  void Collect(std::vector<PhysicsEvent>& events, PendingEnters& pendingEnters);
  // The exits of every pair of `c`, for when it leaves the world.
  void TakePairsOf(const Collider2D& c, std::vector<PhysicsEvent>& exits, PendingEnters& pendingEnters);
  // A collider that gained a listener: its silent pairs start reporting (from their next stay).
  void Promote(const Collider2D& c);
  bool Touching(const Collider2D& a, const Collider2D& b) const;
  void Clear();
  // Conveyor surfaces in the world.
  static inline int surfaceEffectors = 0;

 private:
  struct Conveyors final : b2ContactListener {
    explicit Conveyors(ContactTracker& t) : tracker(t) {}
    void BeginContact(b2Contact* contact) override { tracker.BeginContact(contact); }
    void EndContact(b2Contact* contact) override { tracker.EndContact(contact); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override { tracker.DriveOnSurface(contact); }
    ContactTracker& tracker;
  };
  Conveyors conveyors_{*this};
  void DriveOnSurface(b2Contact* contact);
  struct Pair {
    Ref<Collider2D> a, b;
    std::vector<b2Contact*> contacts;
    bool announced = false;
    bool began = false;
    Vec2 enterVelocityA, enterVelocityB;
    std::vector<ContactPoint2D> enterPoints;  // normals from b toward a
  };
  static void ReadPoints(const Pair& p, b2Contact* contact, std::vector<ContactPoint2D>& out);
  static Vec2 VelocityOf(const Collider2D& c);
  void CaptureEnter(Pair& p, b2Contact* contact);
  using PairMap = std::map<std::uint64_t, Pair>;
  PairMap heard_;  // a behaviour on one side listens
  PairMap quiet_;  // nobody listens: no events, no per-step walk
  // Pairs that ended, kept with their storage: pairs begin and end every step, and a new one then
  // costs no allocation.
  static constexpr std::size_t kSparePairs = 256;
  std::vector<PairMap::node_type> sparePairs_;
  Pair& NewPair(PairMap& map, std::uint64_t key);
  PairMap::iterator Forget(PairMap& map, PairMap::iterator it);
  std::vector<std::uint64_t> touchedQuiet_;  // quiet pairs that ended a contact this step
  std::vector<ContactPoint2D> points_;       // this step's event points, kept until the next step
  std::vector<std::size_t> pointBegins_;
  // The heard pairs a step must look at: contacts begun or ended since the last (changed_) and pairs
  // whose stays some behaviour answers (answered_). Who answers is worked out again whenever a
  // component was added or removed anywhere: then the step looks at every heard pair. A behaviour
  // found not to answer a kind needs no such walk, as it only takes pairs off answered_, and every
  // pair on it is looked at again anyway.
  std::vector<std::uint64_t> changed_;
  std::vector<std::uint64_t> answered_;
  std::vector<std::uint64_t> visit_;
  unsigned componentsSeen_ = ~0u;
  // One heard pair's events of this step; false when the pair is gone.
  bool CollectPair(std::uint64_t key, Pair& p, std::vector<PhysicsEvent>& events, PendingEnters& pendingEnters);
};

}  // namespace engine
