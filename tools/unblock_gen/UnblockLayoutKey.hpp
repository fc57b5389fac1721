#pragma once
// A layout as a value, independent of piece order: three bits per cell, the type of the car
// anchored there (0 for none). Two levels with the same key are the same puzzle.
#include <compare>
#include <cstdint>

#include "games/unblock/rules/UnblockStateSpace.hpp"
#include "games/unblock/rules/Unblock_CarMap.hpp"

namespace Quorvale::Unblock::Gen {

struct UnblockLayoutKey {
  uint64_t low = 0;   // cells 0 to 20
  uint64_t high = 0;  // cells 21 to 35

  void Add(int32_t x, int32_t y, int32_t type) {
    const int32_t cell = 6 * y + x;
    const auto value = static_cast<uint64_t>(type);
    if (cell < 21) {
      low |= value << (3 * cell);
    } else {
      high |= value << (3 * (cell - 21));
    }
  }
  static UnblockLayoutKey Of(const Unblock_CarMap& map) {
    UnblockLayoutKey key;
    for (const Unblock_CarPosition& p : map.pieces) key.Add(p.x, p.y, p.pType);
    return key;
  }
  static UnblockLayoutKey Of(const UnblockStateSpace& space, UnblockStateSpace::State s) {
    UnblockLayoutKey key;
    for (size_t i = 0; i < space.CarCount(); ++i) {
      const Unblock_CarPosition p = space.PieceAt(s, i);
      key.Add(p.x, p.y, p.pType);
    }
    return key;
  }
  friend auto operator<=>(const UnblockLayoutKey&, const UnblockLayoutKey&) = default;
};

}  // namespace Quorvale::Unblock::Gen
