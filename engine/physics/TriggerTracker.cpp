/*
 * Finds the overlaps of triggers afresh on each update and compares them with the pairs of the
 * update before to produce enter, stay and exit events. TriggerQuery filters what the broad phase
 * reports into a list, which is sorted, freed of duplicates and merged with pairs_. TakePairsOf
 * drops the pairs of one collider between updates. Pair keys tie all this together, and with
 * kTriggerKeyBit added they also mark enters in pendingEnters.
 */
#include "engine/physics/TriggerTracker.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

bool IsStaticCollider(const Collider2D& c) {
  const Rigidbody2D* rb = c.attachedRigidbody();
  // A collider without a body counts as static.
  return !rb || rb->bodyType() == RigidbodyType2D::Static;
}

// Box2D's exact test on every piece pair of two fixtures lists.
bool FixturesOverlap(const b2Fixture* f, const b2Fixture* g) {
  return b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(), g->GetBody()->GetTransform());
}

// One overlap of a trigger with another collider, the lower id first.
struct Found {
  std::uint64_t key;
  Collider2D* a;
  Collider2D* b;
  bool operator<(const Found& o) const { return key < o.key; }
};

// What the broad phase reports near one trigger fixture, kept when the layers collide and the shapes
// really overlap.
struct TriggerQuery : b2QueryCallback {
  Collider2D* self;
  b2Fixture* fixture;
  bool selfStatic;
  const PhysicsSettings* settings;
  std::vector<Found>* out;
  bool ReportFixture(b2Fixture* g) override {
    Collider2D* d = PhysicsWorld::ColliderOf(g);
    // Returning true here and below only skips this fixture; the query goes on to the next one.
    // Colliders on the same body do not trigger each other.
    if (!d || d == self || g->GetBody() == fixture->GetBody()) return true;
    if (selfStatic && IsStaticCollider(*d)) return true;
    // The mask keeps the index and the shift within 0 to 31, so layer 33 is treated as layer 1.
    if (!(settings->collides[static_cast<std::size_t>(self->object().layer() & 31)] &
          (1u << (d->object().layer() & 31))))
      return true;
    // The broad phase works with enlarged boxes, so a report means near, not touching.
    if (!FixturesOverlap(fixture, g)) return true;
    // Ordering by id gives a pair the same key whichever side found it: ids 7 and 3 always become
    // 3, 7.
    Collider2D* lo = self->id() < d->id() ? self : d;
    Collider2D* hi = lo == self ? d : self;
    out->push_back({PairKey(lo->id(), hi->id()), lo, hi});
    return true;
  }
};

}  // namespace

void TriggerTracker::Update(PhysicsWorld& world, std::vector<PhysicsEvent>& events, PendingEnters& pendingEnters) {
  // No trigger anywhere and none overlapping before: nothing to find, nothing to end.
  if (Collider2D::triggers_ == 0 && pairs_.empty()) return;
  std::vector<Found> found;
  for (Collider2D* c : world.colliders()) {
    if (!c->isTrigger() || c->fixtures_.empty()) continue;
    const bool cStatic = IsStaticCollider(*c);
    for (b2Fixture* f : c->fixtures_) {
      if (!f->GetBody()->IsEnabled()) continue;
      TriggerQuery query;
      query.self = c;
      query.fixture = f;
      query.selfStatic = cStatic;
      query.settings = &world.settings;
      query.out = &found;
      world.world().QueryAABB(&query, f->GetAABB(0));
    }
  }
  // Two triggers find each other, and a collider of several pieces can be found repeatedly, so
  // keys may occur more than once. Sorting brings equal keys together for unique and gives the
  // order the merge relies on.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
              found.end());

  using K = PhysicsEvent::Kind;
  auto emit = [&](K kind, std::uint64_t key, Collider2D* a, Collider2D* b) {
    // Only the event is dropped; the caller still records the pair, so a listener added later can
    // get stays and an exit.
    if (!HasListener(*a) && !HasListener(*b)) return;
    bool toA = true, toB = true;
    if (kind == K::TriggerStay) {
      // Only to sides whose behaviours answer stays.
      toA = (ListenMask(*a) & KindBit(kind)) != 0;
      toB = (ListenMask(*b) & KindBit(kind)) != 0;
      if (!toA && !toB) return;
    }
    PhysicsEvent& e = events.emplace_back(kind, key, Ref<Collider2D>(a), Ref<Collider2D>(b));
    e.toA = toA;
    e.toB = toB;
    if (kind == K::TriggerEnter) pendingEnters.insert(key | kTriggerKeyBit);
  };
  // Merge the sorted overlaps with the previous pairs (a map, so also sorted).
  std::map<std::uint64_t, Pair> next;
  auto old = pairs_.begin();
  std::size_t i = 0;
  // Walks both lists by ascending key. With old keys 3, 5 and found keys 5, 9: 3 exits, 5 stays, 9
  // enters.
  while (old != pairs_.end() || i < found.size()) {
    if (i < found.size() && (old == pairs_.end() || found[i].key < old->first)) {
      emit(K::TriggerEnter, found[i].key, found[i].a, found[i].b);
      next.emplace(found[i].key, Pair{Ref<Collider2D>(found[i].a), Ref<Collider2D>(found[i].b)});
      ++i;
    } else if (i < found.size() && found[i].key == old->first) {
      emit(K::TriggerStay, found[i].key, found[i].a, found[i].b);
      next.emplace(found[i].key, std::move(old->second));
      ++i;
      ++old;
    } else {
      Collider2D* a = old->second.a.get();
      Collider2D* b = old->second.b.get();
      // If either collider is gone, the pair ends without an event.
      if (a && b) emit(K::TriggerExit, old->first, a, b);
      ++old;
    }
  }
  pairs_ = std::move(next);
}

void TriggerTracker::TakePairsOf(const Collider2D& c, std::vector<PhysicsEvent>& exits, PendingEnters& pendingEnters) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.a.get() != &c && p.b.get() != &c) {
      ++it;
      continue;
    }
    // If the enter is still pending it is withdrawn and no exit is made, so nobody hears of an
    // exit without its enter.
    const bool waiting = pendingEnters.erase(it->first | kTriggerKeyBit) > 0;
    if (!waiting && p.a && p.b) {
      PhysicsEvent e{PhysicsEvent::Kind::TriggerExit, it->first, p.a, p.b};
      // Only the other collider's side is told, not that of c.
      e.toA = p.a.get() != &c;
      e.toB = p.b.get() != &c;
      exits.push_back(std::move(e));
    }
    it = pairs_.erase(it);
  }
}

bool TriggerTracker::Overlapping(const Collider2D& a, const Collider2D& b) const {
  return pairs_.count(PairKey(a.id(), b.id())) > 0;
}

}  // namespace engine
