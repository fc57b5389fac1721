#pragma once
#include "engine/physics/Collider2D.hpp"

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// A stadium of `size` around `offset`: two half circles joined by a rectangle.
class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

 protected:
  void AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const override;

 private:
  Vec2 size_{0.5f, 1.f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
