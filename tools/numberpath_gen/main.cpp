// Generates the number-path level files lvl5.json ... lvl400.json (level n is file n + 4) and prints
// each level's figures: board, walls, numbers shown, and the solver's search size as its difficulty.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "games/numberpath/rules/CN_Generator.hpp"

using namespace Quorvale::ChainsNumber;

namespace {

struct Arguments {
  std::uint64_t seed = CN_Generator::kDefaultSeed;
  std::string out = NUMBERPATH_GEN_DEFAULT_OUT;
  int first = 1;
  int last = CN_LevelFile::kLevelCount;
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
  if (args.first < 1 || args.last < args.first || args.last > CN_LevelFile::kLevelCount) return std::nullopt;
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Arguments> args = Parse(argc, argv);
  if (!args) {
    std::fprintf(stderr, "usage: numberpath_gen [--seed N] [--out DIR] [--first A] [--last B] [--jobs J]\n");
    return 2;
  }
  const CN_Generator generator(args->seed);
  const int count = args->last - args->first + 1;
  std::vector<std::optional<CN_Generated>> levels(static_cast<size_t>(count));
  std::atomic<int> nextIndex{0};
  std::vector<std::thread> workers;
  for (int j = 0; j < std::min(args->jobs, count); ++j)
    workers.emplace_back([&] {
      for (int i = nextIndex++; i < count; i = nextIndex++)
        levels[static_cast<size_t>(i)] = generator.Generate(args->first + i);
    });
  for (auto& w : workers) w.join();

  std::error_code error;
  std::filesystem::create_directories(args->out, error);
  std::printf("seed %llu\n", static_cast<unsigned long long>(args->seed));
  std::printf("level board  walls cells shown share  solver-nodes walks\n");
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    const int number = args->first + i;
    if (!levels[static_cast<size_t>(i)]) {
      std::fprintf(stderr, "level %d: no unique puzzle within the proof budget\n", number);
      ++failures;
      continue;
    }
    const CN_Generated& g = *levels[static_cast<size_t>(i)];
    const std::filesystem::path path =
        std::filesystem::path(args->out) / ("lvl" + std::to_string(number + CN_LevelFile::kFileOffset) + ".json");
    std::ofstream file(path, std::ios::binary);
    file << CN_LevelFile::Write(g.level);
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return 1;
    }
    std::printf("%5d %2dx%-2d %5d %5d %5d %5.2f %13lld %5d\n", number, g.level.col, g.level.row,
                g.level.col * g.level.row - g.open, g.open, g.shown, static_cast<double>(g.shown) / g.open,
                static_cast<long long>(g.nodes), g.walks);
  }
  return failures == 0 ? 0 : 1;
}
