// The light puzzle's solver over all 251 shipped levels, and the generator making levels 1 to 250.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/SolveRounds.hpp"
#include "games/light/rules/LightBoard.hpp"
#include "games/light/rules/LightSolver.hpp"
#include "tools/light_gen/LightGenerator.hpp"

namespace {

using namespace Quorvale::Brenlow::Puzzle;

using bench::ResourceText;

// An unreadable catalogue becomes an empty one instead of stopping the bench.
CellCatalogue Catalogue() {
  return ReadCatalogue(ResourceText("Light/cells.json")).catalogue.value_or(CellCatalogue{});
}

void BM_SolveAllLevels(benchmark::State& state) {
  const CellCatalogue cat = Catalogue();
  // Boards are read and built once, ahead of the rounds, so file reading and parsing stay out of
  // the solving. Level 0 counts too, which makes kMaxLevel + 1 boards.
  std::vector<LightBoard> boards;
  for (int n = 0; n <= kMaxLevel; ++n)
    boards.push_back(LightBoard::FromLevel(ReadLevel(ResourceText(LevelResourcePath(n) + ".json")).level, cat));
  const bench::SolveTotals last = bench::SolveEachRound(state, boards, [](const LightBoard& b) {
    const SolveResult r = LightSolver::Solve(b);
    return bench::SolveTotals{r.steps, r.solved};
  });
  state.counters["levels"] = static_cast<double>(boards.size());
  state.counters["solved"] = last.solved;
  state.counters["steps"] = static_cast<double>(last.work);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

void BM_GenerateAllLevels(benchmark::State& state) {
  const CellCatalogue cat = Catalogue();
  int attempts = 0;
  // The count restarts in each iteration, so the counter reports one pass over the levels however
  // many iterations the library chooses. Level 0 is solved above but not generated here.
  for (auto _ : state) {
    attempts = 0;
    for (int n = 1; n <= kMaxLevel; ++n)
      attempts += LightGenerator::Make(n, LightGenerator::kDefaultSeed, cat).attempts;
  }
  state.counters["attempts"] = attempts;
}
BENCHMARK(BM_GenerateAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace
