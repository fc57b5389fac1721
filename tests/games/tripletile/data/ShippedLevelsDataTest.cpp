// Every shipped level re-measured over the 200 seeded draws it shipped with, on every core.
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
  std::vector<double> share(kShipped + 1, -1);
  std::atomic<int> next{1};
  std::vector<std::thread> pool;
  for (unsigned j = 0; j < std::max(2u, std::thread::hardware_concurrency() / 2); ++j)
    pool.emplace_back([&] {
      for (int n; (n = next++) <= kShipped;) {
        auto l = ShippedLevel(n);
        if (!l || !Validate(*l).empty()) continue;
        const auto& row = manifest["levels"][static_cast<std::size_t>(n - 1)];
        share[static_cast<std::size_t>(n)] =
            MeasureLevel(ShapeOf(*l), n, manifest["draws"].get<int>(), row["drawSeed"].get<std::uint64_t>())
                .solvedShare;
      }
    });
  for (auto& t : pool) t.join();
  for (int n = 1; n <= kShipped; ++n) EXPECT_GE(share[static_cast<std::size_t>(n)], 0.95) << "Level/" << n;
}

}  // namespace tripletiletest
