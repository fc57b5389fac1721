#pragma once
#include "engine/physics/Collider2D.hpp"

namespace engine {

// An open polyline of two-sided segments (local space). Points may be rewritten at any time.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  int pointCount() const { return static_cast<int>(points_.size()); }
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 protected:
  void AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
  float edgeRadius_ = 0;
};

}  // namespace engine
