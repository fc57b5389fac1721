/*
 * Lays out a box as one four-cornered polygon piece, rounded by its edge radius, and asks for a
 * rebuild after each change.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  GeometryChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = radius < 0 ? 0 : radius;
  GeometryChanged();
}

void BoxCollider2D::AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const {
  // A negative width or height counts as positive; one signed half alone would turn the corners
  // clockwise.
  Vec2 h{std::fabs(size_.x) / 2, std::fabs(size_.y) / 2};
  Vec2 o = offset();
  AddPolygon(m, {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}},
             edgeRadius_, out);
}

}  // namespace engine
