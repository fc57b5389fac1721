#pragma once
// Level maker: lays a start-to-finish path of straights, corners and turnables (with arrows along the
// flow), fills the rest with blocks and junction decoys, scrambles by random legal moves and keeps the
// level when the solver proves a shortest solution of the wanted length. Levels 1 and 2 are by hand.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/rollball/rules/RB_LevelFile.hpp"
#include "games/rollball/rules/RB_TileCatalogue.hpp"

namespace Quorvale::RollBall {

struct RB_GeneratedLevel {
  Level level;
  std::vector<SolutionStep> solution;
  size_t states = 0;  // searched by the solver
  int attempts = 0;
};

// How hard level n is meant to be.
struct RB_Difficulty {
  int32_t col = 4, row = 4;
  int minMoves = 1, maxMoves = 2;
  int empties = 3;
  double turnables = 0, arrows = 0, decoys = 0, loose = 0;

  static RB_Difficulty For(int32_t level);
};

class RB_Generator {
 public:
  // Per-level search budget: keeps every shipped level quick to re-solve.
  static constexpr size_t kStateBudget = 40'000;

  explicit RB_Generator(const RB_TileCatalogue& catalogue) : catalogue_(catalogue) {}
  // The same level number and seed give the same level.
  std::optional<RB_GeneratedLevel> Generate(int32_t level, uint64_t seed) const;
  // Levels 1 and 2, solved by exactly the guided slides.
  static Level HandLevel(int32_t level);
  static std::vector<SolutionStep> HandSolution(int32_t level);

 private:
  const RB_TileCatalogue& catalogue_;
};

// The rules every shipped level keeps; empty when it does, else the first one it breaks.
std::string RB_CheckContent(const Level& level, const std::vector<SolutionStep>& solution,
                            const RB_TileCatalogue& catalogue);

}  // namespace Quorvale::RollBall
