#pragma once
// Splitting a polygon outline into convex pieces that Box2D accepts (at most 8 corners each):
// ear clipping into triangles, then merging neighbours while the union stays convex.
#include <vector>

#include "engine/core/Math.hpp"

namespace engine::geometry {

// Positive for counter-clockwise outlines.
float SignedArea(const std::vector<Vec2>& points);
// Counter-clockwise and convex (collinear corners allowed).
bool IsConvexCCW(const std::vector<Vec2>& points);
// Drops repeated and collinear corners.
std::vector<Vec2> Simplified(const std::vector<Vec2>& points, float epsilon = 1e-6f);
// Convex counter-clockwise pieces of a simple outline of either winding. Degenerate outlines give none.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices = 8);

}  // namespace engine::geometry
