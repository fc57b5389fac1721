/*
 * Holds the grid as optional cells and decides where light reaches and when the level is won.
 * FromLevel builds the board, Interpret checks a tap, Apply turns the cell, and Flood works out
 * the light for IsWon. Light is not stored: each Flood starts afresh from the sources, so a turn
 * has nothing to undo.
 */
#include "games/light/rules/LightBoard.hpp"

namespace Quorvale::Brenlow::Puzzle {

// Expects a single step along one axis; y grows upward, so (0, 1) gives kUp.
int SideToward(int dx, int dy) {
  if (dx < 0) return kLeft;
  if (dx > 0) return kRight;
  return dy > 0 ? kUp : kDown;
}

LightBoard LightBoard::FromLevel(const Level& level, const CellCatalogue& catalogue) {
  LightBoard b(level.col, level.row);
  for (std::size_t i = 0; i < level.grid.size(); ++i) {
    const auto& slot = level.grid[i];
    const CellKind* kind = catalogue.Find(slot.type);
    // A type the catalogue does not know leaves its slot empty.
    if (!kind) continue;
    auto [x, y] = SlotPosition(static_cast<int>(i), level.row);
    BoardCell c;
    c.type = slot.type;
    c.numberOfRotate = kind->numberOfRotate;
    c.isSource = kind->isSource;
    c.isBulb = catalogue.IsBulb(slot.type);
    // Brings any stored rotation into 0 to 3, negative ones too: -1 becomes 3 and 6 becomes 2.
    c.turns = ((slot.rotate % 4) + 4) % 4;
    c.openings = Turn(kind->direction, slot.rotate);
    b.Put(x, y, c);
  }
  return b;
}

std::optional<Tap> LightBoard::Interpret(int x, int y, const std::optional<Tap>& guide) const {
  if (!InGrid(x, y) || !At(x, y)) return std::nullopt;
  // With a guide set, only the guided cell accepts a tap.
  if (guide && !(*guide == Tap{x, y})) return std::nullopt;
  return Tap{x, y};
}

bool LightBoard::operator==(const LightBoard& o) const {
  if (col_ != o.col_ || row_ != o.row_) return false;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const auto &a = cells_[i], &b = o.cells_[i];
    if (a.has_value() != b.has_value()) return false;
    if (a && (a->type != b->type || a->openings != b->openings || a->turns != b->turns ||
              a->numberOfRotate != b->numberOfRotate || a->isSource != b->isSource || a->isBulb != b->isBulb))
      return false;
  }
  return true;
}

bool LightBoard::Apply(Tap tap) {
  if (!InGrid(tap.x, tap.y)) return false;
  auto& cell = cells_[Index(tap.x, tap.y)];
  if (!cell) return false;
  // One tap may be several quarter turns. Openings and turns must move by the same amount: with
  // numberOfRotate 2, turns goes from 3 to 1.
  cell->openings = Turn(cell->openings, cell->numberOfRotate);
  cell->turns = (cell->turns + cell->numberOfRotate) % 4;
  return true;
}

std::vector<bool> LightBoard::Flood() const {
  std::vector<bool> lit(cells_.size(), false);
  std::vector<int> stack;
  for (int y = 0; y < row_; ++y)
    for (int x = 0; x < col_; ++x) {
      const auto& c = At(x, y);
      if (c && c->isSource && !lit[Index(x, y)]) {
        lit[Index(x, y)] = true;
        stack.push_back(Index(x, y));
      }
    }
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    // Cells lie row by row: with 5 columns, index 13 is x 3, y 2.
    int x = i % col_, y = i / col_;
    const BoardCell& from = *cells_[i];
    for (int d = 0; d < 4; ++d) {
      int nx = x + kDirX[d], ny = y + kDirY[d];
      if (!InGrid(nx, ny) || !At(nx, ny)) continue;
      int side = SideToward(kDirX[d], kDirY[d]);
      // Light passes only if both cells open onto their shared edge: going right needs this cell's
      // right side and the neighbour's left.
      if (from.openings[side] != 1 || At(nx, ny)->openings[Opposite(side)] != 1) continue;
      int j = Index(nx, ny);
      if (lit[j]) continue;
      // Marked when pushed, not when popped, so a cell enters the stack once even where paths form
      // a loop.
      lit[j] = true;
      stack.push_back(j);
    }
  }
  return lit;
}

// Expects a flood of this same board. Only bulbs count, so a board without them is won at once.
bool LightBoard::IsWon(const std::vector<bool>& lit) const {
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i] && cells_[i]->isBulb && !lit[i]) return false;
  return true;
}

bool LightBoard::IsWon() const { return IsWon(Flood()); }

int LightBoard::CellCount() const {
  int n = 0;
  for (const auto& c : cells_) n += c ? 1 : 0;
  return n;
}
int LightBoard::BulbCount() const {
  int n = 0;
  for (const auto& c : cells_) n += c && c->isBulb ? 1 : 0;
  return n;
}
int LightBoard::SourceCount() const {
  int n = 0;
  for (const auto& c : cells_) n += c && c->isSource ? 1 : 0;
  return n;
}

}  // namespace Quorvale::Brenlow::Puzzle
