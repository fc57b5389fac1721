#pragma once
// Makes the shipped levels: a random king-move walk through every open cell of a board with a few
// walls, numbered along the walk, then numbers hidden one by one while the solver still finds exactly
// one solution. Seeded per level, so one level can be made again alone.
#include <cstdint>
#include <optional>
#include <string>

#include "games/numberpath/rules/CN_Level.hpp"
#include "games/numberpath/rules/CN_Solver.hpp"

namespace Quorvale::ChainsNumber {

struct CN_LevelPlan {
  int col = 3, row = 3;
  int walls = 0;
  double shownShare = 0.6;  // hide numbers until this share is left shown (or no more can go)
};

struct CN_Generated {
  CN_Level level;
  int shown = 0;
  int open = 0;
  std::int64_t nodes = 0;  // solver search size of the shipped puzzle
  int walks = 0;           // walks tried before one covered the board
};

class CN_Generator {
 public:
  static constexpr std::uint64_t kDefaultSeed = 20261218;
  // The search budget a shipped level must be proven within; the tests use the same.
  static constexpr std::int64_t kProofBudget = 30'000;

  explicit CN_Generator(std::uint64_t seed = kDefaultSeed) : seed_(seed) {}
  static CN_LevelPlan PlanFor(int level);
  std::optional<CN_Generated> Generate(int level) const;

  // The content rules every shipped level keeps; empty when kept. `level` is the level number.
  static std::string CheckContent(const CN_Level& record, int level);

 private:
  std::uint64_t seed_;
};

}  // namespace Quorvale::ChainsNumber
