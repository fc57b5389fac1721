// The one-stroke levels: every shipped file replayed through the rules and searched, and the
// generator per band of levels.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/onestroke/rules/OneStroke_Level.hpp"
#include "tools/onestroke_gen/OneStrokeGenerator.hpp"
#include "tools/onestroke_gen/OneStrokeSolver.hpp"
#include "tools/onestroke_gen/OneStrokeVerifier.hpp"

namespace {

using namespace Quorvale::OneStroke;

// Reads lvl1 to lvl<kLevelCount> from the resource directory set at build time. A file that yields
// no level is skipped without a message, so the result can be shorter than kLevelCount.
std::vector<OneStroke_Level> AllLevels() {
  std::vector<OneStroke_Level> levels;
  for (int32_t n = 1; n <= kLevelCount; ++n) {
    std::ifstream in(std::string(HUB_BENCH_RESOURCES) + "/onestroke/lvl" + std::to_string(n) + ".json");
    std::ostringstream text;
    text << in.rdbuf();
    if (auto r = ReadLevel(text.str()); r.level) levels.push_back(std::move(*r.level));
  }
  return levels;
}

void BM_ReplayAllLevels(benchmark::State& state) {
  const std::vector<OneStroke_Level> levels = AllLevels();
  // The levels are loaded before this loop, so file reading and parsing stay out of the time.
  // DoNotOptimize keeps the compiler from dropping replays whose results go unused.
  for (auto _ : state)
    for (const OneStroke_Level& level : levels) benchmark::DoNotOptimize(ReplayEdgeList(level));
  // Shows how many levels were really loaded, and so what one iteration's time covers.
  state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(BM_ReplayAllLevels)->Unit(benchmark::kMillisecond);

void BM_SearchAllLevels(benchmark::State& state) {
  const std::vector<OneStroke_Level> levels = AllLevels();
  const OneStrokeSolver solver(OneStrokeGenerator::kSearchBudget);
  int64_t nodes = 0;
  for (auto _ : state) {
    // Zeroed on each pass: the library picks the iteration count, and the counter must hold one
    // pass's total, not a sum that grows with it.
    nodes = 0;
    for (const OneStroke_Level& level : levels) nodes += solver.Solve(level).nodes;
  }
  state.counters["steps"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SearchAllLevels)->Unit(benchmark::kMillisecond);

// One stage of 30 levels made from scratch (attempts, checks and search included).
void BM_GenerateStage(benchmark::State& state) {
  const OneStrokeGenerator generator(20261218);
  const int32_t first = static_cast<int32_t>(state.range(0));
  // One iteration makes the whole stage: argument 361 runs levels 361 to 390, cut short at
  // kLevelCount.
  for (auto _ : state)
    for (int32_t n = first; n < first + 30 && n <= kLevelCount; ++n) benchmark::DoNotOptimize(generator.Generate(n));
}
BENCHMARK(BM_GenerateStage)->Arg(1)->Arg(361)->Arg(721)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
