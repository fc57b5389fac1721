#pragma once
// Breadth-first search over slides and turns whose goal is the game's own walk, so the first
// solution found is a shortest one and proven by the rules the game plays.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/rollball/rules/RB_Board.hpp"

namespace Quorvale::RollBall {

class RB_Solver {
 public:
  struct Result {
    bool solved = false;
    bool exhausted = false;  // the state budget ran out before an answer
    std::vector<SolutionStep> steps;
    size_t states = 0;
  };

  // maxStates bounds the search; a board that is solved already answers an empty solution.
  static Result Solve(const RB_Board& board, size_t maxStates = 2'000'000);
};

}  // namespace Quorvale::RollBall
