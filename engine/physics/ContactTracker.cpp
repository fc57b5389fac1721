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

void ContactTracker::BeginContact(b2Contact* contact) {
  Collider2D* ca = PhysicsWorld::ColliderOf(contact->GetFixtureA());
  Collider2D* cb = PhysicsWorld::ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  if (ca->id() > cb->id()) std::swap(ca, cb);
  auto [it, inserted] = pairs_.try_emplace(PairKey(ca->id(), cb->id()));
  Pair& p = it->second;
  if (inserted) {
    p.a = ca;
    p.b = cb;
  }
  if (p.contacts.empty() && !p.announced && !p.began) {
    // Taken now, before the solver resolves the impact.
    p.began = true;
    p.enterVelocityA = VelocityOf(*ca);
    p.enterVelocityB = VelocityOf(*cb);
    p.enterPoints.clear();
    ReadPoints(p, contact, p.enterPoints);
  }
  p.contacts.push_back(contact);
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider2D* ca = PhysicsWorld::ColliderOf(contact->GetFixtureA());
  Collider2D* cb = PhysicsWorld::ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  auto it = pairs_.find(PairKey(ca->id(), cb->id()));
  if (it == pairs_.end()) return;
  auto& v = it->second.contacts;
  v.erase(std::remove(v.begin(), v.end(), contact), v.end());
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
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
  using K = PhysicsEvent::Kind;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) {
      it = pairs_.erase(it);
      continue;
    }
    const bool touching = !p.contacts.empty();
    const bool listens = HasListener(*a) || HasListener(*b);
    if (p.began && !p.announced) {
      p.announced = true;
      if (listens) {
        PhysicsEvent e{K::CollisionEnter, it->first, p.a, p.b};
        e.velocityA = p.enterVelocityA;
        e.velocityB = p.enterVelocityB;
        e.pointsForA = p.enterPoints;
        events.push_back(std::move(e));
        pendingEnters.insert(it->first);
      }
    } else if (touching && p.announced && listens) {
      PhysicsEvent e{K::CollisionStay, it->first, p.a, p.b};
      e.velocityA = VelocityOf(*a);
      e.velocityB = VelocityOf(*b);
      for (b2Contact* c : p.contacts) ReadPoints(p, c, e.pointsForA);
      events.push_back(std::move(e));
    }
    p.began = false;
    if (!touching) {
      if (listens) {
        PhysicsEvent e{K::CollisionExit, it->first, p.a, p.b};
        e.velocityA = VelocityOf(*a);
        e.velocityB = VelocityOf(*b);
        events.push_back(std::move(e));
      }
      it = pairs_.erase(it);
      continue;
    }
    ++it;
  }
}

void ContactTracker::TakePairsOf(const Collider2D& c, std::vector<PhysicsEvent>& exits,
                                 std::set<std::uint64_t>& pendingEnters) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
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
    it = pairs_.erase(it);
  }
}

bool ContactTracker::Touching(const Collider2D& a, const Collider2D& b) const {
  auto it = pairs_.find(PairKey(a.id(), b.id()));
  return it != pairs_.end() && !it->second.contacts.empty();
}

}  // namespace engine
