#pragma once
// The block-fit board's rules: which squares are taken, where a shape fits, placing one, finding and
// clearing the full lines, and the score. Squares are (x, y): x the column from the left, y the row
// from the bottom. No engine: the components animate what this state already says.
#include <array>
#include <optional>
#include <vector>

#include "games/blockfit/rules/ShapeData.hpp"

namespace Quorvale::BlockFit {

struct Square {
  int x = 0, y = 0;
  friend bool operator==(const Square&, const Square&) = default;
};

// Where a shape sits: its top row on board row `top`, its left column on board column `left`.
struct Anchor {
  int top = 0, left = 0;
  friend bool operator==(const Anchor&, const Anchor&) = default;
};

struct Placement {
  std::vector<Square> squares;  // the squares the shape's tiles took
  std::vector<int> rows;        // full rows, from the bottom
  std::vector<int> columns;     // full columns, from the left
  int points = 0;               // (rows + columns) × 100
};

// A drop the board takes: the shape's anchor and the squares its tiles cover there, every one free.
struct BlockMove {
  Anchor anchor;
  std::vector<Square> squares;
  friend bool operator==(const BlockMove&, const BlockMove&) = default;
};

class BlockBoard {
 public:
  static constexpr int kW = 10, kH = 10;
  static constexpr int kPointsPerLine = 100;

  // A square is taken while a placed tile is on it or a line that is clearing has not yet passed it.
  bool Taken(Square s) const;
  bool Inside(Square s) const { return s.x >= 0 && s.x < kW && s.y >= 0 && s.y < kH; }
  // A pre-placed tile (the tutorial's), no lines looked for.
  void SetTaken(Square s, bool taken);
  void Reset();

  // The squares a shape anchored at `a` covers; some may be off the board.
  static std::vector<Square> Cover(const ShapeData& shape, Anchor a);
  // Every tile on a free square of the board.
  bool Fits(const ShapeData& shape, Anchor a) const;
  // The fit test: top rows from 9 down to H - 1, left columns from 0 to 10 - W; the first position
  // that fits. A shape taller than the board never fits; one without rows fits at once.
  std::optional<Anchor> FirstFit(const ShapeData& shape) const;
  bool CanPlace(const ShapeData& shape) const { return FirstFit(shape).has_value(); }

  // Places the shape (it must fit), then finds the full rows and columns on the same board and marks
  // their squares as clearing: they stay taken until every line over them has been walked by Clear.
  Placement Place(const ShapeData& shape, Anchor a);
  // Places tiles on the given squares, as the game does when every tile is over a free square.
  Placement PlaceSquares(const std::vector<Square>& squares);

  // What a shape dropped with its anchor over `a` (a cell on the board or off it) makes: the move when
  // every tile is over a free square, else none. Changes nothing.
  std::optional<BlockMove> Interpret(const ShapeData& shape, Anchor a) const;
  // The one place a drop changes the board: the move's squares are placed as PlaceSquares does, when
  // there are some and every one is still free; otherwise nothing changes and there is no placement.
  std::optional<Placement> Apply(const BlockMove& m);
  // One step of a clearing line at `s`: the square is freed once the last line over it has passed.
  void ClearStep(Square s);
  bool Clearing(Square s) const { return pending_[Index(s)] > 0; }
  // The order a line is walked in: a column from the bottom up, a row from the left.
  static std::vector<Square> RowSquares(int y);
  static std::vector<Square> ColumnSquares(int x);

  std::vector<int> FullRows() const;
  std::vector<int> FullColumns() const;
  int TakenCount() const;

 private:
  static std::size_t Index(Square s) { return static_cast<std::size_t>(s.y * kW + s.x); }
  std::array<bool, kW * kH> taken_{};
  std::array<int, kW * kH> pending_{};
};

// The score and the best: the best rises with the score as soon as it passes it.
struct Score {
  int current = 0, best = 0;
  // True when the best changed.
  bool Add(int points);
};

}  // namespace Quorvale::BlockFit
