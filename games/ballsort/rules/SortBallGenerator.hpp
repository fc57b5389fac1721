#pragma once
// Makes the game's levels: random deals of a planned size, each proven by the exhaustive solver,
// the candidate kept chosen by how hard it plays. Every level depends only on the seed and its
// number, so one level can be remade alone and the same seed always gives the same files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/ballsort/rules/SortBallSolver.hpp"

namespace Quorvale::SortBall {

struct SortBallLevelPlan {
  enum class Deal {
    Tutorial,   // two tubes, one move: the level-1 tutorial's select-and-move
    FullTubes,  // `colours` full tubes, then `emptyTubes` empty ones
    Spread,     // every ball dropped into a random tube with room, so the spare room is scattered
  };
  Deal deal = Deal::FullTubes;
  int colours = 0;
  int capacity = 0;
  int emptyTubes = 0;  // the spare room, in whole tubes
  int firstLevel = 0;  // the plan covers firstLevel..lastLevel
  int lastLevel = 0;

  int Tubes() const { return colours + emptyTubes; }
};

struct SortBallGeneratedLevel {
  int number = 0;
  SortBall_LevelGame level;
  SortBallSolverStats stats;  // exhaustive: the fewest moves and the exact dead-end share
  double difficulty = 0.0;
  int dealsTried = 0;
};

class SortBallGenerator {
 public:
  static constexpr std::uint64_t kDefaultSeed = 1729;
  static constexpr int kLevelCount = 300;

  explicit SortBallGenerator(std::uint64_t seed = kDefaultSeed) : seed_(seed) {}

  // The plan of the band that holds the level (1..kLevelCount).
  static SortBallLevelPlan PlanFor(int level);
  static const std::vector<SortBallLevelPlan>& Plans();

  // How hard a proven level plays: its fewest moves, weighted up by the share of positions
  // from which no win is left (traps the player must undo out of).
  static double Difficulty(const SortBallSolverStats& stats);

  // Safe to call from several threads at once. None when no deal of the plan could be proven.
  // A variant other than 0 deals afresh: the way out when a level repeats an earlier one.
  std::optional<SortBallGeneratedLevel> Generate(int level, int variant = 0) const;

  // Levels first..last on `jobs` threads. A level that is the same puzzle as an earlier one of
  // the range is dealt again (variants 1, 2, ...) in level order, so the result does not depend
  // on the thread count. An entry is none when its level could not be made.
  std::vector<std::optional<SortBallGeneratedLevel>> GenerateLevels(int first, int last, int jobs) const;

  // Equal for two boards that are the same puzzle with the tubes reordered or (up to seven
  // colours, where repeats are likely at all) the colours renamed.
  static std::string PuzzleKey(const SortBallBoard& board);

 private:
  std::uint64_t seed_;
};

}  // namespace Quorvale::SortBall
