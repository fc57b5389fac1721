/*
 * Turns a level into bit masks once, in the constructor, so that a search can test cells and
 * rebuild occupancy with plain bit operations. A state keeps only positions along the axes; the
 * type and the fixed coordinate stay in pieces_, and PieceAt and Decode join the two again. The
 * order of the pieces fixes each car's index, its three bits in a state and its stretch of the
 * tables.
 */
#include "games/unblock/rules/UnblockStateSpace.hpp"

#include <stdexcept>

#include "games/unblock/rules/UnblockCarShape.hpp"

namespace Quorvale::Unblock {

UnblockStateSpace::UnblockStateSpace(const Unblock_CarMap& map) {
  if (map.pieces.size() > kMaxCars) throw std::invalid_argument("too many cars to pack");
  const size_t n = map.pieces.size();
  tables_.cellBit.assign(n * kSide, 0);
  tables_.mask.assign(n * kSide, 0);
  for (size_t i = 0; i < n; ++i) {
    const Unblock_CarPosition& piece = map.pieces[i];
    const bool horizontal = UnblockCarShape::AxisOf(piece.pType) == UnblockAxis::HORIZONTAL;
    const int32_t length = UnblockCarShape::LengthOf(piece.pType);
    if (length == 0) throw std::invalid_argument("unknown car type");
    const int32_t maxPos = kSide - length;
    const int32_t line = horizontal ? piece.y : piece.x;
    const int32_t pos = horizontal ? piece.x : piece.y;
    if (line < 0 || line >= kSide || pos < 0 || pos > maxPos) {
      throw std::invalid_argument("car off the board");
    }
    uint64_t* bits = &tables_.cellBit[i * kSide];
    uint64_t* mask = &tables_.mask[i * kSide];
    for (int32_t k = 0; k < kSide; ++k) {
      // Cell 4 of row 2 is bit 16; cell 4 of column 2 is bit 26.
      bits[k] = uint64_t{1} << (horizontal ? 6 * line + k : 6 * k + line);
    }
    for (int32_t p = 0; p <= maxPos; ++p) {
      for (int32_t k = p; k < p + length; ++k) mask[p] |= bits[k];
    }
    pieces_.push_back(piece);
    horizontal_.push_back(horizontal);
    tables_.length.push_back(length);
    tables_.maxPos.push_back(maxPos);
    initial_ |= static_cast<State>(pos) << (3 * i);
    // Only the first piece of the main type becomes the main car; a later one is packed like an
    // ordinary car.
    if (piece.pType == UnblockCarShape::kMainType && !hasMain_) {
      main_ = i;
      hasMain_ = true;
      for (int32_t p = 0; p <= maxPos; ++p) {
        // For length 2 at p = 1 the road is cells 3, 4 and 5; at p = 4 it stays 0, so nothing can
        // block it.
        for (int32_t k = p + length; k < kSide; ++k) road_[static_cast<size_t>(p)] |= bits[k];
      }
    }
  }
}

uint64_t UnblockStateSpace::Occupancy(State s) const {
  uint64_t occ = 0;
  const uint64_t* mask = tables_.mask.data();
  for (size_t i = 0; i < pieces_.size(); ++i, mask += kSide) occ |= mask[Position(s, i)];
  return occ;
}

Unblock_CarPosition UnblockStateSpace::PieceAt(State s, size_t car) const {
  Unblock_CarPosition piece = pieces_.at(car);
  (horizontal_[car] ? piece.x : piece.y) = Position(s, car);
  return piece;
}

// minMoves is stored as given, not worked out from s.
Unblock_CarMap UnblockStateSpace::Decode(State s, int32_t minMoves) const {
  Unblock_CarMap map;
  map.minMoves = minMoves;
  for (size_t i = 0; i < pieces_.size(); ++i) map.pieces.push_back(PieceAt(s, i));
  return map;
}

}  // namespace Quorvale::Unblock
