/*
 * Turns Box2D's contact callbacks into enter, stay and exit events for pairs of colliders.
 * BeginContact and EndContact file each contact under its pair, in heard_ when a behaviour listens
 * and in quiet_ otherwise, and note the keys that changed. After the step, Collect visits the
 * noted pairs and those whose stays are answered, and writes events whose points lie in points_
 * until the next Collect. TakePairsOf and Promote adjust the maps when a collider leaves the world
 * or gains a listener.
 */
#include "engine/physics/ContactTracker.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Box2DShapes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SurfaceEffector2D.hpp"

namespace engine {

Vec2 ContactTracker::VelocityOf(const Collider2D& c) {
  const Rigidbody2D* rb = c.attachedRigidbody();
  return rb && rb->inWorld() ? rb->velocity() : Vec2{};
}

void ContactTracker::ReadPoints(const Pair& p, b2Contact* contact, std::vector<ContactPoint2D>& out) {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  // The world manifold has two point slots but no count of its own; only the first n are filled.
  const int n = contact->GetManifold()->pointCount;
  // Box2D's normal points from fixture A to fixture B; ours from b toward a.
  const bool aIsFixtureA = PhysicsWorld::ColliderOf(contact->GetFixtureA()) == p.a.get();
  // With the ground as fixture A and a ball on it as p.a, Box2D's normal already points up and is
  // kept; with the fixtures the other way round it points down and is negated.
  Vec2 normal = FromB2(wm.normal);
  normal = aIsFixtureA ? -normal : normal;
  for (int i = 0; i < n; ++i) out.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
}

void ContactTracker::CaptureEnter(Pair& p, b2Contact* contact) {
  // Taken now, before the solver resolves the impact.
  p.began = true;
  p.enterVelocityA = VelocityOf(*p.a.get());
  p.enterVelocityB = VelocityOf(*p.b.get());
  p.enterPoints.clear();
  ReadPoints(p, contact, p.enterPoints);
}

ContactTracker::Pair& ContactTracker::NewPair(PairMap& map, std::uint64_t key) {
  if (sparePairs_.empty()) return map[key];
  PairMap::node_type node = std::move(sparePairs_.back());
  sparePairs_.pop_back();
  // A key can be changed only while its node is outside a map. The caller has found `key` absent,
  // so the insert takes this node.
  node.key() = key;
  return map.insert(std::move(node)).position->second;
}

ContactTracker::PairMap::iterator ContactTracker::Forget(PairMap& map, PairMap::iterator it) {
  // Taken first, because extracting the node invalidates `it`; loops over the map go on from here.
  const auto next = std::next(it);
  PairMap::node_type node = map.extract(it);
  // Kept with its lists' storage for a pair to come, as a fresh one.
  if (sparePairs_.size() < kSparePairs) {
    Pair& p = node.mapped();
    p.a = nullptr;
    p.b = nullptr;
    p.contacts.clear();
    p.announced = p.began = false;
    p.enterVelocityA = p.enterVelocityB = Vec2{};
    p.enterPoints.clear();
    sparePairs_.push_back(std::move(node));
  }
  return next;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  Collider2D* ca = PhysicsWorld::ColliderOf(contact->GetFixtureA());
  Collider2D* cb = PhysicsWorld::ColliderOf(contact->GetFixtureB());
  // Two pieces of the same collider make no pair.
  if (!ca || !cb || ca == cb) return;
  // The lower id becomes side a whichever fixture Box2D names first, so a pair's sides stay fixed.
  if (ca->id() > cb->id()) std::swap(ca, cb);
  const std::uint64_t key = PairKey(ca->id(), cb->id());
  if (auto q = quiet_.find(key); q != quiet_.end()) {
    q->second.contacts.push_back(contact);
    return;
  }
  auto h = heard_.find(key);
  if (h == heard_.end()) {
    // Asked only when the pair is new; a listener gained later reaches its quiet pairs through
    // Promote.
    const bool listens = HasListener(*ca) || HasListener(*cb);
    auto& map = listens ? heard_ : quiet_;
    Pair& p = NewPair(map, key);
    p.a = ca;
    p.b = cb;
    p.contacts.push_back(contact);
    if (listens) {
      CaptureEnter(p, contact);
      changed_.push_back(key);
    }
    return;
  }
  Pair& p = h->second;
  // Only the contact that opens the pair is captured. An announced pair that lost its contacts
  // earlier in the step carries on as staying, and one that already began keeps its first capture.
  if (p.contacts.empty() && !p.announced && !p.began) CaptureEnter(p, contact);
  p.contacts.push_back(contact);
  changed_.push_back(key);
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider2D* ca = PhysicsWorld::ColliderOf(contact->GetFixtureA());
  Collider2D* cb = PhysicsWorld::ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  const std::uint64_t key = PairKey(ca->id(), cb->id());
  auto drop = [contact](Pair& p) {
    auto& v = p.contacts;
    // Box2D may destroy the contact right after this callback, so the pointer must not stay for
    // ReadPoints to use.
    v.erase(std::remove(v.begin(), v.end(), contact), v.end());
    return v.empty();
  };
  if (auto q = quiet_.find(key); q != quiet_.end()) {
    // Only noted, not forgotten: another contact may begin before Collect looks, and then the pair
    // lives on.
    if (drop(q->second)) touchedQuiet_.push_back(key);
  } else if (auto h = heard_.find(key); h != heard_.end()) {
    // Whether it became empty does not matter here; CollectPair decides on the exit.
    drop(h->second);
    changed_.push_back(key);
  }
}

void ContactTracker::DriveOnSurface(b2Contact* contact) {
  // Conveyor surfaces: the touching body is driven along the surface's tangent.
  for (const b2Fixture* f : {contact->GetFixtureA(), contact->GetFixtureB()}) {
    const Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!c || !c->usedByEffector()) continue;
    // A contact has one tangent speed, so when both sides are running conveyors, fixture A's is
    // used.
    if (const SurfaceEffector2D* s = c->surface_.get(); s && s->enabled()) {
      contact->SetTangentSpeed(s->speed());
      return;
    }
  }
}

void ContactTracker::Collect(std::vector<PhysicsEvent>& events, PendingEnters& pendingEnters) {
  // Silent pairs: only forget the ones that stopped touching.
  for (std::uint64_t key : touchedQuiet_)
    if (auto q = quiet_.find(key); q != quiet_.end() && q->second.contacts.empty()) Forget(quiet_, q);
  touchedQuiet_.clear();

  // Points go to one buffer kept from step to step; the events point into it once it is complete.
  points_.clear();
  const std::size_t firstEvent = events.size();
  // Offsets rather than pointers, since points_ may move as it grows. Each event added by
  // CollectPair must push exactly one entry, or the loop at the end pairs events with the wrong
  // points: an enter with 2 points and then a stay give 0 and 2.
  pointBegins_.clear();
  const bool everyPair = componentsSeen_ != SceneObject::componentGeneration();
  if (everyPair) {
    answered_.clear();
    for (auto it = heard_.begin(); it != heard_.end();)
      it = CollectPair(it->first, it->second, events, pendingEnters) ? std::next(it) : Forget(heard_, it);
  } else {
    // In key order, as a walk of every pair would deliver them; pairs not visited have no events.
    visit_.clear();
    visit_.insert(visit_.end(), changed_.begin(), changed_.end());
    visit_.insert(visit_.end(), answered_.begin(), answered_.end());
    std::sort(visit_.begin(), visit_.end());
    // Two pieces that begin touching in one step note the same key twice; visited twice, the pair
    // would report two stays.
    visit_.erase(std::unique(visit_.begin(), visit_.end()), visit_.end());
    // Already copied into visit_; CollectPair fills it again for the next step.
    answered_.clear();
    for (std::uint64_t key : visit_)
      if (auto it = heard_.find(key); it != heard_.end() && !CollectPair(key, it->second, events, pendingEnters))
        Forget(heard_, it);
  }
  changed_.clear();
  // Delivering may add or remove components; what it changes is seen at the next step.
  componentsSeen_ = SceneObject::componentGeneration();
  for (std::size_t i = firstEvent; i < events.size(); ++i)
    events[i].pointsForA = points_.data() + pointBegins_[i - firstEvent];
}

bool ContactTracker::CollectPair(std::uint64_t key, Pair& p, std::vector<PhysicsEvent>& events,
                                 PendingEnters& pendingEnters) {
  using K = PhysicsEvent::Kind;
  Collider2D* a = p.a.get();
  Collider2D* b = p.b.get();
  // A side that no longer exists ends the pair without an event.
  if (!a || !b) return false;
  const bool touching = !p.contacts.empty();
  const unsigned stayBit = KindBit(K::CollisionStay);
  // A touch that began and ended within one step still reports both, its enter here and its exit
  // below.
  if (p.began && !p.announced) {
    p.announced = true;
    PhysicsEvent& e = events.emplace_back(K::CollisionEnter, key, p.a, p.b);
    e.velocityA = p.enterVelocityA;
    e.velocityB = p.enterVelocityB;
    pointBegins_.push_back(points_.size());
    points_.insert(points_.end(), p.enterPoints.begin(), p.enterPoints.end());
    e.pointCount = static_cast<std::uint32_t>(p.enterPoints.size());
    // Lets TakePairsOf tell an enter still to be delivered from one already heard.
    pendingEnters.insert(key);
  } else if (touching && p.announced) {
    // Stays are the bulk of the events: gathered only for a side whose behaviours answer them.
    const bool toA = (ListenMask(*a) & stayBit) != 0, toB = (ListenMask(*b) & stayBit) != 0;
    if (toA || toB) {
      PhysicsEvent& e = events.emplace_back(K::CollisionStay, key, p.a, p.b);
      e.toA = toA;
      e.toB = toB;
      e.velocityA = VelocityOf(*a);
      e.velocityB = VelocityOf(*b);
      pointBegins_.push_back(points_.size());
      // Every contact of the pair adds its points, so a collider of several pieces reports them in
      // one stay.
      for (b2Contact* c : p.contacts) ReadPoints(p, c, points_);
      // The growth of the buffer since this event began: from 6 points to 10 gives 4.
      e.pointCount = static_cast<std::uint32_t>(points_.size() - pointBegins_.back());
    }
  }
  p.began = false;
  if (!touching) {
    if (p.announced) {
      PhysicsEvent& e = events.emplace_back(K::CollisionExit, key, p.a, p.b);
      e.velocityA = VelocityOf(*a);
      e.velocityB = VelocityOf(*b);
      pointBegins_.push_back(points_.size());
    }
    // The caller then forgets the pair, so a later touch starts with a new enter.
    return false;
  }
  // Touching: looked at again next step when its stays are answered (or it has yet to announce).
  if (!p.announced || ((ListenMask(*a) | ListenMask(*b)) & stayBit)) answered_.push_back(key);
  return true;
}

void ContactTracker::TakePairsOf(const Collider2D& c, std::vector<PhysicsEvent>& exits, PendingEnters& pendingEnters) {
  for (auto it = quiet_.begin(); it != quiet_.end();)
    it = (it->second.a.get() == &c || it->second.b.get() == &c) ? Forget(quiet_, it) : std::next(it);
  for (auto it = heard_.begin(); it != heard_.end();) {
    Pair& p = it->second;
    if (p.a.get() != &c && p.b.get() != &c) {
      ++it;
      continue;
    }
    // An enter still waiting for delivery is dropped with its exit.
    const bool waiting = pendingEnters.erase(it->first) > 0;
    if (p.announced && !waiting && p.a && p.b) {
      PhysicsEvent e{PhysicsEvent::Kind::CollisionExit, it->first, p.a, p.b};
      // Only the side that remains is told; the collider being taken out gets no exit.
      e.toA = p.a.get() != &c;
      e.toB = p.b.get() != &c;
      e.velocityA = VelocityOf(*p.a);
      e.velocityB = VelocityOf(*p.b);
      exits.push_back(std::move(e));
    }
    // Its key may still be in changed_ or answered_; Collect looks keys up again and passes over
    // those without a pair.
    it = Forget(heard_, it);
  }
}

void ContactTracker::Promote(const Collider2D& c) {
  for (auto it = quiet_.begin(); it != quiet_.end();) {
    if (it->second.a.get() != &c && it->second.b.get() != &c) {
      ++it;
      continue;
    }
    Pair p = std::move(it->second);
    p.announced = !p.contacts.empty();  // already touching: it reports from its next stay
    // Has the next Collect visit the pair, which is what puts it on answered_ if its stays are
    // wanted.
    changed_.push_back(it->first);
    heard_.emplace(it->first, std::move(p));
    it = quiet_.erase(it);
  }
}

bool ContactTracker::Touching(const Collider2D& a, const Collider2D& b) const {
  const std::uint64_t key = PairKey(a.id(), b.id());
  // A pair can remain in its map with no contacts until the next Collect, so finding it is not
  // enough.
  for (const auto* map : {&heard_, &quiet_})
    if (auto it = map->find(key); it != map->end() && !it->second.contacts.empty()) return true;
  return false;
}

void ContactTracker::Clear() {
  // Pairs are dropped without exits. points_ is left alone, so events already collected keep their
  // points, and the spare nodes stay for reuse.
  heard_.clear();
  quiet_.clear();
  touchedQuiet_.clear();
  changed_.clear();
  answered_.clear();
}

}  // namespace engine
