#pragma once
// The quadratic curve the ball follows through a tile.
namespace Quorvale::RollBall {

struct RB_Point {
  float x = 0, y = 0, z = 0;
  bool operator==(const RB_Point&) const = default;
};

class RB_BezierCurve {
 public:
  static RB_Point CalculateBezierCurve(RB_Point p1, RB_Point p2, RB_Point pC, float t) {
    const float u = 1 - t;
    auto mix = [&](float a, float b, float c) { return u * u * a + 2 * u * t * c + t * t * b; };
    return {mix(p1.x, p2.x, pC.x), mix(p1.y, p2.y, pC.y), mix(p1.z, p2.z, pC.z)};
  }
};

}  // namespace Quorvale::RollBall
