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
  const int n = contact->GetManifold()->pointCount;
  // Box2D's normal points from fixture A to fixture B; ours from b toward a.
  const bool aIsFixtureA = PhysicsWorld::ColliderOf(contact->GetFixtureA()) == p.a.get();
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

void ContactTracker::BeginContact(b2Contact* contact) {
  Collider2D* ca = PhysicsWorld::ColliderOf(contact->GetFixtureA());
  Collider2D* cb = PhysicsWorld::ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  if (ca->id() > cb->id()) std::swap(ca, cb);
  const std::uint64_t key = PairKey(ca->id(), cb->id());
  if (auto q = quiet_.find(key); q != quiet_.end()) {
    q->second.contacts.push_back(contact);
    return;
  }
  auto h = heard_.find(key);
  if (h == heard_.end()) {
    const bool listens = HasListener(*ca) || HasListener(*cb);
    auto& map = listens ? heard_ : quiet_;
    Pair& p = map[key];
    p.a = ca;
    p.b = cb;
    p.contacts.push_back(contact);
    if (listens) CaptureEnter(p, contact);
    return;
  }
  Pair& p = h->second;
  if (p.contacts.empty() && !p.announced && !p.began) CaptureEnter(p, contact);
  p.contacts.push_back(contact);
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider2D* ca = PhysicsWorld::ColliderOf(contact->GetFixtureA());
  Collider2D* cb = PhysicsWorld::ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  const std::uint64_t key = PairKey(ca->id(), cb->id());
  auto drop = [contact](Pair& p) {
    auto& v = p.contacts;
    v.erase(std::remove(v.begin(), v.end(), contact), v.end());
    return v.empty();
  };
  if (auto q = quiet_.find(key); q != quiet_.end()) {
    if (drop(q->second)) touchedQuiet_.push_back(key);
  } else if (auto h = heard_.find(key); h != heard_.end()) {
    drop(h->second);
  }
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
  if (surfaceEffectors == 0) return;
  // Conveyor surfaces: the touching body is driven along the surface's tangent.
  for (const b2Fixture* f : {contact->GetFixtureA(), contact->GetFixtureB()}) {
    const Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!c || !c->usedByEffector()) continue;
    if (const SurfaceEffector2D* s = c->surface_.get(); s && s->enabled()) {
      contact->SetTangentSpeed(s->speed());
      return;
    }
  }
}

void ContactTracker::Collect(std::vector<PhysicsEvent>& events, std::set<std::uint64_t>& pendingEnters) {
  // Silent pairs: only forget the ones that stopped touching.
  for (std::uint64_t key : touchedQuiet_)
    if (auto q = quiet_.find(key); q != quiet_.end() && q->second.contacts.empty()) quiet_.erase(q);
  touchedQuiet_.clear();

  using K = PhysicsEvent::Kind;
  // Points go to one buffer kept from step to step; the events point into it once it is complete.
  points_.clear();
  const std::size_t firstEvent = events.size();
  std::vector<std::size_t>& begins = pointBegins_;
  begins.clear();
  for (auto it = heard_.begin(); it != heard_.end();) {
    Pair& p = it->second;
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) {
      it = heard_.erase(it);
      continue;
    }
    const bool touching = !p.contacts.empty();
    if (p.began && !p.announced) {
      p.announced = true;
      PhysicsEvent& e = events.emplace_back(K::CollisionEnter, it->first, p.a, p.b);
      e.velocityA = p.enterVelocityA;
      e.velocityB = p.enterVelocityB;
      begins.push_back(points_.size());
      points_.insert(points_.end(), p.enterPoints.begin(), p.enterPoints.end());
      e.pointCount = static_cast<std::uint32_t>(p.enterPoints.size());
      pendingEnters.insert(it->first);
    } else if (touching && p.announced) {
      // Stays are the bulk of the events: gathered only for a side whose behaviours answer them.
      const unsigned bit = KindBit(K::CollisionStay);
      const bool toA = (ListenMask(*a) & bit) != 0, toB = (ListenMask(*b) & bit) != 0;
      if (toA || toB) {
        PhysicsEvent& e = events.emplace_back(K::CollisionStay, it->first, p.a, p.b);
        e.toA = toA;
        e.toB = toB;
        e.velocityA = VelocityOf(*a);
        e.velocityB = VelocityOf(*b);
        begins.push_back(points_.size());
        for (b2Contact* c : p.contacts) ReadPoints(p, c, points_);
        e.pointCount = static_cast<std::uint32_t>(points_.size() - begins.back());
      }
    }
    p.began = false;
    if (!touching) {
      if (p.announced) {
        PhysicsEvent& e = events.emplace_back(K::CollisionExit, it->first, p.a, p.b);
        e.velocityA = VelocityOf(*a);
        e.velocityB = VelocityOf(*b);
        begins.push_back(points_.size());
      }
      it = heard_.erase(it);
      continue;
    }
    ++it;
  }
  for (std::size_t i = firstEvent; i < events.size(); ++i)
    events[i].pointsForA = points_.data() + begins[i - firstEvent];
}

void ContactTracker::TakePairsOf(const Collider2D& c, std::vector<PhysicsEvent>& exits,
                                 std::set<std::uint64_t>& pendingEnters) {
  for (auto it = quiet_.begin(); it != quiet_.end();)
    it = (it->second.a.get() == &c || it->second.b.get() == &c) ? quiet_.erase(it) : std::next(it);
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
      e.toA = p.a.get() != &c;
      e.toB = p.b.get() != &c;
      e.velocityA = VelocityOf(*p.a);
      e.velocityB = VelocityOf(*p.b);
      exits.push_back(std::move(e));
    }
    it = heard_.erase(it);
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
    heard_.emplace(it->first, std::move(p));
    it = quiet_.erase(it);
  }
}

bool ContactTracker::Touching(const Collider2D& a, const Collider2D& b) const {
  const std::uint64_t key = PairKey(a.id(), b.id());
  for (const auto* map : {&heard_, &quiet_})
    if (auto it = map->find(key); it != map->end() && !it->second.contacts.empty()) return true;
  return false;
}

void ContactTracker::Clear() {
  heard_.clear();
  quiet_.clear();
  touchedQuiet_.clear();
}

}  // namespace engine
