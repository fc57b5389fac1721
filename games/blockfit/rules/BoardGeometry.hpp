#pragma once
// Where squares and a shape's tiles sit, in the board's interface units (y up, the board's centre at
// the origin), and which square a point is over.
#include <optional>

#include "games/blockfit/rules/BlockBoard.hpp"

namespace Quorvale::BlockFit {

struct Point {
  float x = 0, y = 0;
};

struct BoardGeometry {
  float sizeUnit = 91.f;
  float spacing = 0.f;
  float paddingX = 0.f, paddingY = 0.f;
  int W = BlockBoard::kW, H = BlockBoard::kH;
  bool isScale = true;

  // 1000 / (sizeUnit × W) when scaled to 1000 units wide, else 1.
  float Scale() const;
  float Pitch() const { return sizeUnit + spacing; }
  // Square (0, 0) before scaling.
  Point Offset() const;
  // (x, y) × pitch × scale: a position in the board from square (0, 0).
  Point PosInRect(float x, float y) const;
  // The anchored position of square (x, y).
  Point SquareCentre(Square s) const;
  // The cell that holds the point, counted on past the board's edges (a shape's anchor may be off it).
  Square CellAt(Point p) const;
  // The square whose cell holds the point; none off the board.
  std::optional<Square> SquareUnder(Point p) const;
  // A tile's place in its shape (column j, row i from the top of a shape h rows high, w columns wide),
  // relative to the shape's centre.
  Point TileInShape(int j, int i, int w, int h) const;
};

}  // namespace Quorvale::BlockFit
