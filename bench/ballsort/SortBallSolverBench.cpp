// The solver over every shipped level: the best-first search the tests prove the levels with,
// and the exhaustive search the generator measures them with.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/ballsort/rules/SortBallGenerator.hpp"
#include "games/ballsort/rules/SortBallSolver.hpp"

namespace {

using namespace Quorvale::SortBall;

// Times the solver over one set of boards, loaded from JSON on first use and then shared by both
// benchmarks, so reading and parsing stay outside the timed loop. A level that cannot be read or
// turned into a board is left out of the set. SolveAll compares the set's size with kLevelCount
// before timing, since a shorter set would give a faster and misleading result.
const std::vector<SortBallBoard>& ShippedBoards() {
  static const std::vector<SortBallBoard> boards = [] {
    std::vector<SortBallBoard> loaded;
    for (int level = 1; level <= SortBallGenerator::kLevelCount; ++level) {
      std::ifstream file(std::string(HUB_BENCH_RESOURCES) + "/" + LevelResourcePath(level) + ".json");
      std::stringstream text;
      text << file.rdbuf();
      LevelReadResult read = ReadLevel(text.str());
      if (std::optional<SortBallBoard> board = read.ok ? SortBallBoard::FromLevel(read.level) : std::nullopt)
        loaded.push_back(*board);
    }
    return loaded;
  }();
  return boards;
}

void SolveAll(benchmark::State& state, SortBallSolver::Search search) {
  const std::vector<SortBallBoard>& boards = ShippedBoards();
  if (boards.size() != static_cast<size_t>(SortBallGenerator::kLevelCount)) {
    state.SkipWithError("shipped levels missing or unreadable");
    return;
  }
  const SortBallSolver::Options options{search, 3'000'000};
  size_t states = 0, solved = 0;
  for (auto _ : state) {
    // Restarted in each round, so the counters report one pass over the boards however many rounds
    // the library runs.
    states = solved = 0;
    for (const SortBallBoard& board : boards) {
      SortBallSolution solution = SortBallSolver::Solve(board, options);
      states += solution.stats.exploredStates;
      solved += solution.solved;
      benchmark::DoNotOptimize(solution);
    }
  }
  state.counters["levels"] = static_cast<double>(boards.size());
  state.counters["solved"] = static_cast<double>(solved);
  state.counters["states"] = static_cast<double>(states);
}

void BM_SolveAllLevels(benchmark::State& state) { SolveAll(state, SortBallSolver::Search::FirstSolution); }
void BM_ExhaustAllLevels(benchmark::State& state) { SolveAll(state, SortBallSolver::Search::Exhaustive); }

BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);
// One pass is fixed here, where the library would otherwise repeat the search until it had enough
// running time to measure.
BENCHMARK(BM_ExhaustAllLevels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
