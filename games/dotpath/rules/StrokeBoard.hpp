#pragma once
// The board's matrix and the player's stroke over it, without objects or drawing. Cells are indexed
// (x column, y row from the top). Matrix values: 1 a free dot, 0 a dot on the stroke (and a cell the
// level does not list), -1 a wall. The stroke is a stack of cells: the start dot at the bottom, its
// end on top; exactly the listed cells that hold 0 are on it.
#include <vector>

#include "games/dotpath/rules/Level.hpp"

namespace Trazel {

struct Cell {
  int x = 0;
  int y = 0;
  bool operator==(const Cell&) const = default;
};

inline constexpr int kFree = 1;
inline constexpr int kCovered = 0;
inline constexpr int kWall = -1;

class StrokeBoard {
 public:
  // Builds the matrix from the level's cells in file order: 1 for a dot, -1 for a wall, 0 for a
  // cell the file does not list. The stroke starts empty.
  void Load(const Level& level);
  // An empty board of the size, every cell 0.
  void Resize(int cols, int rows);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  bool InGrid(Cell c) const { return c.x >= 0 && c.x < cols_ && c.y >= 0 && c.y < rows_; }
  int At(Cell c) const { return InGrid(c) ? matrix_[Index(c)] : kWall; }
  void Set(Cell c, int v) {
    if (InGrid(c)) matrix_[Index(c)] = v;
  }
  // The matrix as [x][y], as the exhaustive solver takes it.
  std::vector<std::vector<int>> Columns() const;

  // Covers the start dot and makes it the stroke's end; the stroke then holds it alone.
  void SetFirstPoint(Cell start);
  Cell current() const { return current_; }
  const std::vector<Cell>& stroke() const { return stroke_; }

  // The step test: an orthogonal neighbour of the stroke's end that is a free dot.
  bool CanAdd(Cell c) const;
  // Adds the cell when the step test passes; answers whether it did.
  bool Add(Cell c);
  // Cuts the stroke back so that the pressed cell is its end. Nothing happens unless the cell is
  // covered (on the stroke) and the stroke holds at least two cells. Answers the cells given back,
  // the old end first; they are free dots again.
  std::vector<Cell> CutBackTo(Cell c);
  // Gives every covered cell back and covers the start again (restart).
  void Restart(Cell start);
  // Won when no cell holds a free dot; walls and unlisted cells never block it.
  bool AllCovered() const;

  // The level's start dot (number 1), when it has one.
  static bool FindStart(const Level& level, Cell* start);

 private:
  int Index(Cell c) const { return c.x * rows_ + c.y; }
  int cols_ = 0, rows_ = 0;
  std::vector<int> matrix_;
  std::vector<Cell> stroke_;
  Cell current_{};
};

inline bool Orthogonal(Cell a, Cell b) {
  const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
  const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
  return dx + dy == 1;
}

}  // namespace Trazel
