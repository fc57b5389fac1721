// The number-path solver over every shipped level (counting to two, as the proof does), the hardest
// shipped level alone, and the generator on one late level.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/numberpath/rules/CN_Generator.hpp"
#include "games/numberpath/rules/CN_Solver.hpp"

namespace {

using namespace Quorvale::ChainsNumber;

std::vector<CN_Level> Shipped() {
  std::vector<CN_Level> levels;
  for (int n = 1; n <= CN_LevelFile::kLevelCount; ++n) {
    std::ifstream file(std::string(NUMBERPATH_BENCH_RESOURCES) + "/" + CN_LevelFile::ResourcePath(n) + ".json");
    std::stringstream text;
    text << file.rdbuf();
    CN_LevelRead r = CN_LevelFile::Parse(text.str());
    if (r.ok) levels.push_back(std::move(r.level));
  }
  return levels;
}

void BM_ProveAllShipped(benchmark::State& state) {
  const std::vector<CN_Level> levels = Shipped();
  std::int64_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (const CN_Level& level : levels) nodes += CN_Solver::Count(level, 2, CN_Generator::kProofBudget).nodes;
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ProveAllShipped)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ProveHardest(benchmark::State& state) {
  const std::vector<CN_Level> levels = Shipped();
  const CN_Level* hardest = &levels.front();
  std::int64_t most = 0;
  for (const CN_Level& level : levels) {
    const std::int64_t n = CN_Solver::Count(level, 2, CN_Generator::kProofBudget).nodes;
    if (n > most) {
      most = n;
      hardest = &level;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(CN_Solver::Count(*hardest, 2, CN_Generator::kProofBudget));
  state.counters["nodes"] = static_cast<double>(most);
}
BENCHMARK(BM_ProveHardest)->Unit(benchmark::kMillisecond);

// One level of the given number made from scratch: walk, hiding and every uniqueness proof.
void BM_GenerateLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(CN_Generator(seed++).Generate(level));
}
BENCHMARK(BM_GenerateLevel)->Arg(50)->Arg(200)->Arg(396)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
