/*
 * Maps board squares to points in interface units and back. Positions are measured in steps of
 * Pitch() × Scale() and shifted by Offset, and CellAt subtracts the same offset that SquareCentre
 * adds, so each undoes the other.
 */
#include "games/blockfit/rules/BoardGeometry.hpp"

#include <cmath>

namespace Quorvale::BlockFit {

float BoardGeometry::Scale() const {
  return isScale && sizeUnit > 0 && W > 0 ? 1000.f / (sizeUnit * static_cast<float>(W)) : 1.f;
}

Point BoardGeometry::Offset() const {
  return {(-static_cast<float>(W) * 0.5f + 0.5f) * Pitch() - paddingX / 100.f,
          (-static_cast<float>(H) * 0.5f + 0.5f) * Pitch() - paddingY / 100.f};
}

Point BoardGeometry::PosInRect(float x, float y) const { return {x * Pitch() * Scale(), y * Pitch() * Scale()}; }

Point BoardGeometry::SquareCentre(Square s) const {
  Point p = PosInRect(static_cast<float>(s.x), static_cast<float>(s.y));
  Point o = Offset();
  return {p.x + o.x * Scale(), p.y + o.y * Scale()};
}

Square BoardGeometry::CellAt(Point p) const {
  float step = Pitch() * Scale();
  if (step <= 0) return {-1, -1};
  Point o = Offset();
  // Adding 0.5 makes a cell reach half a step to either side of its centre. Floor, unlike a cast,
  // sends -0.3 to -1 rather than 0, so a point just past the edge is not taken for the first
  // column.
  return {static_cast<int>(std::floor((p.x - o.x * Scale()) / step + 0.5f)),
          static_cast<int>(std::floor((p.y - o.y * Scale()) / step + 0.5f))};
}

std::optional<Square> BoardGeometry::SquareUnder(Point p) const {
  if (Pitch() * Scale() <= 0) return std::nullopt;
  Square s = CellAt(p);
  if (s.x < 0 || s.x >= W || s.y < 0 || s.y >= H) return std::nullopt;
  return s;
}

Point BoardGeometry::TileInShape(int j, int i, int w, int h) const {
  Point c{(-static_cast<float>(w) * 0.5f + 0.5f) * Pitch() - paddingX / 100.f,
          (-static_cast<float>(h) * 0.5f + 0.5f) * Pitch() - paddingY / 100.f};
  // Rows count down from the top while y grows upwards: in a shape 3 high, row 0 goes 2 steps up
  // and row 2 goes 0.
  Point p = PosInRect(static_cast<float>(j), static_cast<float>(h - 1 - i));
  return {p.x + c.x * Scale(), p.y + c.y * Scale()};
}

}  // namespace Quorvale::BlockFit
