// Generates the ball-sort level files lvl1.json ... lvl300.json and prints each level's proof.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "games/ballsort/rules/SortBallGenerator.hpp"
#include "tools/common/Args.hpp"

using namespace Quorvale::SortBall;

namespace {

// The "?" is reached only by a value that is none of the cases above.
const char* DealName(SortBallLevelPlan::Deal deal) {
  switch (deal) {
    case SortBallLevelPlan::Deal::Tutorial:
      return "tutorial";
    case SortBallLevelPlan::Deal::FullTubes:
      return "full";
    case SortBallLevelPlan::Deal::Spread:
      return "spread";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  // These are the defaults; the flags are bound to this object, so Parse overwrites just the
  // fields that were given. hardware_concurrency may return 0, hence the lower bound of 1.
  toolargs::LevelRange range{SortBallGenerator::kDefaultSeed, BALLSORT_GEN_DEFAULT_OUT, 1,
                             SortBallGenerator::kLevelCount,
                             static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))};
  toolargs::Parser parser("ballsort_gen", "Writes the ball-sort level files and prints each level's proof.");
  // The upper limit is the largest int, so levels past kLevelCount can be asked for; that count is
  // only the default end.
  toolargs::AddLevelRange(parser, range, std::numeric_limits<int>::max(), true);
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  const toolargs::LevelRange* args = &range;
  const SortBallGenerator generator(args->seed);
  std::vector<std::optional<SortBallGeneratedLevel>> levels =
      generator.GenerateLevels(args->first, args->last, args->jobs);

  std::error_code error;
  // A folder that could not be made shows up below as a file that cannot be opened.
  std::filesystem::create_directories(args->out, error);
  int failures = 0;
  std::printf("level deal      tubes max colours moves  states  dead  difficulty deals\n");
  for (size_t i = 0; i < levels.size(); ++i) {
    // Results are matched to levels by position: with --first 5, entry 0 is level 5.
    const int number = args->first + static_cast<int>(i);
    // A level without a deal is counted and skipped, so the others are still written and the run
    // ends with 1. A file that cannot be opened stops the run at once.
    if (!levels[i]) {
      std::fprintf(stderr, "level %d: no provable deal that differs from the levels before it\n", number);
      ++failures;
      continue;
    }
    const SortBallGeneratedLevel& level = *levels[i];
    // The plan is worked out again from the number just for the table's deal and colours columns.
    const SortBallLevelPlan plan = SortBallGenerator::PlanFor(number);
    std::string text = WriteLevel(level.level);
    std::filesystem::path path = std::filesystem::path(args->out) / ("lvl" + std::to_string(number) + ".json");
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return 1;
    }
    std::printf("%5d %-9s %5d %3d %7d %5d %7zu %5.3f %10.1f %5d\n", number, DealName(plan.deal), level.level.tube,
                level.level.max, plan.colours, level.stats.solutionLength, level.stats.exploredStates,
                level.stats.deadEndShare, level.difficulty, level.dealsTried);
  }
  return failures == 0 ? 0 : 1;
}
