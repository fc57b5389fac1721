#pragma once
#include "engine/physics/Collider2D.hpp"

namespace engine {

// An outline given by its points (local space, either winding, one closed path). Concave outlines
// and outlines of more than 8 points are split into convex pieces internally; points() always
// answers the outline as authored.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPath(std::vector<Vec2> points);
  void SetPoints(std::vector<Vec2> points) { SetPath(std::move(points)); }
  int pointCount() const { return static_cast<int>(points_.size()); }
  // Sets a regular polygon of `sides` corners and circumradius `radius` (a handy default shape).
  void CreatePrimitive(int sides, Vec2 scale = {1, 1});

 protected:
  void AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  mutable std::vector<std::vector<Vec2>> pieces_;  // convex, counter-clockwise, local space
  mutable bool decomposed_ = false;
};

}  // namespace engine
