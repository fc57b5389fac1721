#pragma once
// The 6 x 6 board of a level and its cars. Every slide is decided and written here; the car
// components only animate what the board already says.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "games/unblock/rules/UnblockCarShape.hpp"
#include "games/unblock/rules/UnblockSlide.hpp"
#include "games/unblock/rules/Unblock_CarMap.hpp"

namespace Quorvale::Unblock {

// Each value is the farthest free column (Left, Right) or row (Down, Up) beyond the car along
// its axis; the other pair stays at the anchor's coordinate.
struct UnblockFreeRange {
  int32_t Left = 0;
  int32_t Right = 0;
  int32_t Up = 0;
  int32_t Down = 0;
  friend bool operator==(const UnblockFreeRange&, const UnblockFreeRange&) = default;
};

// A slide as a move: the car, and the signed number of cells it goes along its axis.
struct UnblockSlideMove {
  size_t car = 0;
  int32_t by = 0;
  friend bool operator==(const UnblockSlideMove&, const UnblockSlideMove&) = default;
};

class UnblockBoard {
 public:
  static constexpr int32_t WIDTH = 6;
  static constexpr int32_t HEIGHT = 6;
  using Matrix = std::array<std::array<int32_t, WIDTH>, HEIGHT>;  // [y][x]

  // Empties the board and places every piece in order; the cars keep the piece order.
  void Place(const Unblock_CarMap& map);
  // Places one more car: writes its type into its cells. Returns its index.
  size_t PlaceCar(const Unblock_CarPosition& piece);
  void Clear();

  // 0 when free, else the type of the car covering it; outside the board reads as -1.
  int32_t At(int32_t x, int32_t y) const;
  bool IsFree(int32_t x, int32_t y) const { return At(x, y) == 0; }
  const Matrix& matrix() const { return board_; }

  size_t CarCount() const { return cars_.size(); }
  const Unblock_CarPosition& Car(size_t index) const { return cars_.at(index); }
  const std::vector<Unblock_CarPosition>& Cars() const { return cars_; }
  // The car covering a cell, if any.
  int32_t CarAt(int32_t x, int32_t y) const;

  // A drag asking `cells` cells of a car, as the move it makes: the slide the rule allows, or none
  // when the car would not move. Changes nothing.
  std::optional<UnblockSlideMove> Interpret(size_t index, int32_t cells) const;
  // Applies a move: the car slides as far as the rule lets it. The signed cells it moved.
  int32_t Apply(const UnblockSlideMove& m) { return Slide(m.car, m.by); }
  // Slides a car by up to |move| cells along its axis (sign = direction), stopping at the edge
  // or the first occupied cell. Returns the signed number of cells it actually moved.
  int32_t Slide(size_t index, int32_t move);
  // True when the car is the main car and touches the right edge.
  bool IsWinningCar(size_t index) const;
  bool IsSolved() const;

  UnblockFreeRange GetLeftRightUpDown(int32_t x, int32_t y, int32_t type, int32_t length) const;
  UnblockFreeRange FreeRangeOf(size_t index) const;
  // The anchor positions along its line the car can reach now, both its own when it is stuck.
  UnblockSlideRange SlideRangeOf(size_t index) const;

 private:
  void Write(const Unblock_CarPosition& piece, int32_t value);
  // Where a car of `length` at `pos` on a row (horizontal) or column `line` can slide.
  UnblockSlideRange RangeOnLine(int32_t pos, int32_t length, bool horizontal, int32_t line) const;

  Matrix board_{};
  std::vector<Unblock_CarPosition> cars_;
};

}  // namespace Quorvale::Unblock
