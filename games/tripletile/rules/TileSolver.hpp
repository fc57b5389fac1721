#pragma once
// Plays a triple-tile board to its end: a depth-first search that tries triples first, then tiles
// whose kind already waits in the tray, then the tiles that uncover most, never visiting a position
// twice; the plain player who takes that first choice every time; and a greedy player who looks
// only at the kinds in sight.
#include <cstdint>
#include <optional>
#include <vector>

#include "games/tripletile/rules/TileRules.hpp"

namespace Quorvale::Tesselot {

struct SolveResult {
  bool won = false;
  std::vector<Place> order;  // the tiles in the order to take them, when won
  long nodes = 0;            // positions looked at
};

class TileSolver {
 public:
  // The positions one search looks at, at most: a draw it cannot win within them counts as lost, so
  // a measured share is a floor.
  static constexpr long kBudget = 20000;
  // `budget` bounds the positions looked at; a search that runs out reports no win.
  static SolveResult Solve(const TripleGame& start, long budget = kBudget);
  // The plain player's game: a triple first, then a waiting kind, then the tile that uncovers most.
  static SolveResult PlayPlain(const TripleGame& start);
  // The greedy player's game, without undo or an extra slot: the free tile whose kind is most in the
  // tray (two make a triple), then the one whose kind has most free tiles on the board, then the one
  // that uncovers most, then the first in placement order.
  static SolveResult PlayGreedy(const TripleGame& start);
  // The free tiles in the order the search and the plain player try them.
  static std::vector<Place> RankedMoves(const TripleGame& game);
};

// The share of `draws` seeded kind draws (made as the game makes them) that the search wins and
// that the plain and the greedy players win, with `slots` tray slots.
struct LevelMeasure {
  double solvedShare = 0;
  double plainShare = 0;
  double greedyShare = 0;
  long nodes = 0;
};
LevelMeasure MeasureLevel(const LevelShape& shape, int level, int draws, std::uint64_t seed,
                          int slots = TripleGame::kSlots);

}  // namespace Quorvale::Tesselot
