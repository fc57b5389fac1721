// Every shipped level re-measured over the 200 seeded draws it shipped with, on every core: won in
// 95 % of them, and by the shares its manifest records.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "games/tripletile/rules/TileSolver.hpp"
#include "tests/games/tripletile/ShippedLevels.hpp"

namespace tripletiletest {
using namespace Quorvale::Tesselot;

TEST(TileShippedLevelsData, EveryLevelIsWonInAtLeast95PercentOfItsDraws) {
  const nlohmann::json manifest = Manifest();
  std::vector<LevelMeasure> measured(kShipped + 1);
  std::vector<double> share(kShipped + 1, -1);
  std::atomic<int> next{1};
  std::vector<std::thread> pool;
  for (unsigned j = 0; j < std::max(2u, std::thread::hardware_concurrency() / 2); ++j)
    pool.emplace_back([&] {
      for (int n; (n = next++) <= kShipped;) {
        auto l = ShippedLevel(n);
        if (!l || !Validate(*l).empty()) continue;
        const auto& row = manifest["levels"][static_cast<std::size_t>(n - 1)];
        const auto i = static_cast<std::size_t>(n);
        measured[i] = MeasureLevel(ShapeOf(*l), n, manifest["draws"].get<int>(), row["drawSeed"].get<std::uint64_t>());
        share[i] = measured[i].solvedShare;
      }
    });
  for (auto& t : pool) t.join();
  for (int n = 1; n <= kShipped; ++n) EXPECT_GE(share[static_cast<std::size_t>(n)], 0.95) << "Level/" << n;
  // The same draws give the shares the level tool wrote down when it shipped them: a search or a plain
  // player that ranks the moves otherwise than the tool did no longer plays what was proven.
  for (int n = 1; n <= kShipped; ++n) {
    const auto& row = manifest["levels"][static_cast<std::size_t>(n - 1)];
    const LevelMeasure& m = measured[static_cast<std::size_t>(n)];
    EXPECT_DOUBLE_EQ(m.solvedShare, row["solvedShare"].get<double>()) << "Level/" << n;
    EXPECT_DOUBLE_EQ(m.plainShare, row["plainShare"].get<double>()) << "Level/" << n;
  }
}

}  // namespace tripletiletest
