#pragma once
// The light puzzle's rule without any drawing: a row x col table of cells with their openings; a tap
// turns a cell by its quarter turns, and light floods from every source through facing openings
// (both cells open toward each other; no diagonals; openings toward nothing are allowed). The level
// is won when every bulb is lit, so a level without bulbs is won at once.
#include <optional>
#include <vector>

#include "games/light/rules/LightCellCatalogue.hpp"
#include "games/light/rules/LightLevel.hpp"

namespace Quorvale::Brenlow::Puzzle {

struct BoardCell {
  int type = 0;
  Openings openings{0, 0, 0, 0};
  int numberOfRotate = 1;
  bool isSource = false;
  bool isBulb = false;
  int turns = 0;  // quarter turns from the catalogue's rotation 0, modulo 4
};

struct Tap {
  int x = 0;
  int y = 0;
  bool operator==(const Tap&) const = default;
};

class LightBoard {
 public:
  LightBoard() = default;
  LightBoard(int col, int row) : col_(col), row_(row), cells_(static_cast<std::size_t>(col * row)) {}

  // The level as built: each cell turned by its slot's rotate. Call Validate first.
  static LightBoard FromLevel(const Level& level, const CellCatalogue& catalogue);

  int col() const { return col_; }
  int row() const { return row_; }
  bool InGrid(int x, int y) const { return x >= 0 && x < col_ && y >= 0 && y < row_; }
  const std::optional<BoardCell>& At(int x, int y) const { return cells_[Index(x, y)]; }
  void Put(int x, int y, std::optional<BoardCell> cell) { cells_[Index(x, y)] = cell; }

  // The tap on the cell at (x, y) as a move, or none: a cell must stand there. While `guide` is given
  // only that cell takes a tap. Changes nothing.
  std::optional<Tap> Interpret(int x, int y, const std::optional<Tap>& guide = std::nullopt) const;
  // The one place a move changes the board: the cell turns by its own quarter turns (a fixed cell
  // does not turn). Answers false when no cell stands there.
  bool Apply(Tap tap);
  // Lit cells, indexed by Index(x, y); sources are always lit.
  std::vector<bool> Flood() const;
  bool IsWon() const;
  bool IsWon(const std::vector<bool>& lit) const;

  int Index(int x, int y) const { return y * col_ + x; }
  int CellCount() const;
  int BulbCount() const;
  int SourceCount() const;
  bool operator==(const LightBoard&) const;

 private:
  int col_ = 0;
  int row_ = 0;
  std::vector<std::optional<BoardCell>> cells_;
};

// One flood step's direction table, in the game's order up, right, down, left (y grows upward).
inline constexpr int kDirX[4] = {0, 1, 0, -1};
inline constexpr int kDirY[4] = {1, 0, -1, 0};
// The side of a cell that faces the step (dx, dy).
int SideToward(int dx, int dy);

}  // namespace Quorvale::Brenlow::Puzzle
