#pragma once
// Plane helpers the generator, the hazard placer and the bot share when they place bodies around the rope:
// distances to a polyline, a point part of the way along one, and the room a placed body keeps.
#include <cmath>
#include <vector>

#include "games/monkey/rules/MonkeyGeometry.hpp"
#include "games/monkey/rules/MonkeyLevel.hpp"
#include "games/monkey/rules/MonkeyRope.hpp"

namespace Quorvale::Monkey::gen {

// The least distance from p to a polyline.
inline float PolyDist(P2 p, const std::vector<P2>& line) {
  float d = 1e9f;
  for (size_t i = 0; i + 1 < line.size(); ++i) d = std::fmin(d, geo::SegmentDistance(p, line[i], line[i + 1]));
  return d;
}

// A point a fraction of the way along a polyline.
inline P2 Along(const std::vector<P2>& line, float f) {
  float total = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i) total += Dist(line[i], line[i + 1]);
  float want = total * f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const float d = Dist(line[i], line[i + 1]);
    if (want <= d && d > 0) return geo::Lerp(line[i], line[i + 1], want / d);
    want -= d;
  }
  return line.back();
}

// Inside the part of the screen a level uses.
inline bool OnScreen(P2 p) { return std::fabs(p.x) < 5.f && p.y > -6.f && p.y < 6.f; }

// On screen, and at least `margin` from every obstacle and peg.
inline bool Free(const Layout& l, P2 p, float margin) {
  for (const Obstacle& o : l.obstacles)
    if (InsideObstacle(o, p, margin)) return false;
  for (const Peg& g : l.pegs)
    if (Dist(g.center, p) < g.radius + margin) return false;
  return OnScreen(p);
}

// Farther than `room` from the post, the target and the rope's end.
inline bool AwayFromEnds(const Layout& l, P2 p, float room) {
  return Dist(p, l.post) > room && Dist(p, l.target) > room && Dist(p, l.ropeEnd) > room;
}

}  // namespace Quorvale::Monkey::gen
