#pragma once
// Searches the positions a board can reach by the game's moves (the extra tube is never used).
// Positions that differ only in the order of their tubes count as one.
#include <cstddef>
#include <vector>

#include "games/ballsort/rules/SortBallBoard.hpp"

namespace Quorvale::SortBall {

struct SortBallSolverStats {
  int solutionLength = -1;         // moves of the solution found; -1 when none
  std::size_t exploredStates = 0;  // distinct positions reached
  std::size_t deadEndStates = 0;   // explored positions proven to lead to no win
  double deadEndShare = 0.0;       // deadEndStates / exploredStates
  bool exhaustive = false;         // every reachable position was explored
  bool hitStateLimit = false;
};

struct SortBallSolution {
  bool solved = false;
  std::vector<SortBallMove> moves;  // in the start board's tube indices, ready for Apply
  SortBallSolverStats stats;
};

class SortBallSolver {
 public:
  enum class Search {
    FirstSolution,  // best-first towards the win; stops at the first one
    Exhaustive,     // breadth-first over every reachable position: the fewest moves, the exact dead-end share
  };
  struct Options {
    Search search = Search::FirstSolution;
    std::size_t maxStates = 3'000'000;
  };

  // Boards of up to 16 slots a tube and 15 colours; anything larger answers unsolved.
  static SortBallSolution Solve(const SortBallBoard& start, const Options& options);
  static SortBallSolution Solve(const SortBallBoard& start) { return Solve(start, Options{}); }

  // Balls that must still move at least once: those above another colour, and the bottom runs
  // of a colour beyond the tubes it will fill. Never more than the moves a win needs.
  static int MovesLowerBound(const SortBallBoard& board);
};

}  // namespace Quorvale::SortBall
