#pragma once
// What the solver benchmarks share: a shipped resource's text, and every item solved once in each
// timed round with the last round's totals.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// The text of a file below the shipped resources ("Light/cells.json"); "" when it is missing.
inline std::string ResourceText(const std::string& path) {
  std::ifstream f(std::string(HUB_BENCH_RESOURCES) + "/" + path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

struct SolveTotals {
  std::uint64_t work = 0;  // the solver's own measure of its effort: steps, nodes
  int solved = 0;
};

// `solve(item)` answers one item's SolveTotals; the sums are of the last round.
template <class Item, class Solve>
SolveTotals SolveEachRound(benchmark::State& state, const std::vector<Item>& items, Solve solve) {
  SolveTotals last;
  for (auto _ : state) {
    last = {};
    for (const Item& item : items) {
      const SolveTotals one = solve(item);
      last.work += one.work;
      last.solved += one.solved;
    }
  }
  return last;
}

}  // namespace bench
