/*
 * Keeps the cell states and the stroke in step. Load or Resize prepares the cells, SetFirstPoint
 * begins the stroke, Add extends it by one neighbour, CutBackTo shortens it, and Restart frees its
 * cells and begins again.
 */
#include "games/dotpath/rules/StrokeBoard.hpp"

namespace Trazel {

void StrokeBoard::Resize(int cols, int rows) {
  cols_ = cols > 0 ? cols : 0;
  rows_ = rows > 0 ? rows : 0;
  // A cell the level does not list stays covered, so it cannot be entered and does not hold up
  // AllCovered.
  matrix_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), kCovered);
  stroke_.clear();
  current_ = {};
}

void StrokeBoard::Load(const Level& level) {
  Resize(level.col, level.row);
  for (const Grid& g : level.grid) Set({g.x, g.y}, g.num != 0 ? kFree : kWall);
}

std::vector<std::vector<int>> StrokeBoard::Columns() const {
  std::vector<std::vector<int>> m(cols_, std::vector<int>(rows_, 0));
  for (int x = 0; x < cols_; ++x)
    for (int y = 0; y < rows_; ++y) m[x][y] = matrix_[Index({x, y})];
  return m;
}

void StrokeBoard::SetFirstPoint(Cell start) {
  Set(start, kCovered);
  current_ = start;
  // Replaces the old stroke without freeing its cells, which is why Restart frees them first.
  stroke_.assign(1, start);
}

bool StrokeBoard::CanAdd(Cell c) const { return Orthogonal(c, current_) && At(c) == kFree; }

bool StrokeBoard::Add(Cell c) {
  if (!CanAdd(c)) return false;
  Set(c, kCovered);
  current_ = c;
  stroke_.push_back(c);
  return true;
}

std::vector<Cell> StrokeBoard::CutBackTo(Cell c) {
  std::vector<Cell> removed;
  if (!InGrid(c) || At(c) != kCovered || stroke_.size() < 2) return removed;
  // An unlisted cell also holds 0 without being on the stroke: the stack is never emptied for it.
  bool onStroke = false;
  for (const Cell& s : stroke_) onStroke = onStroke || s == c;
  if (!onStroke) return removed;
  // Ends because c is known to be on the stroke, and c stays as its new end: cutting A, B, C, D
  // back to B returns D, C.
  while (!(stroke_.back() == c)) {
    Set(stroke_.back(), kFree);
    removed.push_back(stroke_.back());
    stroke_.pop_back();
    current_ = stroke_.back();
  }
  return removed;
}

void StrokeBoard::Restart(Cell start) {
  for (const Cell& s : stroke_) Set(s, kFree);
  stroke_.clear();
  SetFirstPoint(start);
}

bool StrokeBoard::AllCovered() const {
  for (int v : matrix_)
    if (v == kFree) return false;
  return true;
}

bool StrokeBoard::FindStart(const Level& level, Cell* start) {
  for (const Grid& g : level.grid)
    if (g.num == 1) {
      if (start) *start = {g.x, g.y};
      return true;
    }
  return false;
}

}  // namespace Trazel
