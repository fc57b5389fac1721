/*
 * Turns a list of local points into one edge piece per neighbouring pair, and reports each change
 * of points or radius through GeometryChanged.
 */
#include "engine/physics/EdgeCollider2D.hpp"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  GeometryChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = radius < 0 ? 0 : radius;
  GeometryChanged();
}

void EdgeCollider2D::AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const {
  const Vec2 o = offset();
  // Three points give two edges; none or one gives nothing.
  for (std::size_t i = 1; i < points_.size(); ++i) AddEdge(m, points_[i - 1] + o, points_[i] + o, edgeRadius_, out);
}

}  // namespace engine
