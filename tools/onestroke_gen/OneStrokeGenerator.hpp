#pragma once
// Makes one-stroke levels: balls on a jittered lattice, edges between near balls that pass clear of
// every other ball, and a random stroke over them (with repeated passes and one-way edges on later
// levels), written in stroke order so that the hint hand draws a whole solution.
#include <cstdint>
#include <functional>
#include <optional>

#include "games/onestroke/rules/OneStroke_Level.hpp"

namespace Quorvale::OneStroke {

// How large and how hard a level should be; the generator aims at these.
struct LevelPlan {
  int32_t balls = 3;
  int32_t passes = 3;       // steps of the stroke, repeats included
  int32_t repeatSteps = 0;  // of those, passes over a pair already passed
  float lockShare = 0;      // share of pairs made one-way
  bool needRepeat = false;  // at least one pair of several passes
  bool needLock = false;    // at least one one-way pair
};

struct GeneratedLevel {
  OneStroke_Level level;
  int32_t attempts = 0;
  int64_t deadEnds = 0;  // the verifier's measure of difficulty
  int64_t nodes = 0;     // steps the search tried
};

// The plan of level `number` (1 to 758).
LevelPlan PlanFor(int32_t number);

class OneStrokeGenerator {
 public:
  explicit OneStrokeGenerator(uint64_t seed) : seed_(seed) {}
  // A level that keeps the content rules, replays to its win and is solved by the search; none when
  // no attempt within the budget succeeded. A level `refuse` answers true for (a repeat of one made
  // before) is passed over for the next attempt.
  std::optional<GeneratedLevel> Generate(int32_t number, int32_t maxAttempts = 4000,
                                         const std::function<bool(const OneStroke_Level&)>& refuse = {}) const;

  // The search's budget per level: levels it cannot settle within it are not shipped, which keeps
  // the suite's re-check of every level quick.
  static constexpr int64_t kSearchBudget = 20'000;

 private:
  uint64_t seed_;
};

}  // namespace Quorvale::OneStroke
