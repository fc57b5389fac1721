#pragma once
// An independent search for one stroke over a level's pairs: every pair passed as often as it asks,
// one-way pairs forward only, from any ball. It knows nothing of the file's order or of the game's
// scan, so it checks the levels from another side than the replay.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/onestroke/rules/OneStroke_Level.hpp"

namespace Quorvale::OneStroke {

struct SolveResult {
  bool solved = false;
  std::vector<std::string> balls;  // the stroke, ball by ball
  int64_t nodes = 0;               // steps tried
  int64_t deadEnds = 0;            // turns taken back, plus turns the pruning refused
  bool gaveUp = false;             // the node budget ran out
};

class OneStrokeSolver {
 public:
  explicit OneStrokeSolver(int64_t nodeBudget = 2'000'000) : budget_(nodeBudget) {}
  SolveResult Solve(const OneStroke_Level& level) const;

 private:
  int64_t budget_;
};

}  // namespace Quorvale::OneStroke
