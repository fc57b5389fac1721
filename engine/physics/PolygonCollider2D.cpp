/*
 * Keeps an outline and its convex pieces, both in local space; each request for shapes adds the
 * collider's offset to the pieces and hands them on with the caller's matrix.
 */
#include "engine/physics/PolygonCollider2D.hpp"

#include <cmath>

#include "engine/physics/ConvexDecomposition.hpp"

namespace engine {

void PolygonCollider2D::SetPath(std::vector<Vec2> points) {
  points_ = std::move(points);
  pieces_ = geometry::DecomposeConvex(points_);
  decomposed_ = true;
  GeometryChanged();
}

void PolygonCollider2D::CreatePrimitive(int sides, Vec2 scale) {
  // Fewer than three corners enclose no area, so the current outline stays.
  if (sides < 3) return;
  std::vector<Vec2> pts;
  for (int i = 0; i < sides; ++i) {
    // Corner 0 lies on +x: four sides at scale {1, 1} give (1,0), (0,1), (-1,0), (0,-1).
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    pts.push_back({std::cos(a) * scale.x, std::sin(a) * scale.y});
  }
  SetPath(std::move(pts));
}

void PolygonCollider2D::AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const {
  // Decomposed once in local space: affine maps keep pieces convex.
  if (!decomposed_) {
    pieces_ = geometry::DecomposeConvex(points_);
    decomposed_ = true;
  }
  const Vec2 o = offset();
  for (const auto& piece : pieces_) {
    std::vector<Vec2> moved;
    moved.reserve(piece.size());
    for (Vec2 v : piece) moved.push_back(v + o);
    AddPolygon(m, moved, 0, out);
  }
}

}  // namespace engine
