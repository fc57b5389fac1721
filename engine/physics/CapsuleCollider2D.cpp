/*
 * Builds a capsule from up to three pieces: a circle at each end and a plain rectangle between
 * them.
 */
#include "engine/physics/CapsuleCollider2D.hpp"

#include <cmath>

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 size) {
  size_ = size;
  GeometryChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  direction_ = direction;
  GeometryChanged();
}

void CapsuleCollider2D::AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const {
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const float across = std::fabs(vertical ? size_.x : size_.y);
  const float along = std::fabs(vertical ? size_.y : size_.x);
  const float r = across / 2;
  const Vec2 o = offset();
  // No longer than it is wide: a single circle remains, so an upright size of (2, 1) gives radius
  // 1.
  if (along <= across) {
    AddCircle(m, o, r, out);
    return;
  }
  // From the middle to each circle's centre: a size of 0.5 by 1 gives r 0.25 and half 0.25, so the
  // ends reach 0.5.
  const float half = (along - across) / 2;
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
  AddCircle(m, o + axis * half, r, out);
  AddCircle(m, o - axis * half, r, out);
  std::vector<Vec2> box = {o - axis * half - side * r, o - axis * half + side * r, o + axis * half + side * r,
                           o + axis * half - side * r};
  // With axis and side swapped the list above runs clockwise; this order turns it back.
  if (!vertical) box = {box[0], box[3], box[2], box[1]};
  AddPolygon(m, box, 0, out);
}

}  // namespace engine
