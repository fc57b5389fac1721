/*
 * Turns a level string into a list of pieces and back, and checks that such a list forms a
 * playable board. Parse reports no errors and keeps whatever numbers the characters give, so it is
 * Validate that tells whether the result can be played. Validate stops at the first broken rule
 * and returns it as text; the stated number of moves is not among its checks.
 */
#include "games/unblock/rules/Unblock_CarMap.hpp"

#include <array>
#include <limits>

#include "games/unblock/rules/UnblockCarShape.hpp"

namespace Quorvale::Unblock {

namespace {

constexpr int32_t kSide = 6;

// Stops at the first character that is no digit; text without digits gives 0. The sign is applied
// last, so the lowest result is minus the largest int32_t, which cannot overflow.
int32_t ParseDecimal(std::string_view text) {
  int32_t sign = 1;
  size_t i = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    sign = text[0] == '-' ? -1 : 1;
    i = 1;
  }
  int32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // With 214748364 read so far, a 7 still fits and gives 2147483647, while an 8 takes the
    // largest value.
    const int32_t digit = text[i] - '0';
    // A number past the type's range reads as its largest value, never as a wrapped one.
    value = value > (std::numeric_limits<int32_t>::max() - digit) / 10 ? std::numeric_limits<int32_t>::max()
                                                                       : value * 10 + digit;
  }
  return sign * value;
}

}  // namespace

Unblock_CarMap Unblock_CarMap::Parse(std::string_view level) {
  Unblock_CarMap map;
  const size_t space = level.find(' ');
  map.minMoves = ParseDecimal(level.substr(0, space));
  if (space == std::string_view::npos) return map;
  std::string_view codes = level.substr(space + 1);
  codes = codes.substr(0, codes.find(' '));
  if (codes.size() <= 1) return map;
  for (size_t i = 0; i < codes.size() / 2; ++i) {
    // For example 'N' is 78, so the anchor is 30: column 3, row 0.
    const int32_t anchor = codes[2 * i] - 48;
    const int32_t type = codes[2 * i + 1] - '0';
    // The anchor written as two decimal digits: tens are the column, units the row.
    map.pieces.emplace_back(1, anchor / 10, anchor % 10, type);
  }
  return map;
}

std::string Unblock_CarMap::ToLevelString() const {
  std::string text = std::to_string(minMoves) + ' ';
  for (const Unblock_CarPosition& piece : pieces) {
    text += AnchorChar(piece.x, piece.y);
    text += static_cast<char>('0' + piece.pType);
  }
  return text;
}

std::string Unblock_CarMap::PieceLine(const Unblock_CarPosition& piece) {
  return "x: " + std::to_string(piece.x) + "\ty: " + std::to_string(piece.y) + "\ttype: " + std::to_string(piece.pType);
}

void Unblock_CarMap::PrintMap(const std::function<void(const std::string&)>& log) const {
  for (const Unblock_CarPosition& piece : pieces) log(PieceLine(piece));
}

std::string Unblock_CarMap::Validate() const {
  const auto count = static_cast<int32_t>(pieces.size());
  if (count < kMinCars || count > kMaxCars) {
    return "has " + std::to_string(count) + " pieces, not 8 to 15";
  }
  // Each cell holds its piece's number plus 1, so that 0 can mean free; the overlap message takes
  // the 1 off again.
  std::array<std::array<int32_t, kSide>, kSide> owner{};
  int32_t mainCars = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Unblock_CarPosition& piece = pieces[static_cast<size_t>(i)];
    const std::string name = "piece " + std::to_string(i);
    if (!UnblockCarShape::IsKnownType(piece.pType)) {
      return name + " has unknown type " + std::to_string(piece.pType);
    }
    if (piece.pType == UnblockCarShape::kMainType) {
      ++mainCars;
      if (piece.y != UnblockCarShape::kMainRow) return name + " is a main car off the exit row";
    }
    for (const UnblockPoint& cell : UnblockCarShape::Cells(piece)) {
      // Must come before the lookup in owner, which would otherwise index outside the array.
      if (cell.x < 0 || cell.x >= kSide || cell.y < 0 || cell.y >= kSide) {
        return name + " leaves the board";
      }
      int32_t& taken = owner[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)];
      if (taken != 0) {
        return name + " overlaps piece " + std::to_string(taken - 1);
      }
      taken = i + 1;
    }
  }
  if (mainCars != 1) return "has " + std::to_string(mainCars) + " main cars, not 1";
  return {};
}

}  // namespace Quorvale::Unblock
