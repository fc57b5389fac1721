/*
 * Checks the arithmetic that maps level numbers, counted from 1, to pages and button slots,
 * counted from 0, and the turning between pages.
 */
#include <gtest/gtest.h>

#include "hub/services/LevelPages.hpp"

namespace Quorvale {
namespace {

TEST(LevelPages, PageOfALevelAndTheButtonsOfAPage) {
  // 396 = 13 × 30 + 6, so there are 14 pages and the last holds levels 391 to 396 in slots 0 to 5.
  // Levels outside the range clamp to the nearest page.
  const LevelPages pages{30, 396};
  EXPECT_EQ(pages.PageCount(), 14);
  struct Case {
    int level, page;
  } cases[] = {{1, 0}, {30, 0}, {31, 1}, {45, 1}, {390, 12}, {391, 13}, {396, 13}, {0, 0}, {999, 13}};
  for (const Case& c : cases) EXPECT_EQ(pages.PageOf(c.level), c.page) << c.level;
  EXPECT_EQ(pages.LevelAt(1, 0), 31);
  EXPECT_EQ(pages.LevelAt(1, 29), 60);
  EXPECT_EQ(pages.LevelAt(13, 5), 396);
  EXPECT_EQ(pages.LevelAt(13, 6), 0) << "past the last level the button hides";
  // Slot 30 lies beyond a page of 30, so it gives 0 and doesn't run on to level 31.
  EXPECT_EQ(pages.LevelAt(0, 30), 0);
}

TEST(LevelPages, TurningPagesWrapsAtBothEnds) {
  const LevelPages pages{30, 396};
  EXPECT_EQ(pages.Next(13), 0);
  EXPECT_EQ(pages.Previous(0), 13);
  EXPECT_EQ(pages.Next(4), 5);
  EXPECT_EQ(pages.Previous(5), 4);
  int page = 0;
  for (int i = 0; i < pages.PageCount(); ++i) page = pages.Next(page);
  EXPECT_EQ(page, 0) << "a full round comes back";
}

}  // namespace
}  // namespace Quorvale
