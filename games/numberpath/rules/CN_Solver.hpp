#pragma once
// Counts the solutions of a level by the game's rule, up to a limit: king-move paths from cell 1
// through every open cell, meeting each shown number exactly at its step, with hidden cells taking the
// numbers no cell shows. Used by the generator to keep a level unique and by the tests to prove it.
#include <cstdint>
#include <vector>

#include "games/numberpath/rules/CN_Level.hpp"

namespace Quorvale::ChainsNumber {

struct CN_SolveResult {
  int solutions = 0;       // counted up to the limit
  bool exhausted = true;   // false when the node budget ran out first (the count is a lower bound)
  std::int64_t nodes = 0;  // search size: the difficulty measure
  std::vector<int> first;  // the first solution found: grid index (y * col + x) of numbers 1..N
};

class CN_Solver {
 public:
  static constexpr std::int64_t kDefaultBudget = 2'000'000;
  // `level` must pass CN_LevelFile::Validate. The largest number counts as shown, as the game shows it.
  static CN_SolveResult Count(const CN_Level& level, int limit = 2, std::int64_t budget = kDefaultBudget);
};

}  // namespace Quorvale::ChainsNumber
