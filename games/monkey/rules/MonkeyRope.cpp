#include "games/monkey/rules/MonkeyRope.hpp"

#include <cmath>
#include <cstddef>
#include <limits>

namespace Quorvale::Monkey {

float Dist(P2 a, P2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

namespace {
float Cross(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
P2 Sub(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
}  // namespace

bool InsideObstacle(const Obstacle& o, P2 p, float margin) {
  const size_t n = o.points.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) {
    const P2 a = o.points[i], b = o.points[(i + 1) % n];
    const P2 e = Sub(b, a);
    const float len = std::hypot(e.x, e.y);
    if (len <= 0) continue;
    if (Cross(e, Sub(p, a)) / len < -margin) return false;
  }
  return true;
}

int RayHit(const std::vector<Obstacle>& obstacles, P2 from, P2 to, float length, P2& hit) {
  const float total = Dist(from, to);
  if (total <= 0 || length <= 0) return -1;
  const P2 d{(to.x - from.x) / total, (to.y - from.y) / total};
  float best = std::numeric_limits<float>::max();
  int found = -1;
  for (size_t k = 0; k < obstacles.size(); ++k) {
    const auto& pts = obstacles[k].points;
    for (size_t i = 0; i < pts.size(); ++i) {
      const P2 a = pts[i], b = pts[(i + 1) % pts.size()];
      const P2 e = Sub(b, a);
      const float den = Cross(d, e);
      if (std::fabs(den) < 1e-9f) continue;
      const P2 ap = Sub(a, from);
      const float t = Cross(ap, e) / den;  // along the ray
      const float u = Cross(ap, d) / den;  // along the edge
      if (t < 0 || t > length || u < 0 || u > 1) continue;
      if (t < best) {
        best = t;
        found = static_cast<int>(k);
        hit = {from.x + d.x * t, from.y + d.y * t};
      }
    }
  }
  return found;
}

void Rope::Insert(P2 hinge) {
  const P2 e = points_.back();
  lookup_.push_back(0);
  points_.back() = hinge;
  points_.push_back(e);
}

bool SegmentEntersObstacle(const Obstacle& o, P2 p, P2 q, float depth) {
  const size_t n = o.points.size();
  if (n < 3) return false;
  // Either winding: the interior lies on the side of each edge that the polygon's area has.
  float area = 0;
  for (size_t i = 0; i < n; ++i) area += Cross(o.points[i], o.points[(i + 1) % n]);
  const float sign = area >= 0 ? 1.f : -1.f;
  // The part of p..q at least `depth` inside every edge (Cyrus-Beck on the shrunk polygon).
  float t0 = 0, t1 = 1;
  const P2 d = Sub(q, p);
  for (size_t i = 0; i < n; ++i) {
    const P2 a = o.points[i], e = Sub(o.points[(i + 1) % n], a);
    const float len = std::hypot(e.x, e.y);
    if (len <= 0) continue;
    const float c0 = sign * Cross(e, Sub(p, a)) / len - depth, c1 = sign * Cross(e, d) / len;
    if (std::fabs(c1) < 1e-12f) {
      if (c0 < 0) return false;
      continue;
    }
    const float t = -c0 / c1;
    if (c1 > 0)
      t0 = std::fmax(t0, t);
    else
      t1 = std::fmin(t1, t);
    if (t0 >= t1) return false;
  }
  return t0 < t1;
}

bool Rope::ClearOf(const std::vector<Obstacle>& obstacles, P2 p, P2 q) {
  for (const Obstacle& o : obstacles)
    if (SegmentEntersObstacle(o, p, q, kEnterDepth)) return false;
  return true;
}

bool Rope::MendThroughBlock(const std::vector<Obstacle>& obstacles) {
  // Every segment but the last (the ray below looks after that one), from the post on.
  for (size_t i = 1; i + 1 < points_.size(); ++i) {
    const P2 a = points_[i - 1], h = points_[i];
    for (const Obstacle& o : obstacles) {
      if (!SegmentEntersObstacle(o, a, h, kEnterDepth)) continue;
      // The block's corner that takes the rope round it in the open by the shortest way.
      bool found = false;
      P2 best{};
      float shortest = std::numeric_limits<float>::max();
      for (P2 c : o.points) {
        if (Dist(c, a) < kAnchorSkip || Dist(c, h) < kAnchorSkip) continue;
        const float way = Dist(a, c) + Dist(c, h);
        if (way < shortest && ClearOf(obstacles, a, c) && ClearOf(obstacles, c, h)) {
          shortest = way;
          best = c;
          found = true;
        }
      }
      if (!found) continue;
      // The new hinge knows its side at once: the rope goes on past it the way it turns there.
      const float side = Cross(Sub(best, a), Sub(h, a));
      points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(i), best);
      lookup_.insert(lookup_.begin() + static_cast<std::ptrdiff_t>(i - 1), side > 0 ? 1 : -1);
      return true;
    }
  }
  return false;
}

void Rope::Wrap(const std::vector<Obstacle>& obstacles) {
  // A hinge taken when the end swept past a turned block in one step can leave the rope before it
  // running through the block's corner: that corner becomes a hinge of its own first.
  MendThroughBlock(obstacles);
  const P2 a = points_[points_.size() - 2], e = points_.back();
  P2 hitPoint;
  const int k = RayHit(obstacles, e, a, Dist(a, e) - kRayShort, hitPoint);
  if (k < 0) return;
  wrapping_ = true;
  const auto& pts = obstacles[static_cast<size_t>(k)].points;
  P2 h{0, 0};
  float best = std::numeric_limits<float>::max();
  bool tie = false;
  for (P2 v : pts) {
    const float d = Dist(v, hitPoint);
    if (d < best) {
      best = d;
      h = v;
      tie = false;
    } else if (d == best) {
      tie = true;
    }
  }
  if (tie) return;  // two corners equally near: no hinge this step
  if (Dist(h, a) < kAnchorSkip) return;
  Insert(h);
}

void Rope::Unwrap() {
  const size_t n = points_.size();
  if (n < 3) return;
  const P2 p = points_[n - 3], h = points_[n - 2], e = points_[n - 1];
  const float side = (h.x - p.x) * (e.y - p.y) - (h.y - p.y) * (e.x - p.x);
  int& k = lookup_.back();
  bool release = false;
  if (side > 0) {
    if (k == -1)
      release = true;
    else if (k == 0)
      k = 1;
  } else {
    if (k == 1)
      release = true;
    else if (k == 0)
      k = -1;
  }
  if (!release) return;
  points_.erase(points_.end() - 2);
  lookup_.pop_back();
  if (points_.size() <= 2) wrapping_ = false;
}

bool Rope::AddPoint(P2 q) {
  const P2 a = points_[points_.size() - 2], e = points_.back();
  const P2 out = Sub(e, q), in = Sub(q, a);
  const float dot = out.x * in.x + out.y * in.y;
  if (!(dot > 0) || Dist(q, a) <= 0.01f) return false;  // a turn of 90 degrees or more, or the anchor itself
  Insert(q);
  return true;
}

void Rope::Pegs(const std::vector<Peg>& pegs) {
  for (const Peg& g : pegs) {
    const P2 a = points_[points_.size() - 2], e = points_.back();
    const P2 ab = Sub(e, a);
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((g.center.x - a.x) * ab.x + (g.center.y - a.y) * ab.y) / len2 : 0;
    t = std::fmax(0.f, std::fmin(1.f, t));
    const P2 c{a.x + ab.x * t, a.y + ab.y * t};
    const float d = Dist(c, g.center);
    if (d >= g.radius || d <= 1e-6f) continue;
    const float s = (g.radius + kPegGap) / d;
    AddPoint({g.center.x + (c.x - g.center.x) * s, g.center.y + (c.y - g.center.y) * s});
  }
}

}  // namespace Quorvale::Monkey
