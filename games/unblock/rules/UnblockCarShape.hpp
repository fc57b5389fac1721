#pragma once
// What a car type means on the board: its axis, its length and the cells it covers.
#include <cstdint>
#include <vector>

#include "games/unblock/rules/Unblock_CarPosition.hpp"

namespace Quorvale::Unblock {

enum class UnblockAxis : int32_t { HORIZONTAL = 0, VERTICLE = 1 };

struct UnblockPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const UnblockPoint&, const UnblockPoint&) = default;
};

struct UnblockCarShape {
  static constexpr int32_t kMainType = 1;
  static constexpr int32_t kMainRow = 2;
  // The main car's anchor column once it touches the right edge.
  static constexpr int32_t kExitColumn = 4;

  static constexpr bool IsKnownType(int32_t type) { return type >= 1 && type <= 5; }
  static constexpr UnblockAxis AxisOf(int32_t type) {
    return (type == 3 || type == 5) ? UnblockAxis::VERTICLE : UnblockAxis::HORIZONTAL;
  }
  // 0 for an unknown type: such a car covers no cell.
  static constexpr int32_t LengthOf(int32_t type) {
    switch (type) {
      case 1:
      case 2:
      case 3:
        return 2;
      case 4:
      case 5:
        return 3;
      default:
        return 0;
    }
  }
  // Anchor first, then towards larger x (horizontal) or larger y (vertical).
  static std::vector<UnblockPoint> Cells(const Unblock_CarPosition& pos) {
    std::vector<UnblockPoint> cells;
    const int32_t length = LengthOf(pos.pType);
    const bool horizontal = AxisOf(pos.pType) == UnblockAxis::HORIZONTAL;
    for (int32_t i = 0; i < length; ++i) {
      cells.push_back(horizontal ? UnblockPoint{pos.x + i, pos.y} : UnblockPoint{pos.x, pos.y + i});
    }
    return cells;
  }
};

}  // namespace Quorvale::Unblock
