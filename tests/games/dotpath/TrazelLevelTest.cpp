// The level record: reading, the whole check before anything is laid out, and the written form.
#include <gtest/gtest.h>

#include "games/dotpath/rules/Level.hpp"
#include "tests/games/dotpath/TrazelTestLevels.hpp"

namespace Trazel {
namespace {

using trazeltest::Picture;

// The two unknown keys sit at different depths, one on the record and one inside a cell, and
// neither may fail the read. Cells keep the order in which the text lists them, so grid[3] is the
// fourth entry.
TEST(TrazelLevel, ReadsTheFileFormatAndIgnoresOtherKeys) {
  LevelReadResult r = ReadLevel(
      R"({"levelID": 9, "col": 2, "row": 2, "extra": true, "grid": [
        {"id": 0, "num": 1, "x": 0, "y": 0}, {"id": 1, "num": 2, "x": 1, "y": 0},
        {"id": 2, "num": 0, "x": 0, "y": 1}, {"id": 3, "num": 3, "x": 1, "y": 1, "colour": "red"}]})");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.level.levelID, 9);
  EXPECT_EQ(r.level.col, 2);
  ASSERT_EQ(r.level.grid.size(), 4u);
  EXPECT_EQ(r.level.grid[3].num, 3);
  EXPECT_EQ(r.level.grid[2].num, 0);
}

// The wall is part of the round trip: it must be written as a cell with number 0, since dropping
// it would change the grid's size.
TEST(TrazelLevel, WrittenLevelsReadBackTheSame) {
  Level level = Picture({"1#", "23"});
  level.levelID = 4;
  LevelReadResult r = ReadLevel(WriteLevel(level));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.level.levelID, 4);
  ASSERT_EQ(r.level.grid.size(), level.grid.size());
  for (size_t i = 0; i < level.grid.size(); ++i) {
    EXPECT_EQ(r.level.grid[i].num, level.grid[i].num);
    EXPECT_EQ(r.level.grid[i].x, level.grid[i].x);
    EXPECT_EQ(r.level.grid[i].y, level.grid[i].y);
  }
  // The path carries no extension; the shipped-level test appends ".json" itself before it reads a
  // file.
  EXPECT_EQ(LevelResourcePath(7), "Trazel/lvl7");
}

TEST(TrazelLevel, RefusesBrokenTextWithAReason) {
  struct Case {
    const char* name;
    std::string text;
    const char* reasonHas;
  };
  // Each reason is matched as a part of the message, so wording around it may change. 4294967297
  // is 2^32 + 1: cut down to 32 bits it would become 1 and pass for a start dot, so the range has
  // to be checked before the value is narrowed.
  const Case cases[] = {
      {"broken JSON", R"({"col": 2, "row": )", "unreadable JSON"},
      {"not an object", "[1, 2]", "not a JSON object"},
      {"wrong type", R"({"col": "two", "row": 1, "grid": []})", "unreadable JSON"},
      // Numbers an int cannot hold are refused rather than converted.
      {"fraction", R"({"col": 2.5, "row": 1, "grid": []})", "\"col\" is not a whole number"},
      {"huge cell column", R"({"col": 1, "row": 1, "grid": [{"num": 1, "x": 2111111111111111111111111, "y": 0}]})",
       "\"grid x\" is not a whole number"},
      {"past int", R"({"col": 1, "row": 1, "grid": [{"num": 4294967297, "x": 0, "y": 0}]})", "\"grid num\""},
      {"empty", "{}", "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelReadResult r = ReadLevel(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.reasonHas), std::string::npos) << r.error;
  }
}

// Each record is built to break one rule while passing the checks that could hide it, because
// ValidateLevel's reason is compared and not just its refusal.
TEST(TrazelLevel, ValidateChecksTheWholeRecord) {
  Level unlisted = Picture({"12", "3."});
  Level twice = Picture({"12", "34"});
  // The fourth cell keeps its number 4 but moves onto (0, 0), where dot 1 already is. Four cells
  // are still listed for a 2 x 2 grid, so a plain count would not notice; only a check of
  // positions does.
  twice.grid[3] = {3, 4, 0, 0};
  Level outside = Picture({"12", "34"});
  outside.grid[3].x = 5;
  // 11 x 10 makes 110 cells. They are all walls, so the record has no start dot either, yet the
  // size is the reason expected.
  Level many = Level(11, 10);
  int id = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 11; ++x) many.grid.push_back({id++, 0, x, y});
  Level dots51 = Level(51, 1);
  for (int x = 0; x < 51; ++x) dots51.grid.push_back({x, x + 1, x, 0});
  // The extra first cell is the start dot, which leaves exactly 51 walls in the 52 columns and
  // keeps a missing start from being the reason.
  Level walls51 = Level(52, 1);
  walls51.grid.push_back({0, 1, 0, 0});
  for (int x = 1; x < 52; ++x) walls51.grid.push_back({x, 0, x, 0});
  struct Case {
    const char* name;
    Level level;
    const char* reasonHas;  // empty: valid
  };
  const Case cases[] = {
      {"good", Picture({"123", "654", "78#"}), ""},
      {"a single start dot", Picture({"1#"}), ""},
      {"unlisted cell", unlisted, "lists 3 cells for 4"},
      {"cell twice", twice, "listed twice"},
      {"outside", outside, "outside the grid"},
      {"gap in numbers", Picture({"12", "4#"}), "number 3 is missing"},
      {"number twice", Picture({"12", "2#"}), "given twice"},
      {"diagonal step", Picture({"1#", "#2"}), "not orthogonal"},
      {"far step", Picture({"1#2"}), "not orthogonal"},
      {"no start", Picture({"##"}), "no start dot"},
      {"larger than the pools", many, "larger than the pools"},
      {"51 dots in a row", dots51, "51 dots"},
      {"51 walls in a row", walls51, "51 walls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string reason = ValidateLevel(c.level);
    // An empty text is found in every string, so the valid cases need an exact comparison; a
    // search would pass whatever reason came back.
    if (std::string(c.reasonHas).empty())
      EXPECT_EQ(reason, "");
    else
      EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << reason;
  }
  // A picture has no sign for a negative number, so the second dot is changed after the level is
  // built.
  Level negative = Picture({"12"});
  negative.grid[1].num = -2;
  EXPECT_NE(ValidateLevel(negative).find("negative"), std::string::npos);
}

// The single-row cases above are wider than a usual board; here both limits are met on a 10 x 10
// grid, so neither can lean on the grid's shape or cell count.
TEST(TrazelLevel, FiftyOneDotsOrWallsAreRefusedWithinAFittingGrid) {
  // 51 dots on a 10 x 10 grid (49 walls): within 100 cells, beyond the dot pool.
  Level dots(10, 10);
  int num = 0, id = 0;
  for (int y = 0; y < 10; ++y)
    for (int xi = 0; xi < 10; ++xi) {
      const int x = y % 2 == 0 ? xi : 9 - xi;  // a snake, so the numbers step orthogonally
      // Cells are added in walking order, not row by row. Dot 50 ends row 4 at x = 9 and dot 51
      // starts row 5 at x = 9, right below it; the 49 cells after that get 0.
      dots.grid.push_back({id++, num < 51 ? ++num : 0, x, y});
    }
  EXPECT_NE(ValidateLevel(dots).find("51 dots"), std::string::npos) << ValidateLevel(dots);
  Level walls = dots;
  num = 0;
  // The grid is already in snake order, so numbering its first 49 cells again keeps each step
  // orthogonal and turns the other 51 into walls.
  for (Grid& g : walls.grid) g.num = num < 49 ? ++num : 0;
  EXPECT_NE(ValidateLevel(walls).find("51 walls"), std::string::npos) << ValidateLevel(walls);
}

// Numbered hands out the counter's value and then raises it: from 5 come 5 and 6, and 7 is left
// for the next record.
TEST(TrazelLevel, TheCounterNumbersRecordsAsTheyAreCreated) {
  Level::id = 5;
  EXPECT_EQ(Level::Numbered().levelID, 5);
  EXPECT_EQ(Level::Numbered().levelID, 6);
  EXPECT_EQ(Level::id, 7);
  // The counter is static and outlives the test, so it is put back to 0 to keep later tests in the
  // same run from starting at 7.
  Level::id = 0;
}

}  // namespace
}  // namespace Trazel
