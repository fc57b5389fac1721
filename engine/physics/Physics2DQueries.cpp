// The queries of Physics2D: ray and circle casts, overlap tests, picking.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Box2DShapes.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {

// Ids grow in creation order, so this sorts oldest first. Equal ids mean the same collider, which
// puts its repeats side by side for std::unique to drop.
bool ById(const Collider2D* a, const Collider2D* b) { return a->id() < b->id(); }

bool DefaultAbove(const Collider2D& a, const Collider2D& b) {
  float za = a.transform().position().z, zb = b.transform().position().z;
  // The z values are compared exactly. A collider at z -1 lies above one at z 0, and only equal z
  // falls through to the ids.
  if (za != zb) return za < zb;
  return a.id() > b.id();
}

// One pass that keeps the best so far. A candidate must lie above it to take its place, so when a
// custom order answers false both ways, the earlier entry stays. Callers pass lists sorted by id,
// which makes that the older collider.
Collider2D* Topmost(const std::vector<Collider2D*>& list) {
  if (list.empty()) return nullptr;
  const auto& order = PhysicsWorld::Get().settings.pickOrder;
  Collider2D* best = list.front();
  for (Collider2D* c : list)
    if (c != best && (order ? order(*c, *best) : DefaultAbove(*c, *best))) best = c;
  return best;
}

// Every accepted collider whose fixtures overlap `shape` placed at `xf`, in creation order.
std::vector<Collider2D*> OverlapShape(const b2Shape& shape, const b2Transform& xf, int mask) {
  auto& w = PhysicsWorld::Get();
  // Runs before the world is read, so that the test sees transforms code has moved since the last
  // step.
  w.SyncIfAuto();
  struct Query : b2QueryCallback {
    const b2Shape* shape;
    b2Transform xf;
    int mask;
    PhysicsWorld* world;
    std::vector<Collider2D*> out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = PhysicsWorld::ColliderOf(f);
      // Returning true tells Box2D to go on to the next fixture; false would end the query at this
      // one.
      if (!c || !world->Accepts(*c, mask)) return true;
      // The broad phase compares only bounding boxes, which Box2D keeps slightly enlarged, so the
      // real shapes are tested here.
      if (b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) out.push_back(c);
      return true;
    }
  } q;
  q.shape = &shape;
  q.xf = xf;
  q.mask = mask;
  q.world = &w;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  w.world().QueryAABB(&q, box);
  // A collider of several pieces is pushed once for each piece that overlaps. Sorting brings the
  // copies together and unique drops them: ids 7, 3, 7 become 3, 7, 7 and then 3, 7.
  std::sort(q.out.begin(), q.out.end(), ById);
  q.out.erase(std::unique(q.out.begin(), q.out.end()), q.out.end());
  return q.out;
}

std::vector<Collider2D*> PointColliders(Vec2 point, int mask) {
  auto& w = PhysicsWorld::Get();
  w.SyncIfAuto();
  struct Query : b2QueryCallback {
    b2Vec2 p;
    int mask;
    PhysicsWorld* world;
    std::vector<Collider2D*> out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = PhysicsWorld::ColliderOf(f);
      if (c && world->Accepts(*c, mask) && f->TestPoint(p)) out.push_back(c);
      return true;
    }
  } q;
  q.p = ToB2(point);
  q.mask = mask;
  q.world = &w;
  b2AABB box;
  // A tiny box around the point finds the candidates; TestPoint above then decides with the exact
  // point, so the margin adds no false hits.
  box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
  w.world().QueryAABB(&q, box);
  std::sort(q.out.begin(), q.out.end(), ById);
  q.out.erase(std::unique(q.out.begin(), q.out.end()), q.out.end());
  return q.out;
}

// Ray hits, nearest first; `all` keeps every collider (its nearest piece), else only the nearest.
std::vector<RaycastHit2D> CastRay(Vec2 origin, Vec2 direction, float distance, int mask, bool all) {
  auto& w = PhysicsWorld::Get();
  w.SyncIfAuto();
  std::vector<RaycastHit2D> hits;
  // The direction gives only the heading; the length of the ray comes from distance alone.
  Vec2 d = direction.Normalized();
  // NaN and infinities become kMaxCastDistance and negative lengths become 0. The finite test has
  // to come first, because clamp would let NaN through.
  distance =
      std::clamp(std::isfinite(distance) ? distance : Physics2D::kMaxCastDistance, 0.f, Physics2D::kMaxCastDistance);
  // Box2D's ray cast does not report a circle or polygon that contains the origin, so those are
  // found by a point test. It stands before the zero-length return below, so a cast of length 0
  // still reports what the origin lies in.
  if (w.settings.queriesStartInColliders) {
    std::vector<Collider2D*> inside = PointColliders(origin, mask);
    if (!all && !inside.empty()) inside = {Topmost(inside)};
    for (Collider2D* c : inside) hits.push_back({c, origin, -d, origin, 0.f, 0.f});
    // Nothing can be nearer than distance 0, so a nearest-only cast is done.
    if (!all && !hits.empty()) return hits;
  }
  // Box2D asserts on a ray of zero length, so such a ray must not reach RayCast.
  if (distance <= 0 || d.SqrLength() == 0) return hits;
  struct Cast : b2RayCastCallback {
    int mask;
    bool all;
    PhysicsWorld* world;
    float length;
    std::vector<RaycastHit2D>* out;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = PhysicsWorld::ColliderOf(f);
      // For Box2D, -1 means to ignore this fixture and carry on with the ray as it was.
      if (!c || !world->Accepts(*c, mask)) return -1;
      // Box2D gives the hit as a fraction of the ray: 0.25 on a ray of length 8 is a distance of
      // 2.
      RaycastHit2D h{c, FromB2(point), FromB2(normal), FromB2(point), fraction * length, fraction};
      if (!all) {
        // Keep the nearest; ties go to the collider created first, for repeatable answers.
        if (out->empty() || fraction < out->front().fraction ||
            (fraction == out->front().fraction && c->id() < out->front().collider->id()))
          *out = {h};
        // Cuts the ray off at this hit, so that Box2D can skip whatever lies farther away.
        return fraction;
      }
      out->push_back(h);
      // Keeps the ray at full length, since farther hits are wanted too.
      return 1;
    }
  } cast;
  cast.mask = mask;
  cast.all = all;
  cast.world = &w;
  cast.length = distance;
  std::vector<RaycastHit2D> found;
  cast.out = &found;
  Vec2 end = origin + d * distance;
  w.world().RayCast(&cast, ToB2(origin), ToB2(end));
  for (auto& h : found) hits.push_back(h);
  // Box2D reports fixtures in no useful order. Sorting by distance also makes the first entry of
  // each collider its nearest, which the loop below relies on.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->id() < b.collider->id();
  });
  // One hit per collider (a polygon of several pieces reports each).
  std::vector<RaycastHit2D> unique;
  for (auto& h : hits)
    if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit2D& u) { return u.collider == h.collider; }))
      unique.push_back(h);
  if (!all && unique.size() > 1) unique.resize(1);
  return unique;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  auto hits = CastRay(origin, direction, distance, layerMask, false);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  return CastRay(origin, direction, distance, layerMask, true);
}

// CastRay drops the length of the direction, so the length is passed on its own. When start equals
// end, only colliders containing that point can be hit.
RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, int layerMask) {
  return Raycast(start, end - start, Vec2::Distance(start, end), layerMask);
}

// Looks first for an overlap at the start, then collects the fixtures in the box around the whole
// path and sweeps the circle against each, keeping the smallest fraction.
RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, int layerMask) {
  auto& w = PhysicsWorld::Get();
  w.SyncIfAuto();
  Vec2 d = direction.Normalized();
  distance = std::clamp(std::isfinite(distance) ? distance : kMaxCastDistance, 0.f, kMaxCastDistance);
  b2CircleShape circle;
  circle.m_radius = std::max(radius, 1e-4f);
  b2Transform start;
  start.Set(ToB2(origin), 0);
  RaycastHit2D best;
  // Starts above any fraction a sweep can give, so the first hit is always taken.
  best.fraction = std::numeric_limits<float>::max();
  if (w.settings.queriesStartInColliders) {
    std::vector<Collider2D*> inside = OverlapShape(circle, start, layerMask);
    if (!inside.empty()) {
      // The list is sorted by id, so of several colliders overlapping at the start the oldest one
      // answers.
      Collider2D* c = inside.front();
      return {c, c->ClosestPoint(origin), -d, origin, 0.f, 0.f};
    }
  }
  if (distance <= 0 || d.SqrLength() == 0) return {};
  Vec2 end = origin + d * distance;
  b2AABB sweep;
  // Covers the circle along its whole path: from (0, 0) to (5, 0) with radius 1, the box runs from
  // (-1, -1) to (6, 1).
  sweep.lowerBound = ToB2(Vec2{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius});
  sweep.upperBound = ToB2(Vec2{std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius});
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> out;
    bool ReportFixture(b2Fixture* f) override {
      out.push_back(f);
      return true;
    }
  } q;
  w.world().QueryAABB(&q, sweep);
  for (b2Fixture* f : q.out) {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!c || !w.Accepts(*c, layerMask)) continue;
    b2ShapeCastInput in;
    // The fixture is A and stands still while the circle is B and moves, so lambda is the fraction
    // of the circle's own path.
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&circle, 0);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB = start;
    in.translationB = ToB2(d * distance);
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) continue;
    if (out.lambda < best.fraction || (out.lambda == best.fraction && best.collider && c->id() < best.collider->id())) {
      Vec2 n = FromB2(out.normal);
      // The normal is turned to face against the motion, whichever way the sweep reports it.
      if (Vec2::Dot(n, d) > 0) n = -n;
      // The point lies where the shapes touch, while the position after the normal is the circle's
      // centre at that moment.
      best = {c, FromB2(out.point), n, origin + d * (distance * out.lambda), distance * out.lambda, out.lambda};
    }
  }
  return best.collider ? best : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) { return Topmost(PointColliders(point, layerMask)); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  return PointColliders(point, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) {
  b2CircleShape circle;
  // A zero or negative radius becomes a tiny disc, which still finds what lies at the point.
  circle.m_radius = std::max(radius, 1e-4f);
  b2Transform xf;
  xf.Set(ToB2(point), 0);
  return OverlapShape(circle, xf, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask) {
  auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, int layerMask) {
  b2PolygonShape box;
  // SetAsBox takes half extents: a size of (4, 2) gives 2 and 1. Negative sizes count by their
  // magnitude, and the lower bound keeps the polygon from collapsing to a line.
  box.SetAsBox(std::max(std::fabs(size.x) / 2, 1e-4f), std::max(std::fabs(size.y) / 2, 1e-4f));
  b2Transform xf;
  xf.Set(ToB2(point), angle * kDeg2Rad);
  auto all = OverlapShape(box, xf, layerMask);
  return all.empty() ? nullptr : all.front();
}

Vec2 Physics2D::ClosestPoint(Vec2 point, const Collider2D& collider) { return collider.ClosestPoint(point); }

ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) { return a.Distance(b); }

Collider2D* Physics2D::PickAt(Vec2 worldPoint) { return Topmost(PointColliders(worldPoint, kDefaultRaycastLayers)); }

}  // namespace engine
