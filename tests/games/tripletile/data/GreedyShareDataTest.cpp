// The greedy player over every shipped level's draws: the early levels stay within its reach, and the
// per-band figures in the benchmarks' README are the ones the draws give.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "games/tripletile/rules/TileSolver.hpp"
#include "tests/games/tripletile/ShippedLevels.hpp"

namespace tripletiletest {
using namespace Quorvale::Tesselot;

namespace {

// The greedy player's share of a level's draws, made as the manifest says it shipped.
double GreedyShare(int n, int draws, std::uint64_t seed) {
  auto l = ShippedLevel(n);
  if (!l || !Validate(*l).empty()) return -1;
  const LevelShape shape = ShapeOf(*l);
  int won = 0;
  for (int d = 0; d < draws; ++d) {
    std::mt19937_64 rng(seed + static_cast<std::uint64_t>(d));
    won += TileSolver::PlayGreedy(TripleGame(shape, DrawKinds(shape.Tiles(), n, rng))).won;
  }
  return static_cast<double>(won) / draws;
}

struct BandRow {
  int first = 0, last = 0;
  double solvedMean = 0, solvedFewest = 0, greedyMean = 0, greedyFewest = 0;
};

// The rows "| 1–20 | 100.0 %, 100.0 % | 98.4 %, 94.5 % | ..." of the README's Triple Tile section.
std::vector<BandRow> ReadmeBands() {
  std::istringstream in(ReadFile(HUB_TEST_BENCH_README));
  std::vector<BandRow> rows;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#", 0) == 0) inSection = line == "### Triple Tile";
    if (!inSection) continue;
    BandRow r;
    if (std::sscanf(line.c_str(), "| %d\xE2\x80\x93%d | %lf %%, %lf %% | %lf %%, %lf %% |", &r.first, &r.last,
                    &r.solvedMean, &r.solvedFewest, &r.greedyMean, &r.greedyFewest) == 6)
      rows.push_back(r);
  }
  return rows;
}

}  // namespace

TEST(TileShippedLevelsData, TheGreedyPlayerWinsAsTheManifestAndTheReadmeSay) {
  const nlohmann::json manifest = Manifest();
  const int draws = manifest["draws"].get<int>();
  // The early levels stay within reach of a player who takes only what is in sight: at least half of
  // the draws before level 100, as the manifest records the generator's rule.
  const int until = 100;
  const double floor = 0.5;
  EXPECT_EQ(manifest["greedyUntil"].get<int>(), until);
  EXPECT_DOUBLE_EQ(manifest["greedyShipShare"].get<double>(), floor);
  std::vector<double> greedy(kShipped + 1, -1), solved(kShipped + 1, -1);
  std::atomic<int> next{1};
  std::vector<std::thread> pool;
  for (unsigned j = 0; j < std::max(2u, std::thread::hardware_concurrency() / 2); ++j)
    pool.emplace_back([&] {
      for (int n; (n = next++) <= kShipped;)
        greedy[static_cast<std::size_t>(n)] =
            GreedyShare(n, draws, manifest["levels"][static_cast<std::size_t>(n - 1)]["drawSeed"].get<std::uint64_t>());
    });
  for (auto& t : pool) t.join();
  for (int n = 1; n <= kShipped; ++n) {
    const auto& row = manifest["levels"][static_cast<std::size_t>(n - 1)];
    solved[static_cast<std::size_t>(n)] = row["solvedShare"].get<double>();
    EXPECT_DOUBLE_EQ(greedy[static_cast<std::size_t>(n)], row["greedyShare"].get<double>()) << "Level/" << n;
    if (n < until) {
      EXPECT_GE(greedy[static_cast<std::size_t>(n)], floor) << "Level/" << n;
    }
  }

  // The README's bands cover the levels once each, in order; its figures are rounded to a tenth of a
  // per cent, and the draws are seeded, so nothing but that rounding stands between them.
  const std::vector<BandRow> bands = ReadmeBands();
  ASSERT_FALSE(bands.empty()) << "no band rows in the README's Triple Tile section";
  int expectFirst = 1;
  for (const BandRow& b : bands) {
    ASSERT_EQ(b.first, expectFirst);
    ASSERT_GE(b.last, b.first);
    ASSERT_LE(b.last, kShipped);
    expectFirst = b.last + 1;
    auto mean = [&](const std::vector<double>& v) {
      double sum = 0;
      for (int n = b.first; n <= b.last; ++n) sum += v[static_cast<std::size_t>(n)];
      return 100 * sum / (b.last - b.first + 1);
    };
    auto fewest = [&](const std::vector<double>& v) {
      return 100 * *std::min_element(v.begin() + b.first, v.begin() + b.last + 1);
    };
    const std::string band = std::to_string(b.first) + "-" + std::to_string(b.last);
    EXPECT_NEAR(b.solvedMean, mean(solved), 0.05 + 1e-9) << band;
    EXPECT_NEAR(b.solvedFewest, fewest(solved), 0.05 + 1e-9) << band;
    EXPECT_NEAR(b.greedyMean, mean(greedy), 0.05 + 1e-9) << band;
    EXPECT_NEAR(b.greedyFewest, fewest(greedy), 0.05 + 1e-9) << band;
  }
  EXPECT_EQ(expectFirst, kShipped + 1) << "the README's bands stop short of the last level";
}

}  // namespace tripletiletest
