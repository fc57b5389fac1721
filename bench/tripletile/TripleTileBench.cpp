// The triple-tile solver and the greedy player over the 200 shipped levels, each level's draws made
// from its manifest seed as the generator measured them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/SolveRounds.hpp"
#include "engine/json/JsonText.hpp"
#include "games/tripletile/rules/TileLevel.hpp"
#include "games/tripletile/rules/TileSolver.hpp"

namespace {

using namespace Quorvale::Tesselot;

using bench::ResourceText;

struct Shipped {
  int level = 0;
  LevelShape shape;
  std::uint64_t drawSeed = 0;
};

const std::vector<Shipped>& Levels() {
  static const std::vector<Shipped> levels = [] {
    std::vector<Shipped> out;
    const nlohmann::json manifest = engine::ParseJsonOrDiscarded<nlohmann::json>(ResourceText("Level/manifest.json"));
    if (!manifest.is_object()) return out;
    for (const auto& row : manifest["levels"]) {
      const int n = row["level"].get<int>();
      auto l = ParseLevel(ResourceText("Level/" + std::to_string(n) + ".json"));
      if (l && Validate(*l).empty()) out.push_back({n, ShapeOf(*l), row["drawSeed"].get<std::uint64_t>()});
    }
    return out;
  }();
  return levels;
}

// The first `draws` games of every level, dealt once outside the timing.
std::vector<TripleGame> Deal(int draws) {
  std::vector<TripleGame> games;
  for (const Shipped& s : Levels())
    for (int d = 0; d < draws; ++d) {
      std::mt19937_64 rng(s.drawSeed + static_cast<std::uint64_t>(d));
      games.emplace_back(s.shape, DrawKinds(s.shape.Tiles(), s.level, rng));
    }
  return games;
}

// The search over `draws` draws of each level (one search a game, within its budget).
void BM_SolveAllLevels(benchmark::State& state) {
  const std::vector<TripleGame> games = Deal(static_cast<int>(state.range(0)));
  const bench::SolveTotals last = bench::SolveEachRound(state, games, [](const TripleGame& g) {
    const SolveResult r = TileSolver::Solve(g);
    return bench::SolveTotals{static_cast<std::uint64_t>(r.nodes), r.won};
  });
  state.counters["levels"] = static_cast<double>(Levels().size());
  state.counters["games"] = static_cast<double>(games.size());
  state.counters["won"] = last.solved;
  state.counters["nodes"] = static_cast<double>(last.work);
}
BENCHMARK(BM_SolveAllLevels)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The greedy player over the same games, and over all 200 draws each level shipped with.
void BM_GreedyAllLevels(benchmark::State& state) {
  const std::vector<TripleGame> games = Deal(static_cast<int>(state.range(0)));
  int won = 0;
  for (auto _ : state) {
    won = 0;
    for (const TripleGame& g : games) won += TileSolver::PlayGreedy(g).won;
  }
  state.counters["levels"] = static_cast<double>(Levels().size());
  state.counters["games"] = static_cast<double>(games.size());
  state.counters["won"] = won;
}
BENCHMARK(BM_GreedyAllLevels)->Arg(1)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
