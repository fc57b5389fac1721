#pragma once
// The rectangle round a set of points, as the renderers' bounds and a rectangle's screen box take it.
#include <algorithm>
#include <span>

#include "engine/core/Math.hpp"

namespace engine {

// The smallest rectangle that holds every point, grown by `pad` on each side; empty for no points.
inline Rect BoundsOf(std::span<const Vec2> points, float pad = 0) {
  if (points.empty()) return {};
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (Vec2 p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

}  // namespace engine
