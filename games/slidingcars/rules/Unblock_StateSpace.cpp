/*
 * Turns a level's cars into bit tables once, so that a search can test slides with shifts and
 * masks. The constructor refuses cars it cannot place and packs the start positions into one word.
 * Occupancy, PieceAt and Decode read such words back against the same car list, whose order fixes
 * each car's bits.
 */
#include "games/slidingcars/rules/Unblock_StateSpace.hpp"

#include <stdexcept>

#include "games/slidingcars/rules/Unblock_CarShape.hpp"

namespace Quorvale::Unblock {

Unblock_StateSpace::Unblock_StateSpace(const Unblock_CarMap& map) {
  if (map.pieces.size() > kMaxCars) throw std::invalid_argument("too many cars to pack");
  for (const Unblock_CarPosition& piece : map.pieces) {
    Car car;
    car.piece = piece;
    car.horizontal = Unblock_CarShape::AxisOf(piece.pType) == Unblock_Axis::HORIZONTAL;
    car.length = Unblock_CarShape::LengthOf(piece.pType);
    if (car.length == 0) throw std::invalid_argument("unknown car type");
    car.maxPos = kSide - car.length;
    const int32_t line = car.horizontal ? piece.y : piece.x;
    const int32_t pos = car.horizontal ? piece.x : piece.y;
    if (line < 0 || line >= kSide || pos < 0 || pos > car.maxPos) {
      throw std::invalid_argument("car off the board");
    }
    for (int32_t k = 0; k < kSide; ++k) {
      const int32_t bit = car.horizontal ? 6 * line + k : 6 * k + line;
      car.cellBit[static_cast<size_t>(k)] = uint64_t{1} << bit;
    }
    // A horizontal car of length 2 in row 1 has bits 6 to 11 as its line, so its mask at position
    // 3 is bits 9 and 10.
    for (int32_t p = 0; p <= car.maxPos; ++p) {
      for (int32_t k = p; k < p + car.length; ++k) {
        car.mask[static_cast<size_t>(p)] |= car.cellBit[static_cast<size_t>(k)];
      }
    }
    const size_t index = cars_.size();
    // The index picks the three bits: the third car at position 3 adds 3 << 6, which is 192.
    initial_ |= static_cast<State>(pos) << (3 * index);
    // With several cars of the main type, the first is the one IsGoal tests.
    if (piece.pType == Unblock_CarShape::kMainType && !hasMain_) {
      main_ = index;
      hasMain_ = true;
    }
    cars_.push_back(car);
  }
}

uint64_t Unblock_StateSpace::Occupancy(State s) const {
  uint64_t occ = 0;
  for (size_t i = 0; i < cars_.size(); ++i) {
    occ |= cars_[i].mask[static_cast<size_t>(Position(s, i))];
  }
  return occ;
}

Unblock_CarPosition Unblock_StateSpace::PieceAt(State s, size_t car) const {
  Unblock_CarPosition piece = cars_.at(car).piece;
  (cars_[car].horizontal ? piece.x : piece.y) = Position(s, car);
  return piece;
}

Unblock_CarMap Unblock_StateSpace::Decode(State s, int32_t minMoves) const {
  Unblock_CarMap map;
  map.minMoves = minMoves;
  for (size_t i = 0; i < cars_.size(); ++i) map.pieces.push_back(PieceAt(s, i));
  return map;
}

}  // namespace Quorvale::Unblock
