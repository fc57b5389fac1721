#pragma once
#include "engine/physics/Collider2D.hpp"

namespace engine {

// A rectangle of `size` around `offset`; edgeRadius rounds its corners and grows it by that much.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 protected:
  void AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const override;

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace engine
