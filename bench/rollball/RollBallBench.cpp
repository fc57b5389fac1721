// The roll-ball solver over all 300 shipped levels, and the level generator for a level of each band.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/rollball/rules/RB_Board.hpp"
#include "tools/rollball_gen/RB_Generator.hpp"
#include "tools/rollball_gen/RB_Solver.hpp"

namespace {

using namespace Quorvale::RollBall;

// A file that cannot be opened gives an empty string, which is left to the caller's parse to turn
// down.
std::string Read(const std::string& relative) {
  std::ifstream in(std::string(HUB_RESOURCES) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Parsed on the first call and kept for the life of the process, so the boards and the generator
// share one catalogue and the reference stays valid.
const RB_TileCatalogue& Catalogue() {
  static const RB_TileCatalogue c = *RB_TileCatalogue::Parse(Read("rollball/tiles.json"), nullptr);
  return c;
}

std::vector<RB_Board> AllBoards() {
  std::vector<RB_Board> boards;
  // Levels count from 1. One that does not parse is left out, so the "levels" counter shows how
  // many boards were really solved.
  for (int n = 1; n <= RB_LevelFile::kLastLevel; ++n)
    if (auto level = RB_LevelFile::Parse(Read(RB_LevelFile::ResourcePath(n) + ".json"), nullptr))
      boards.push_back(RB_Board::Build(*level, Catalogue()));
  return boards;
}

void BM_SolveAllLevels(benchmark::State& state) {
  const std::vector<RB_Board> boards = AllBoards();
  size_t states = 0;
  for (auto _ : state) {
    // Cleared each iteration, so the counter reports one pass over the boards however many
    // iterations run.
    states = 0;
    for (const RB_Board& b : boards) states += RB_Solver::Solve(b, 200'000).states;
  }
  state.counters["levels"] = static_cast<double>(boards.size());
  state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

// One level of the generator, from its seed: early, middle and late bands.
void BM_GenerateLevel(benchmark::State& state) {
  // Built before the loop, so its construction is not timed; the iterations share this one
  // generator.
  RB_Generator generator(Catalogue());
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(generator.Generate(level, 24));
}
BENCHMARK(BM_GenerateLevel)->Arg(20)->Arg(150)->Arg(280)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
