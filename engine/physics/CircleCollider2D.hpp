#pragma once
#include "engine/physics/Collider2D.hpp"

namespace engine {

// A circle around `offset`. Its world radius is radius × the larger of the object's two scales.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
