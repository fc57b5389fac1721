/*
 * Gives a circle's outline as one piece and asks for a rebuild when the radius changes.
 */
#include "engine/physics/CircleCollider2D.hpp"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  GeometryChanged();
}

void CircleCollider2D::AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const {
  AddCircle(m, offset(), radius_, out);
}

}  // namespace engine
