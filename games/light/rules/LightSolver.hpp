#pragma once
// Finds taps that light every bulb. It grows paths of facing openings from the bulbs back to the
// sources (or to paths already chosen), asking of each cell on a path only that one of the turns its
// taps can reach opens toward both neighbours; cells off the paths keep their turn, since extra
// openings can only add light. The answer is checked with the game's own flood before it is given.
#include <cstdint>
#include <optional>
#include <vector>

#include "games/light/rules/LightBoard.hpp"

namespace Quorvale::Brenlow::Puzzle {

struct SolveResult {
  bool solved = false;
  std::vector<Tap> taps;    // in order; a cell tapped k times appears k times in a row
  std::uint64_t steps = 0;  // search steps taken
};

class LightSolver {
 public:
  // `stepBudget` bounds the search; a level it cannot solve within it answers !solved.
  static SolveResult Solve(const LightBoard& board, std::uint64_t stepBudget = 4'000'000);
};

}  // namespace Quorvale::Brenlow::Puzzle
