/*
 * Turns a ShapePiece into the Box2D shape of its kind, built inside the caller's B2Shape, which
 * must therefore outlive any use of out.shape. Pieces too small or degenerate answer false before
 * out is touched.
 */
#include "engine/physics/Box2DShapes.hpp"

#include <algorithm>

#include "engine/physics/ConvexDecomposition.hpp"

namespace engine {

bool MakeB2Shape(const ShapePiece& piece, B2Shape& out, bool skin) {
  switch (piece.kind) {
    case ShapePiece::Kind::Circle:
      // Written as a negation so that a NaN radius is refused too.
      if (!(piece.radius > 1e-5f)) return false;
      out.circle.m_p = ToB2(piece.center);
      out.circle.m_radius = piece.radius;
      out.shape = &out.circle;
      return true;
    case ShapePiece::Kind::Edge: {
      if (piece.points.size() != 2) return false;
      if ((piece.points[1] - piece.points[0]).SqrLength() <= b2_linearSlop * b2_linearSlop) return false;
      out.edge.SetTwoSided(ToB2(piece.points[0]), ToB2(piece.points[1]));
      out.edge.m_radius = skin ? std::max(piece.radius, b2_polygonRadius) : piece.radius;
      out.shape = &out.edge;
      return true;
    }
    case ShapePiece::Kind::Polygon: {
      // Box2D welds corners closer than half a linear slop and asserts on what is left degenerate,
      // so the same checks run here first.
      const float weld = 0.5f * b2_linearSlop;
      std::vector<Vec2> pts = geometry::Simplified(piece.points, weld);
      // Counted after welding, which can leave a triangle with two corners; the upper bound also
      // keeps the copy below inside v.
      if (pts.size() < 3 || pts.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
      // The threshold equals b2_linearSlop squared; a negative area, from reversed winding, fails
      // as well.
      if (geometry::SignedArea(pts) < 4 * weld * weld) return false;
      b2Vec2 v[b2_maxPolygonVertices];
      for (std::size_t i = 0; i < pts.size(); ++i) v[i] = ToB2(pts[i]);
      out.polygon.Set(v, static_cast<int32>(pts.size()));
      out.polygon.m_radius = skin ? std::max(piece.radius, b2_polygonRadius) : piece.radius;
      out.shape = &out.polygon;
      return true;
    }
  }
  return false;
}

}  // namespace engine
