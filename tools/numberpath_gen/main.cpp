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
#include "tools/common/Args.hpp"

using namespace Quorvale::ChainsNumber;

int main(int argc, char** argv) {
  // hardware_concurrency may return 0 when the count is unknown; the floor of 1 keeps at least one
  // worker by default.
  toolargs::LevelRange range{CN_Generator::kDefaultSeed, NUMBERPATH_GEN_DEFAULT_OUT, 1, CN_LevelFile::kLevelCount,
                             static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))};
  toolargs::Parser parser("numberpath_gen", "Writes the number-path level files and prints each level's figures.");
  toolargs::AddLevelRange(parser, range, CN_LevelFile::kLevelCount, true);
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  const toolargs::LevelRange* args = &range;
  const CN_Generator generator(args->seed);
  const int count = args->last - args->first + 1;
  // Sized in full before the threads start, so the vector never moves under them. Each worker
  // writes only the slot whose index it drew, and no lock is needed.
  std::vector<std::optional<CN_Generated>> levels(static_cast<size_t>(count));
  std::atomic<int> nextIndex{0};
  std::vector<std::thread> workers;
  for (int j = 0; j < std::min(args->jobs, count); ++j)
    workers.emplace_back([&] {
      // The atomic counter hands out each index once, so a worker that finishes early takes the
      // next level. The level number comes from the index, not from the thread.
      for (int i = nextIndex++; i < count; i = nextIndex++)
        levels[static_cast<size_t>(i)] = generator.Generate(args->first + i);
    });
  // The slots are read only after every worker has finished, which also lets the report run in
  // level order whatever order they finished in.
  for (auto& w : workers) w.join();

  std::error_code error;
  // The error_code form reports trouble without throwing; a folder that could not be made shows up
  // when a file in it fails to open.
  std::filesystem::create_directories(args->out, error);
  std::printf("seed %llu\n", static_cast<unsigned long long>(args->seed));
  std::printf("level board  walls cells shown share  solver-nodes walks\n");
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    const int number = args->first + i;
    // A level without a puzzle is reported and skipped while the others are still written, and the
    // exit code becomes 1. A failed write, by contrast, stops the run.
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
    // Walls are the cells that are not open: a 5x5 board with 20 open has 5, and 8 shown of those
    // 20 is a share of 0.40.
    std::printf("%5d %2dx%-2d %5d %5d %5d %5.2f %13lld %5d\n", number, g.level.col, g.level.row,
                g.level.col * g.level.row - g.open, g.open, g.shown, static_cast<double>(g.shown) / g.open,
                static_cast<long long>(g.nodes), g.walks);
  }
  return failures == 0 ? 0 : 1;
}
