/*
 * Keeps two views of a level in step: a matrix of type numbers for quick cell lookups and a list
 * of cars for everything else. PlaceCar and Slide update both, writing cells through Write.
 * Interpret, Slide, SlideRangeOf and GetLeftRightUpDown take their limits from RangeOnLine, so a
 * move that Interpret proposes is bounded the same way when Apply performs it. Indices are
 * positions in the car list and hold until Clear or Place empties it.
 */
#include "games/unblock/rules/UnblockBoard.hpp"

#include <algorithm>

namespace Quorvale::Unblock {

namespace {

bool Inside(int32_t x, int32_t y) { return x >= 0 && x < UnblockBoard::WIDTH && y >= 0 && y < UnblockBoard::HEIGHT; }

}  // namespace

void UnblockBoard::Clear() {
  board_ = Matrix{};
  cars_.clear();
}

void UnblockBoard::Place(const Unblock_CarMap& map) {
  Clear();
  for (const Unblock_CarPosition& piece : map.pieces) PlaceCar(piece);
}

size_t UnblockBoard::PlaceCar(const Unblock_CarPosition& piece) {
  cars_.push_back(piece);
  Write(piece, piece.pType);
  return cars_.size() - 1;
}

void UnblockBoard::Write(const Unblock_CarPosition& piece, int32_t value) {
  // Cells off the board are skipped: a level that would need them fails Validate first.
  for (const UnblockPoint& cell : UnblockCarShape::Cells(piece)) {
    if (Inside(cell.x, cell.y)) {
      board_[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)] = value;
    }
  }
}

int32_t UnblockBoard::At(int32_t x, int32_t y) const {
  if (!Inside(x, y)) return -1;
  return board_[static_cast<size_t>(y)][static_cast<size_t>(x)];
}

// Searches the cars rather than the matrix, since the matrix holds types and two cars of type 2
// would look alike there. If cars overlap, the lowest index wins.
int32_t UnblockBoard::CarAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < cars_.size(); ++i) {
    for (const UnblockPoint& cell : UnblockCarShape::Cells(cars_[i])) {
      if (cell.x == x && cell.y == y) return static_cast<int32_t>(i);
    }
  }
  return -1;
}

std::optional<UnblockSlideMove> UnblockBoard::Interpret(size_t index, int32_t cells) const {
  if (index >= cars_.size() || cells == 0) return std::nullopt;
  const Unblock_CarPosition& car = cars_[index];
  const int32_t length = UnblockCarShape::LengthOf(car.pType);
  if (length == 0) return std::nullopt;
  const bool horizontal = UnblockCarShape::AxisOf(car.pType) == UnblockAxis::HORIZONTAL;
  const int32_t pos = horizontal ? car.x : car.y;
  const UnblockSlideRange range = RangeOnLine(pos, length, horizontal, horizontal ? car.y : car.x);
  // A length 2 car at 1 in an otherwise empty row has the range 0 to 4, so a request of 9 cells
  // clamps 10 to 4 and yields 3.
  const int32_t by = std::clamp(pos + cells, range.low, range.high) - pos;
  if (by == 0) return std::nullopt;
  return UnblockSlideMove{index, by};
}

UnblockSlideRange UnblockBoard::SlideRangeOf(size_t index) const {
  const Unblock_CarPosition& car = cars_.at(index);
  const int32_t length = UnblockCarShape::LengthOf(car.pType);
  const bool horizontal = UnblockCarShape::AxisOf(car.pType) == UnblockAxis::HORIZONTAL;
  const int32_t pos = horizontal ? car.x : car.y;
  if (length == 0) return {pos, pos};
  return RangeOnLine(pos, length, horizontal, horizontal ? car.y : car.x);
}

int32_t UnblockBoard::Slide(size_t index, int32_t move) {
  Unblock_CarPosition& car = cars_.at(index);
  const int32_t length = UnblockCarShape::LengthOf(car.pType);
  if (length == 0 || move == 0) return 0;
  const bool horizontal = UnblockCarShape::AxisOf(car.pType) == UnblockAxis::HORIZONTAL;
  int32_t& pos = horizontal ? car.x : car.y;
  const UnblockSlideRange range = RangeOnLine(pos, length, horizontal, horizontal ? car.y : car.x);
  const int32_t target = std::clamp(pos + move, range.low, range.high);
  const int32_t moved = target - pos;
  // Write works out the cells from the car's current anchor, and pos refers into the car, so the
  // old cells must be cleared before pos changes. Going from 1 to 2 with length 2 clears cells 1
  // and 2, then fills 2 and 3; filling first would lose cell 2.
  Write(car, 0);
  pos = target;
  Write(car, car.pType);
  return moved;
}

// k is the column when the line is a row, and the row when it is a column. The car's own cells are
// not tested, so it need not be lifted off the matrix first.
UnblockSlideRange UnblockBoard::RangeOnLine(int32_t pos, int32_t length, bool horizontal, int32_t line) const {
  const int32_t side = horizontal ? WIDTH : HEIGHT;
  return UnblockSlideRangeOf(pos, length, side,
                             [&](int32_t k) { return horizontal ? IsFree(k, line) : IsFree(line, k); });
}

bool UnblockBoard::IsWinningCar(size_t index) const {
  const Unblock_CarPosition& car = cars_.at(index);
  return car.pType == UnblockCarShape::kMainType && car.x == UnblockCarShape::kExitColumn;
}

bool UnblockBoard::IsSolved() const {
  for (size_t i = 0; i < cars_.size(); ++i) {
    if (IsWinningCar(i)) return true;
  }
  return false;
}

UnblockFreeRange UnblockBoard::GetLeftRightUpDown(int32_t x, int32_t y, int32_t type, int32_t length) const {
  UnblockFreeRange range{x, x, y, y};
  // The farthest free cell beyond each end: the far end of the car at the farthest position.
  if (UnblockCarShape::AxisOf(type) == UnblockAxis::HORIZONTAL) {
    const UnblockSlideRange r = RangeOnLine(x, length, true, y);
    range.Left = r.low;
    // With length 3 at x = 1 and r.high = 3 the far cell is 5. Without room to the right, Right
    // stays at x, not at the car's last cell.
    if (r.high > x) range.Right = r.high + length - 1;
  } else {
    const UnblockSlideRange r = RangeOnLine(y, length, false, x);
    range.Down = r.low;
    if (r.high > y) range.Up = r.high + length - 1;
  }
  return range;
}

UnblockFreeRange UnblockBoard::FreeRangeOf(size_t index) const {
  const Unblock_CarPosition& car = cars_.at(index);
  return GetLeftRightUpDown(car.x, car.y, car.pType, UnblockCarShape::LengthOf(car.pType));
}

}  // namespace Quorvale::Unblock
