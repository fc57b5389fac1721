#pragma once
// Small plane helpers shared by the hazards: directions from angles, segment distances and the
// first hit of a ray with circles.
#include <cmath>

#include "games/monkey/rules/MonkeyKinds.hpp"

namespace Quorvale::Monkey::geo {

inline constexpr float kDeg = 3.14159265f / 180.f;

inline P2 Dir(float degrees) { return {std::cos(degrees * kDeg), std::sin(degrees * kDeg)}; }
inline P2 Add(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
inline P2 Sub(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
inline P2 Mul(P2 a, float s) { return {a.x * s, a.y * s}; }
inline float Len(P2 a) { return std::hypot(a.x, a.y); }
inline P2 Lerp(P2 a, P2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Distance from p to the segment a-b.
inline float SegmentDistance(P2 p, P2 a, P2 b) {
  const P2 ab = Sub(b, a);
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
  t = std::fmax(0.f, std::fmin(1.f, t));
  return Len(Sub(p, Add(a, Mul(ab, t))));
}

// Distance along a ray (unit `dir`) from `from` to the circle, or a negative number for a miss. A
// ray starting inside the circle hits it at once.
inline float RayCircle(P2 from, P2 dir, P2 c, float r) {
  const P2 oc = Sub(from, c);
  const float b = oc.x * dir.x + oc.y * dir.y;
  const float cc = oc.x * oc.x + oc.y * oc.y - r * r;
  if (cc <= 0) return 0;
  const float disc = b * b - cc;
  if (disc < 0) return -1;
  const float t = -b - std::sqrt(disc);
  return t >= 0 ? t : -1;
}

}  // namespace Quorvale::Monkey::geo
