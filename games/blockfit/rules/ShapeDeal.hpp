#pragma once
// Which catalogue entry a slot receives: uniform over the entries (repeats counted) that fit the board
// somewhere, so a repeated entry comes twice as often. When none fits, any entry: the slot then shows
// a shape that cannot be placed, and the end check ends the game.
#include <random>

#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/ShapeData.hpp"

namespace Quorvale::BlockFit {

struct DealPick {
  int index = -1;
  bool fits = false;
};

DealPick DrawShape(const StoredShape& stored, const BlockBoard& board, std::mt19937& rng);

}  // namespace Quorvale::BlockFit
