// Which rectangles of a frame are drawn again: the draws of two frames compared in order.
#include <gtest/gtest.h>

#include "engine/render/DirtyRegions.hpp"

namespace {

using engine::DirtyRegions;
using engine::DrawRecord;
using engine::PixelRect;

constexpr int kW = 540, kH = 960;
// Every frame below starts with this same record, so the background counts as unchanged unless a
// test gives it another key.
const DrawRecord kBack{1, {0, 0, kW, kH}};  // the clear of the whole screen
// The right and bottom edges are exclusive: At(10, 100, 100) covers 100 to 139 each way, an area
// of 40 * 40.
DrawRecord At(std::uint64_t key, int x, int y, int size = 40) { return {key, {x, y, x + size, y + size}}; }

// Pixels shared by two rectangles count twice, so overlapping results use up a case's limit
// sooner.
long long Area(const std::vector<PixelRect>& rects) {
  long long a = 0;
  for (const PixelRect& r : rects) a += r.area();
  return a;
}
// One rectangle has to hold all of r; an r covered only by several together counts as not covered.
bool Covers(const std::vector<PixelRect>& rects, const PixelRect& r) {
  for (const PixelRect& d : rects)
    if (d.Intersect(r) == r) return true;
  return false;
}

TEST(DirtyRegionsTest, OnlyWhatChangedIsDrawnAgain) {
  const std::vector<DrawRecord> before{kBack, At(10, 100, 100), At(11, 300, 500), At(12, 20, 800)};
  struct Case {
    const char* what;
    std::vector<DrawRecord> now;
    std::vector<PixelRect> mustCover;
    long long maxArea;
  };
  // In the moved case the two squares share 20 columns: joined they span x 100 to 160, 60 * 40 =
  // 2400 pixels, while listed apart they would add up to 3200 and fail.
  const Case cases[] = {
      {"nothing changed", before, {}, 0},
      {"a sprite moved: where it was and where it is",
       {kBack, At(13, 120, 100), At(11, 300, 500), At(12, 20, 800)},
       {{100, 100, 140, 140}, {120, 100, 160, 140}},
       60 * 40},
      {"a sprite went away", {kBack, At(10, 100, 100), At(12, 20, 800)}, {{300, 500, 340, 540}}, 40 * 40},
      {"a sprite came",
       {kBack, At(10, 100, 100), At(11, 300, 500), At(12, 20, 800), At(14, 400, 50)},
       {{400, 50, 440, 90}},
       40 * 40},
      {"two sprites changed places in the drawing order",
       {kBack, At(11, 300, 500), At(10, 100, 100), At(12, 20, 800)},
       {{100, 100, 140, 140}},  // drawn again there, in the new order, with all it overlaps
       2 * 40 * 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dirty = DirtyRegions::Diff(before, c.now, kW, kH);
    for (const PixelRect& r : c.mustCover) EXPECT_TRUE(Covers(dirty, r)) << r.x0 << "," << r.y0;
    // Without this upper limit, an answer of the whole screen would pass every mustCover check.
    EXPECT_LE(Area(dirty), c.maxArea);
  }
}

TEST(DirtyRegionsTest, ABackgroundChangeOrAMostlyNewFrameIsDrawnWhole) {
  const std::vector<DrawRecord> before{kBack, At(10, 100, 100)};
  const PixelRect screen{0, 0, kW, kH};
  EXPECT_EQ(DirtyRegions::Diff(before, {DrawRecord{2, screen}, At(10, 100, 100)}, kW, kH),
            std::vector<PixelRect>{screen});
  // Many scattered changes past the share: one rectangle, the screen.
  std::vector<DrawRecord> now{kBack};
  // Three columns 180 apart and four rows 240 apart, none touching: 12 * 170 * 170 = 346800 of the
  // screen's 518400 pixels, about two thirds.
  for (int i = 0; i < 12; ++i) now.push_back(At(100 + i, (i % 3) * 180, (i / 3) * 240, 170));
  EXPECT_EQ(DirtyRegions::Diff(before, now, kW, kH), std::vector<PixelRect>{screen});
}

TEST(DirtyRegionsTest, RectanglesAreClippedToTheScreenAndMergedWithoutOverlap) {
  const std::vector<DrawRecord> before{kBack};
  std::vector<DrawRecord> now{kBack, {5, {-30, -30, 20, 20}}};
  auto dirty = DirtyRegions::Diff(before, now, kW, kH);
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0], (PixelRect{0, 0, 20, 20}));

  std::vector<PixelRect> many;
  // The steps of 13 and 23 exceed the side of 8, so these squares are all disjoint.
  for (int i = 0; i < 40; ++i) many.push_back({i * 13, i * 23, i * 13 + 8, i * 23 + 8});
  // It holds the square at 0, 0 and cuts the one at 13, 23, which reaches y 31, so a rectangle
  // covering both must grow past 30.
  many.push_back({0, 0, 30, 30});  // overlaps the first ones
  auto merged = DirtyRegions::Merge(many, DirtyRegions::kMaxRects);
  EXPECT_LE(merged.size(), static_cast<std::size_t>(DirtyRegions::kMaxRects));
  for (const PixelRect& r : many) EXPECT_TRUE(Covers(merged, r));
  for (std::size_t i = 0; i < merged.size(); ++i)
    for (std::size_t j = i + 1; j < merged.size(); ++j) EXPECT_FALSE(merged[i].Overlaps(merged[j]));
}

}  // namespace
