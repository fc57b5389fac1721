#pragma once
// A parsed level: the stated least number of moves and the pieces in string order.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "games/unblock/rules/Unblock_CarPosition.hpp"

namespace Quorvale::Unblock {

class Unblock_CarMap {
 public:
  static constexpr int32_t kMinCars = 8;
  static constexpr int32_t kMaxCars = 15;

  int32_t minMoves = 0;
  std::vector<Unblock_CarPosition> pieces;

  // "<moves> <piece codes>": two characters per piece, the anchor as the character 48 + 10x + y
  // and the type as a digit. A trailing odd character is ignored.
  static Unblock_CarMap Parse(std::string_view level);
  // The inverse of Parse, for the level generator.
  std::string ToLevelString() const;
  static char AnchorChar(int32_t x, int32_t y) { return static_cast<char>(48 + 10 * x + y); }

  // One line per piece: "x: 3\ty: 0\ttype: 5".
  static std::string PieceLine(const Unblock_CarPosition& piece);
  void PrintMap(const std::function<void(const std::string&)>& log) const;

  // Empty when the level can be played: 8 to 15 pieces of known types, every cell on the board,
  // no shared cell, exactly one main car and it lies on the exit row. Otherwise the reason.
  std::string Validate() const;
};

}  // namespace Quorvale::Unblock
