/*
 * Answers geometry queries for the collider types and carries changed settings over to Box2D. The
 * queries have the subclass's AppendShapes lay out its pieces anew through the object's current
 * world matrix, so they do not depend on the fixtures; IsTouching instead asks the world's
 * trackers. Friction, bounciness and the trigger flag are written into the existing fixtures,
 * while a changed shape asks PhysicsWorld for a rebuild, and only when the collider is registered
 * there.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Box2DShapes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

bool InsidePiece(const ShapePiece& p, Vec2 q) {
  switch (p.kind) {
    case ShapePiece::Kind::Circle:
      return (q - p.center).SqrLength() <= p.radius * p.radius;
    case ShapePiece::Kind::Polygon:
      // Inside means left of or on every side, which relies on counter-clockwise points: in the
      // square (0, 0) to (1, 1), the point (2, 0.5) gives -1 against the right side and is out.
      for (std::size_t i = 0, n = p.points.size(); i < n; ++i)
        if (Vec2::Cross(p.points[(i + 1) % n] - p.points[i], q - p.points[i]) < 0) return false;
      // Without this an empty list would pass, as the loop has nothing to reject.
      return p.points.size() >= 3;
    case ShapePiece::Kind::Edge:
      return false;
  }
  return false;
}

b2Transform Identity() {
  b2Transform xf;
  xf.SetIdentity();
  return xf;
}

// The closest points of two shapes given in world space, their radii counted.
b2DistanceOutput Closest(const b2Shape* a, const b2Shape* b) {
  b2DistanceInput in;
  in.proxyA.Set(a, 0);
  in.proxyB.Set(b, 0);
  in.transformA = Identity();
  in.transformB = Identity();
  // Measures between the rounded surfaces; overlapping shapes come out at distance 0, not below
  // it.
  in.useRadii = true;
  b2SimplexCache cache;
  // b2Distance reads the count to see whether it can start from an earlier result; here there is
  // none.
  cache.count = 0;
  b2DistanceOutput o;
  b2Distance(&o, &cache, &in);
  return o;
}
}  // namespace

Collider2D::~Collider2D() {
  // triggers_ follows the flag, whether or not the collider is in the world, so a destroyed
  // trigger is taken off here.
  if (isTrigger_) --triggers_;
  if (registered_) PhysicsWorld::Get().RemoveCollider(*this, true);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }
void Collider2D::OnDisable() { PhysicsWorld::Get().RemoveCollider(*this); }

void Collider2D::GeometryChanged() {
  if (registered_) PhysicsWorld::Get().RebuildCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  // Setting the same value twice must not count twice in triggers_.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  triggers_ += trigger ? 1 : -1;
  for (b2Fixture* f : fixtures_) {
    f->SetSensor(trigger);
    // Flags the fixture's existing contacts to be filtered again and lets new pairs form.
    f->Refilter();
  }
  if (body_ && body_->inWorld()) body_->WakeUp();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(friction);
    // A contact keeps the friction mixed when it was made, so those already there must mix again,
    // after the fixture has its new value. The list covers the whole body; for its other fixtures
    // the mix is merely repeated.
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) e->contact->ResetFriction();
  }
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) {
    f->SetRestitution(bounciness);
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) e->contact->ResetRestitution();
  }
}

void Collider2D::SetDensity(float density) {
  density_ = density;
  // Without auto mass the value is only stored, and no rebuild is needed.
  if (body_ && body_->useAutoMass()) GeometryChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  GeometryChanged();
}

void Collider2D::SetUsedByEffector(bool used) { usedByEffector_ = used; }

float Collider2D::RadiusScale(const Affine2& m) {
  // Lengths are compared, so rotation and mirroring do not matter: scales of 2 and -3 give 3, and
  // a radius of 0.5 becomes 1.5.
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

void Collider2D::AddCircle(const Affine2& m, Vec2 localCenter, float localRadius, std::vector<ShapePiece>& out) {
  ShapePiece p;
  p.kind = ShapePiece::Kind::Circle;
  p.center = m.Apply(localCenter);
  p.radius = localRadius * RadiusScale(m);
  out.push_back(std::move(p));
}

void Collider2D::AddPolygon(const Affine2& m, const std::vector<Vec2>& localPoints, float localRadius,
                            std::vector<ShapePiece>& out) {
  ShapePiece p;
  p.kind = ShapePiece::Kind::Polygon;
  p.radius = localRadius * RadiusScale(m);
  for (Vec2 v : localPoints) p.points.push_back(m.Apply(v));
  // A mirroring matrix turns the winding around; Box2D wants counter-clockwise.
  if (m.Determinant() < 0) std::reverse(p.points.begin(), p.points.end());
  out.push_back(std::move(p));
}

void Collider2D::AddEdge(const Affine2& m, Vec2 a, Vec2 b, float localRadius, std::vector<ShapePiece>& out) {
  ShapePiece p;
  p.kind = ShapePiece::Kind::Edge;
  p.radius = localRadius * RadiusScale(m);
  p.points = {m.Apply(a), m.Apply(b)};
  out.push_back(std::move(p));
}

std::vector<ShapePiece> Collider2D::WorldShapes() const {
  std::vector<ShapePiece> out;
  AppendShapes(transform().worldMatrix(), out);
  return out;
}

Rect Collider2D::bounds() const {
  // Starts inside out, so the first point sets all four sides, and x0 > x1 afterwards means there
  // was no piece.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  auto grow = [&](Vec2 p, float r) {
    x0 = std::min(x0, p.x - r);
    y0 = std::min(y0, p.y - r);
    x1 = std::max(x1, p.x + r);
    y1 = std::max(y1, p.y + r);
  };
  for (const ShapePiece& p : WorldShapes()) {
    if (p.kind == ShapePiece::Kind::Circle) grow(p.center, p.radius);
    for (Vec2 v : p.points) grow(v, p.radius);
  }
  if (x0 > x1) {
    Vec3 c = transform().position();
    return {c.x, c.y, 0, 0};
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  for (const ShapePiece& p : WorldShapes())
    if (InsidePiece(p, worldPoint)) return true;
  return false;
}

Vec2 Collider2D::ClosestPoint(Vec2 worldPoint) const {
  std::vector<ShapePiece> pieces = WorldShapes();
  // A point inside is its own answer, so every piece is asked before any distance is measured.
  for (const ShapePiece& p : pieces)
    if (InsidePiece(p, worldPoint)) return worldPoint;
  b2CircleShape point;
  point.m_radius = 0;
  point.m_p = ToB2(worldPoint);
  float best = std::numeric_limits<float>::max();
  Vec2 answer = worldPoint;
  for (const ShapePiece& p : pieces) {
    B2Shape s;
    // If no piece can be measured, the answer stays worldPoint.
    if (!MakeB2Shape(p, s, false)) continue;
    const b2DistanceOutput o = Closest(s.shape, &point);
    if (o.distance < best) {
      best = o.distance;
      answer = FromB2(o.pointA);
    }
  }
  return answer;
}

ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
  ColliderDistance2D r;
  std::vector<ShapePiece> mine = WorldShapes(), theirs = other.WorldShapes();
  float best = std::numeric_limits<float>::max();
  for (const ShapePiece& p : mine) {
    B2Shape a;
    if (!MakeB2Shape(p, a, false)) continue;
    for (const ShapePiece& q : theirs) {
      B2Shape b;
      if (!MakeB2Shape(q, b, false)) continue;
      const b2DistanceOutput o = Closest(a.shape, b.shape);
      // Strictly nearer, so among equals the first pair of pieces stands, as when two pairs
      // overlap and both measure 0.
      if (o.distance < best) {
        best = o.distance;
        r.pointA = FromB2(o.pointA);
        r.pointB = FromB2(o.pointB);
        r.distance = o.distance;
        r.normal = (r.pointB - r.pointA).Normalized();
        r.isValid = true;
      }
    }
  }
  return r;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  auto& w = PhysicsWorld::Get();
  // Uses what the trackers have recorded and measures nothing, so unlike Distance it does not
  // follow a transform moved since.
  return w.contacts().Touching(*this, other) || w.triggers().Overlapping(*this, other);
}

}  // namespace engine
