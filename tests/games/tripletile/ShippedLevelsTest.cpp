// Every shipped level read again and checked against its manifest; a sample re-measured over the
// draws it shipped with (all of them are, in the data tests).
#include <gtest/gtest.h>

#include "games/tripletile/rules/TileLayouts.hpp"
#include "games/tripletile/rules/TileSolver.hpp"
#include "tests/games/tripletile/ShippedLevels.hpp"

namespace tripletiletest {
using namespace Quorvale::Tesselot;

TEST(TileShippedLevels, EveryLevelIsWholeWithinBoundsAndAsTheManifestRecords) {
  const nlohmann::json manifest = Manifest();
  // This must stop the test on a wrong count, because the loop below indexes a row for each level.
  ASSERT_EQ(manifest["levels"].size(), static_cast<std::size_t>(kShipped));
  int previousTiles = 0;
  for (int n = 1; n <= kShipped; ++n) {
    auto l = ShippedLevel(n);
    ASSERT_TRUE(l.has_value()) << "Level/" << n;
    ASSERT_EQ(Validate(*l), "") << "Level/" << n;
    LevelShape s = ShapeOf(*l);
    // Levels count from 1 and rows from 0, so level 77 is row 76.
    const auto& row = manifest["levels"][static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(row["level"].get<int>(), n);
    EXPECT_EQ(row["tiles"].get<int>(), s.Tiles()) << n;
    EXPECT_EQ(row["layers"].get<int>(), s.Layers()) << n;
    EXPECT_GE(row["solvedShare"].get<double>(), 0.95) << n;
    EXPECT_LE(s.width, kLayoutMaxCols) << n;
    EXPECT_LE(s.height, kLayoutMaxRows) << n;
    EXPECT_LE(s.Layers(), kLayoutMaxLayers) << n;
    EXPECT_GE(s.Layers(), 2) << n;
    EXPECT_FALSE(HasHiddenCover(s)) << n;
    // Neighbouring levels may have equal counts; only a drop fails. The starting 0 lets level 1
    // pass.
    EXPECT_GE(s.Tiles(), previousTiles) << "tiles rise along the levels, at " << n;
    previousTiles = s.Tiles();
  }
  EXPECT_EQ(ShapeOf(*ShippedLevel(1)).Tiles(), 9);
}

TEST(TileShippedLevels, APlainPlayerWinsLessOftenAlongTheLevels) {
  const nlohmann::json manifest = Manifest();
  // Both ends are included, so mean(1, 50) divides by 50. Averaging over fifty levels lets single
  // levels stand out of order as long as the trend falls.
  auto mean = [&](int from, int to) {
    double sum = 0;
    for (int n = from; n <= to; ++n)
      sum += manifest["levels"][static_cast<std::size_t>(n - 1)]["plainShare"].get<double>();
    return sum / (to - from + 1);
  };
  EXPECT_GT(mean(1, 50), mean(51, 100));
  EXPECT_GT(mean(51, 100), mean(101, 150));
  EXPECT_GT(mean(101, 150), mean(151, 200));
}

TEST(TileShippedLevels, ASampleReMeasuresAsItShipped) {
  const nlohmann::json manifest = Manifest();
  // The first level, one from the middle and the last keep the sample quick.
  for (int n : {1, 77, 200}) {
    const auto& row = manifest["levels"][static_cast<std::size_t>(n - 1)];
    // The draw count and seed come from the manifest, so the same deals are played again and the
    // share must match exactly, not just closely.
    LevelMeasure m =
        MeasureLevel(ShapeOf(*ShippedLevel(n)), n, manifest["draws"].get<int>(), row["drawSeed"].get<std::uint64_t>());
    EXPECT_DOUBLE_EQ(m.solvedShare, row["solvedShare"].get<double>()) << n;
    EXPECT_GE(m.solvedShare, 0.95) << n;
  }
}

TEST(TileShippedLevels, TheTestMapReadsAsLevelOne) {
  auto tiled = ParseTiledMap(ReadFile(std::string(HUB_TEST_RESOURCES) + "/Tiled/lvl1.json"));
  ASSERT_TRUE(tiled.has_value());
  ASSERT_EQ(Validate(*tiled), "");
  // Only the shapes are compared, that is, which places hold a tile, since the two files write
  // their layers differently.
  EXPECT_EQ(ShapeOf(*tiled).layers, ShapeOf(*ShippedLevel(1)).layers);
}

}  // namespace tripletiletest
