/*
 * Checks two separate things: the number-path level text and the placing of its cells on the
 * screen. For the text, a board is written and parsed back, and a table of bad texts must each be
 * refused with a reason that names the trouble. The placing tests are plain arithmetic: a unit,
 * the cell positions built from it, and a camera size held between two limits.
 */
#include <gtest/gtest.h>

#include "games/numberpath/rules/CN_Layout.hpp"
#include "games/numberpath/rules/CN_Level.hpp"
#include "tests/games/numberpath/CN_TestLevels.hpp"

namespace Quorvale::ChainsNumber {
namespace {

TEST(CN_LevelFile, LevelNReadsFileNPlusFour) {
  EXPECT_EQ(CN_LevelFile::ResourcePath(1), "numberschain/Data/lvl5");
  EXPECT_EQ(CN_LevelFile::ResourcePath(396), "numberschain/Data/lvl400");
}

TEST(CN_LevelFile, WrittenLevelReadsBackTheSame) {
  // Each string is one board row, top row first, with `*` after a shown number and `#` for a wall.
  // This board is therefore 3 columns by 2 rows.
  CN_Level level = test::Board({"1* 2 #", "5* 4 3*"});
  CN_LevelRead back = CN_LevelFile::Parse(CN_LevelFile::Write(level));
  ASSERT_TRUE(back.ok) << back.error;
  ASSERT_EQ(back.level.grid.size(), level.grid.size());
  EXPECT_EQ(back.level.col, 3);
  EXPECT_EQ(back.level.row, 2);
  // Compared index by index, so the cells must also keep their order through the text. The size
  // assert above keeps the index in range.
  for (size_t i = 0; i < level.grid.size(); ++i) {
    EXPECT_EQ(back.level.grid[i].num, level.grid[i].num);
    EXPECT_EQ(back.level.grid[i].x, level.grid[i].x);
    EXPECT_EQ(back.level.grid[i].y, level.grid[i].y);
    EXPECT_EQ(back.level.grid[i].show, level.grid[i].show);
  }
}

TEST(CN_LevelFile, BadFilesAreRefusedWithTheReason) {
  const std::string ok = R"({"col":2,"row":1,"grid":[{"id":0,"num":1,"x":0,"y":0,"show":true},)"
                         R"({"id":1,"num":2,"x":1,"y":0,"show":true}]})";
  ASSERT_TRUE(CN_LevelFile::Parse(ok).ok);
  // `reason` is only a piece of the error, so the wording around it may change. A cell without
  // `show` counts as hidden, which is what "the start hidden" relies on. Some texts break two
  // rules, so the order of the checks matters: 1 and 200 also leave a gap, yet the limit must be
  // named, and the board 100000 wide has an empty grid, yet its side must be.
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"broken JSON", R"({"col":2,"row":1,"grid":[)", "parse"},
      {"not an object", "[1,2]", "one JSON object"},
      {"grid missing", R"({"col":2,"row":1})", "'grid'"},
      {"col not a number", R"({"col":"2","row":1,"grid":[]})", "'col'"},
      {"show not a flag", R"({"col":1,"row":1,"grid":[{"num":1,"x":0,"y":0,"show":1}]})", "'show'"},
      {"a number twice",
       R"({"col":3,"row":1,"grid":[{"num":1,"x":0,"y":0,"show":true},{"num":2,"x":1,"y":0},{"num":2,"x":2,"y":0}]})",
       "given twice"},
      {"a gap", R"({"col":2,"row":1,"grid":[{"num":1,"x":0,"y":0,"show":true},{"num":3,"x":1,"y":0,"show":true}]})",
       "2 is missing"},
      {"a cell outside",
       R"({"col":2,"row":1,"grid":[{"num":1,"x":0,"y":0,"show":true},{"num":2,"x":2,"y":0,"show":true}]})", "outside"},
      {"a cell listed twice",
       R"({"col":2,"row":1,"grid":[{"num":1,"x":0,"y":0,"show":true},{"num":2,"x":0,"y":0,"show":true}]})",
       "listed twice"},
      {"a number of 200", R"({"col":2,"row":1,"grid":[{"num":1,"x":0,"y":0,"show":true},{"num":200,"x":1,"y":0}]})",
       "above 199"},
      {"a negative number", R"({"col":2,"row":1,"grid":[{"num":1,"x":0,"y":0,"show":true},{"num":-2,"x":1,"y":0}]})",
       "negative"},
      {"the start hidden", R"({"col":2,"row":1,"grid":[{"num":1,"x":0,"y":0},{"num":2,"x":1,"y":0,"show":true}]})",
       "start"},
      {"only walls", R"({"col":1,"row":1,"grid":[{"num":0,"x":0,"y":0}]})", "no open cell"},
      {"a huge board", R"({"col":100000,"row":1,"grid":[]})", "a side"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CN_LevelRead r = CN_LevelFile::Parse(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
}

TEST(CN_Layout, CellsAreCentredAndTheTopRowIsRowZero) {
  const float unit = CN_Layout::Unit(300);
  EXPECT_FLOAT_EQ(unit, 3.f);
  // 5 x 7: the middle column at x = 0, the middle row at 0.2 units up.
  CN_Vec2 middle = CN_Layout::CellPosition(2, 3, 5, 7, unit);
  EXPECT_FLOAT_EQ(middle.x, 0.f);
  EXPECT_NEAR(middle.y, 0.2f * unit, 1e-5f);
  CN_Vec2 topLeft = CN_Layout::CellPosition(0, 0, 5, 7, unit);
  CN_Vec2 bottomRight = CN_Layout::CellPosition(4, 6, 5, 7, unit);
  EXPECT_LT(topLeft.x, bottomRight.x);
  EXPECT_GT(topLeft.y, bottomRight.y);
  // Column 0 of 5 lies two whole cells left of the middle column, so neighbours are exactly one
  // unit apart: -2 * 3 = -6.
  EXPECT_FLOAT_EQ(topLeft.x, -2 * unit);
}

TEST(CN_Layout, CameraSizeIsClamped) {
  // The unclamped size is col * 960 / 540 * 0.55 * 3. 3 columns give 8.8, raised to 13.8; 8 and 11
  // give about 23.47 and 32.27 and pass unchanged; 14 give about 41.07, cut to 36.8.
  struct Case {
    int col;
    float expected;
  } cases[] = {{3, 13.799999f}, {8, 8 * 960.f / 540.f * 0.55f * 3}, {11, 11 * 960.f / 540.f * 0.55f * 3}, {14, 36.8f}};
  for (const Case& c : cases) EXPECT_NEAR(CN_Layout::CameraSize(c.col, 540, 960, 3.f), c.expected, 1e-4f) << c.col;
  // The width divides in the formula, so a width of zero has to end at the smallest size, not at
  // the upper limit an infinite result would clamp to.
  EXPECT_FLOAT_EQ(CN_Layout::CameraSize(5, 0, 960, 3.f), CN_Layout::kMinCamera);
}

}  // namespace
}  // namespace Quorvale::ChainsNumber
