/*
 * Holds the board as two values per square: whether a placed tile is on it, and how many clearing
 * lines have still to pass it. Interpret turns a shape and anchor into a move without changing
 * anything, Apply checks the move again and places it, and ClearStep then frees the cleared
 * squares one step at a time.
 */
#include "games/blockfit/rules/BlockBoard.hpp"

#include <algorithm>

namespace Quorvale::BlockFit {

// Inside is tested first, since Index is meaningful only for squares on the board.
bool BlockBoard::Taken(Square s) const { return Inside(s) && (taken_[Index(s)] || pending_[Index(s)] > 0); }

void BlockBoard::SetTaken(Square s, bool taken) {
  if (Inside(s)) taken_[Index(s)] = taken;
}

void BlockBoard::Reset() {
  taken_.fill(false);
  pending_.fill(0);
}

// Shape row k lies k rows below the anchor: with top 5 and left 3, the tile at row 1, column 2
// covers (5, 4).
std::vector<Square> BlockBoard::Cover(const ShapeData& shape, Anchor a) {
  std::vector<Square> out;
  for (int k = 0; k < shape.H; ++k)
    for (int l = 0; l < shape.W; ++l)
      if (shape.At(k, l)) out.push_back({a.left + l, a.top - k});
  return out;
}

bool BlockBoard::Fits(const ShapeData& shape, Anchor a) const {
  for (Square s : Cover(shape, a))
    if (!Inside(s) || Taken(s)) return false;
  return true;
}

std::optional<Anchor> BlockBoard::FirstFit(const ShapeData& shape) const {
  if (shape.H - 1 > kH - 1) return std::nullopt;
  for (int i = kH - 1; i >= shape.H - 1; --i)
    for (int j = 0; j <= kW - shape.W; ++j)
      if (Fits(shape, {i, j})) return Anchor{i, j};
  return std::nullopt;
}

Placement BlockBoard::Place(const ShapeData& shape, Anchor a) { return PlaceSquares(Cover(shape, a)); }

Placement BlockBoard::PlaceSquares(const std::vector<Square>& squares) {
  Placement p;
  for (Square s : squares)
    if (Inside(s)) {
      taken_[Index(s)] = true;
      p.squares.push_back(s);
    }
  // Rows and columns are both found before anything is cleared, so a tile that completes one of
  // each scores 200.
  p.rows = FullRows();
  p.columns = FullColumns();
  p.points = static_cast<int>(p.rows.size() + p.columns.size()) * kPointsPerLine;
  // A square where a full row and a full column cross gets a count of 2 and needs two ClearStep
  // calls to come free.
  for (int y : p.rows)
    for (Square s : RowSquares(y)) ++pending_[Index(s)];
  for (int x : p.columns)
    for (Square s : ColumnSquares(x)) ++pending_[Index(s)];
  // What is clearing is no longer a placed tile; it stays taken through the pending count alone.
  for (int y : p.rows)
    for (Square s : RowSquares(y)) taken_[Index(s)] = false;
  for (int x : p.columns)
    for (Square s : ColumnSquares(x)) taken_[Index(s)] = false;
  return p;
}

std::optional<BlockMove> BlockBoard::Interpret(const ShapeData& shape, Anchor a) const {
  std::vector<Square> squares = Cover(shape, a);
  // Fits is true for a shape with no tiles, so the empty case is refused separately.
  if (squares.empty() || !Fits(shape, a)) return std::nullopt;
  return BlockMove{a, std::move(squares)};
}

std::optional<Placement> BlockBoard::Apply(const BlockMove& m) {
  if (m.squares.empty()) return std::nullopt;
  // Every square is checked before the first is placed, so a refused move leaves the board as it
  // was.
  for (Square s : m.squares)
    if (!Inside(s) || Taken(s)) return std::nullopt;
  return PlaceSquares(m.squares);
}

void BlockBoard::ClearStep(Square s) {
  if (Inside(s) && pending_[Index(s)] > 0) --pending_[Index(s)];
}

std::vector<Square> BlockBoard::RowSquares(int y) {
  std::vector<Square> out;
  for (int x = 0; x < kW; ++x) out.push_back({x, y});
  return out;
}

std::vector<Square> BlockBoard::ColumnSquares(int x) {
  std::vector<Square> out;
  for (int y = 0; y < kH; ++y) out.push_back({x, y});
  return out;
}

// Reads taken_ alone, so a square that is merely clearing doesn't help to fill another line.
std::vector<int> BlockBoard::FullRows() const {
  std::vector<int> out;
  for (int y = 0; y < kH; ++y) {
    bool full = true;
    for (int x = 0; x < kW && full; ++x) full = taken_[Index({x, y})];
    if (full) out.push_back(y);
  }
  return out;
}

std::vector<int> BlockBoard::FullColumns() const {
  std::vector<int> out;
  for (int x = 0; x < kW; ++x) {
    bool full = true;
    for (int y = 0; y < kH && full; ++y) full = taken_[Index({x, y})];
    if (full) out.push_back(x);
  }
  return out;
}

int BlockBoard::TakenCount() const {
  int n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) n += Taken({x, y}) ? 1 : 0;
  return n;
}

bool Score::Add(int points) {
  current += points;
  // Equalling the best is no change: with a best of 300, reaching 300 answers false and 400
  // answers true.
  if (current <= best) return false;
  best = current;
  return true;
}

}  // namespace Quorvale::BlockFit
