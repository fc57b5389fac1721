// The sliding-car solver over the whole level table, and the level generator per band.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "games/unblock/rules/UnblockSolver.hpp"
#include "games/unblock/rules/Unblock_Map.hpp"
#include "tools/unblock_gen/UnblockTableBuilder.hpp"

namespace {

using namespace Quorvale::Unblock;

std::vector<Unblock_CarMap> AllLevels() {
  const Unblock_Map map;
  std::vector<Unblock_CarMap> levels;
  for (const auto* data : {&map.data1, &map.data2, &map.data3, &map.data4}) {
    for (const std::string& text : *data) levels.push_back(Unblock_CarMap::Parse(text));
  }
  return levels;
}

// Solves all 2,001 strings once per iteration.
void BM_SolveTable(benchmark::State& state) {
  const std::vector<Unblock_CarMap> levels = AllLevels();
  UnblockSolver solver;
  size_t visited = 0;
  for (auto _ : state) {
    visited = 0;
    for (const Unblock_CarMap& level : levels) {
      benchmark::DoNotOptimize(solver.Solve(level));
      visited += solver.LastVisited();
    }
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["states"] = static_cast<double>(visited);
  state.counters["states/s"] =
      benchmark::Counter(static_cast<double>(visited), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SolveTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The hardest level alone.
void BM_SolveHardest(benchmark::State& state) {
  const Unblock_CarMap level = Unblock_CarMap::Parse("51 :2P134\\252S205;3E3H3Q3X3c5");
  UnblockSolver solver;
  for (auto _ : state) benchmark::DoNotOptimize(solver.Solve(level));
}
BENCHMARK(BM_SolveHardest)->Unit(benchmark::kMicrosecond);

// Walks of the generator (one thread, 12 cars) until five distinct state components reach the
// band of the given array; the time per iteration is the time to find five such levels.
void BM_GenerateBand(benchmark::State& state) {
  const auto band = static_cast<size_t>(state.range(0));
  Gen::UnblockWalkSettings walk;
  walk.steps = 60;
  uint64_t seed = 1;
  size_t walks = 0;
  for (auto _ : state) walks += Gen::UnblockTableBuilder::WalksForBand(band, 12, 5, seed++, walk);
  state.SetLabel(Gen::kBands[band].name);
  state.counters["walks"] = benchmark::Counter(static_cast<double>(walks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GenerateBand)->DenseRange(0, 3)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
