#pragma once
// Makes the light puzzle's levels: a forest of paths joining every bulb to a source, pipe types fitted
// to it, decoy cells elsewhere (fixed pipes among them), every turnable cell scrambled. A level that is
// won as built, or that the solver cannot solve, is thrown away and drawn again.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "games/light/rules/LightCellCatalogue.hpp"
#include "games/light/rules/LightLevel.hpp"
#include "games/light/rules/LightSolver.hpp"

namespace Quorvale::Brenlow::Puzzle {

struct GeneratedLevel {
  Level level;
  std::vector<Tap> taps;  // the solver's answer
  int attempts = 0;       // draws thrown away before this one, plus one
};

struct LevelPlan {
  int col = 3;
  int row = 3;
  int sources = 1;
  int bulbs = 1;
  float coverage = 0.5f;    // share of the grid the forest grows over before it is pruned
  float fixedShare = 0.1f;  // share of fixed pipes among the decoys (less on the paths)
  int minTaps = 1;          // fewer taps in the solver's answer are refused as too easy
};

class LightGenerator {
 public:
  static constexpr std::uint32_t kDefaultSeed = 20261218;
  static constexpr int kLevelCount = 251;  // 0 (the tutorial) to 250

  // The plan of level n >= 1: grids, sources and bulbs rise with n.
  static LevelPlan PlanFor(int level);
  // The hand-made tutorial: a source facing right, a straight a quarter turn off, a bulb facing left.
  static Level Tutorial();
  // Level n >= 1, from its own stream of the seed, so any level can be made again alone.
  static GeneratedLevel Make(int level, std::uint32_t seed, const CellCatalogue& catalogue);
};

}  // namespace Quorvale::Brenlow::Puzzle
