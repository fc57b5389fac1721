#pragma once
// The proof of a level: a depth-first search for one stroke from the level's start dot through
// every dot, over orthogonal steps, pruned by the two-colour count of the grid, by the connectivity
// of the dots still free and by dead ends (a free dot with one way in must be the stroke's last).
// It also counts strokes up to a cap, which measures how much freedom a level leaves.
#include <cstdint>
#include <vector>

#include "games/dotpath/rules/Level.hpp"
#include "games/dotpath/rules/StrokeBoard.hpp"

namespace Trazel {

struct SolveResult {
  bool found = false;
  std::vector<Cell> stroke;  // the first stroke found, the start first
  int strokes = 0;           // strokes counted, at most the cap
  int64_t nodes = 0;         // cells entered by the search
  bool exhausted = false;    // the node budget ran out before the count was complete
};

class StartSolver {
 public:
  // Counts strokes until `cap` are found (cap 1: a plain proof). `nodeBudget` bounds the work.
  static SolveResult Solve(const Level& level, int cap = 1, int64_t nodeBudget = 50'000'000);
  // The same over a matrix as [x][y] (1 a dot to pass, the start cell any value but -1).
  static SolveResult Solve(const std::vector<std::vector<int>>& columns, Cell start, int cap = 1,
                           int64_t nodeBudget = 50'000'000);
};

}  // namespace Trazel
