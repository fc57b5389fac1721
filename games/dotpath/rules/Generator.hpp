#pragma once
// Makes levels: a random orthogonal walk from a start dot (depth first, neighbours tried in
// Warnsdorff order, fewest onward ways first, ties broken at random), the cells it leaves out made
// walls, the dots numbered along the walk. Each candidate is proven from its start dot and measured
// by the start-fixed solver; among a level's candidates the one with the fewest strokes wins (fewer
// ways through is harder), then the larger search; a late level keeps its strokes under a bound and
// takes the larger search among the candidates within it.
#include <cstdint>
#include <optional>
#include <random>

#include "games/dotpath/rules/Level.hpp"

namespace Trazel {

struct GenSpec {
  int col = 3, row = 3;
  float coverMin = 0.7f, coverMax = 1.f;  // share of the cells the walk covers
  int maxDots = kMaxDots;
  int candidates = 1;  // walks made; the hardest one is kept
  int maxStrokes = 0;  // when above 0, a candidate with more strokes from its start dot is refused,
                       // and among the rest the larger search wins
  float wander = 0;    // share of the walk's steps taken in random order, not fewest onward first:
                       // the cells left out are then spread over the board, not gathered in a corner
};

struct GenFigures {
  int dots = 0, walls = 0;
  int strokes = 0;  // strokes from the start dot, counted up to kStrokeCap
  int64_t nodes = 0;
  int tries = 0;  // walks made, the failed ones included
};

class Generator {
 public:
  static constexpr int kStrokeCap = 200;
  static constexpr int64_t kNodeBudget = 4'000'000;

  // Levels from this one on leave at most kLateStrokes strokes from their start dot.
  static constexpr int kLateFirst = 301;
  static constexpr int kLateStrokes = 10;

  // The size and shape of level n (1 to 350): from 3 x 3 to 7 x 7.
  static GenSpec SpecFor(int level);
  // One level by the spec, proven from its start dot, or none when every try failed.
  static std::optional<Level> Make(const GenSpec& spec, std::mt19937_64& rng, GenFigures* figures = nullptr);
  // The content rules every shipped level keeps (beyond ValidateLevel): empty when kept.
  static std::string CheckContent(const Level& level, int number);
};

}  // namespace Trazel
