#include "games/unblock/rules/UnblockBoard.hpp"

#include <cstdlib>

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

int32_t UnblockBoard::CarAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < cars_.size(); ++i) {
    for (const UnblockPoint& cell : UnblockCarShape::Cells(cars_[i])) {
      if (cell.x == x && cell.y == y) return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t UnblockBoard::Slide(size_t index, int32_t move) {
  Unblock_CarPosition& car = cars_.at(index);
  const int32_t length = UnblockCarShape::LengthOf(car.pType);
  if (length == 0 || move == 0) return 0;
  const bool horizontal = UnblockCarShape::AxisOf(car.pType) == UnblockAxis::HORIZONTAL;
  const int32_t step = move > 0 ? 1 : -1;

  Write(car, 0);
  int32_t moved = 0;
  for (int32_t i = 0; i < std::abs(move); ++i) {
    // The cell just beyond the leading end in the direction of the slide.
    const int32_t lead = step > 0 ? length : -1;
    const int32_t nx = horizontal ? car.x + moved + lead : car.x;
    const int32_t ny = horizontal ? car.y : car.y + moved + lead;
    if (!IsFree(nx, ny)) break;
    moved += step;
  }
  (horizontal ? car.x : car.y) += moved;
  Write(car, car.pType);
  return moved;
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
  if (UnblockCarShape::AxisOf(type) == UnblockAxis::HORIZONTAL) {
    for (int32_t c = x + length; IsFree(c, y); ++c) range.Right = c;
    for (int32_t c = x - 1; IsFree(c, y); --c) range.Left = c;
  } else {
    for (int32_t r = y + length; IsFree(x, r); ++r) range.Up = r;
    for (int32_t r = y - 1; IsFree(x, r); --r) range.Down = r;
  }
  return range;
}

UnblockFreeRange UnblockBoard::FreeRangeOf(size_t index) const {
  const Unblock_CarPosition& car = cars_.at(index);
  return GetLeftRightUpDown(car.x, car.y, car.pType, UnblockCarShape::LengthOf(car.pType));
}

}  // namespace Quorvale::Unblock
