// Generates the ball-sort level files lvl1.json ... lvl300.json and prints each level's proof.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "games/ballsort/rules/SortBallGenerator.hpp"

using namespace Quorvale::SortBall;

namespace {

struct Arguments {
  std::uint64_t seed = SortBallGenerator::kDefaultSeed;
  std::string out = BALLSORT_GEN_DEFAULT_OUT;
  int first = 1;
  int last = SortBallGenerator::kLevelCount;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

std::optional<Arguments> Parse(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    std::string value = argv[++i];
    if (flag == "--seed")
      args.seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (flag == "--out")
      args.out = value;
    else if (flag == "--first")
      args.first = std::atoi(value.c_str());
    else if (flag == "--last")
      args.last = std::atoi(value.c_str());
    else if (flag == "--jobs")
      args.jobs = std::max(1, std::atoi(value.c_str()));
    else
      return std::nullopt;
  }
  if (args.first < 1 || args.last < args.first) return std::nullopt;
  return args;
}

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
  std::optional<Arguments> args = Parse(argc, argv);
  if (!args) {
    std::fprintf(stderr, "usage: ballsort_gen [--seed N] [--out DIR] [--first A] [--last B] [--jobs J]\n");
    return 2;
  }
  const SortBallGenerator generator(args->seed);
  std::vector<std::optional<SortBallGeneratedLevel>> levels =
      generator.GenerateLevels(args->first, args->last, args->jobs);

  std::error_code error;
  std::filesystem::create_directories(args->out, error);
  int failures = 0;
  std::printf("level deal      tubes max colours moves  states  dead  difficulty deals\n");
  for (size_t i = 0; i < levels.size(); ++i) {
    const int number = args->first + static_cast<int>(i);
    if (!levels[i]) {
      std::fprintf(stderr, "level %d: no provable deal that differs from the levels before it\n", number);
      ++failures;
      continue;
    }
    const SortBallGeneratedLevel& level = *levels[i];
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
