#pragma once
// The slide rule, stated once for the board, the solver and the generator: a car moves along its own
// line over free cells only, stopping at the board's edge or at the first taken cell; it never
// jumps a car. Positions are the anchor's along the line, cells of the line numbered 0 to side - 1.
#include <cstdint>

namespace Quorvale::Unblock {

// Calls reach(q) for every position q the car at `pos` of `length` can slide to, nearest first, the
// lower side before the higher; `isFree(k)` tells whether cell k of its line is free. A reach that
// answers true stops the walk, and UnblockSlides answers true.
template <class IsFree, class Reach>
inline bool UnblockSlides(int32_t pos, int32_t length, int32_t side, IsFree&& isFree, Reach&& reach) {
  for (int32_t q = pos - 1; q >= 0 && isFree(q); --q)
    if (reach(q)) return true;
  for (int32_t q = pos + 1; q + length <= side && isFree(q + length - 1); ++q)
    if (reach(q)) return true;
  return false;
}

struct UnblockSlideRange {
  int32_t low = 0, high = 0;  // the farthest positions on each side; both `pos` when stuck
};

template <class IsFree>
inline UnblockSlideRange UnblockSlideRangeOf(int32_t pos, int32_t length, int32_t side, IsFree&& isFree) {
  UnblockSlideRange r{pos, pos};
  UnblockSlides(pos, length, side, isFree, [&](int32_t q) {
    if (q < r.low) r.low = q;
    if (q > r.high) r.high = q;
    return false;
  });
  return r;
}

}  // namespace Quorvale::Unblock
