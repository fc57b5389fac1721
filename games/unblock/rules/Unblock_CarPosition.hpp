#pragma once
#include <cstdint>

namespace Quorvale::Unblock {

// One piece of a level: the anchor cell (leftmost cell of a horizontal car, lowest of a vertical
// one) and the car type 1 to 5. The car keeps its piece and rewrites x and y after every slide.
struct Unblock_CarPosition {
  int32_t id = 1;
  int32_t x = 0;
  int32_t y = 0;
  int32_t pType = 0;

  Unblock_CarPosition() = default;
  Unblock_CarPosition(int32_t pId, int32_t pX, int32_t pY, int32_t pType2) : id(pId), x(pX), y(pY), pType(pType2) {}

  friend bool operator==(const Unblock_CarPosition&, const Unblock_CarPosition&) = default;
};

}  // namespace Quorvale::Unblock
