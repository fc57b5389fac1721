/*
 * Follows a level from JSON text through ReadLevel to a record, and from there through Validate
 * and FromLevel to a board. Reading refuses broken text and values of the wrong type, while absent
 * keys pass and are left for validation to refuse. FromLevel has to agree with Validate on every
 * case, in both verdict and reason. The way back, with WriteLevel and ToLevel, is checked by round
 * trips.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/ballsort/rules/SortBallBoard.hpp"
#include "games/ballsort/rules/SortBall_LevelGame.hpp"

namespace Quorvale::SortBall {
namespace {

// Each pair is a type and a tube, both counted from 1 as in the files. Ids follow the order of the
// list, and possition stays 0, so the order of the pairs alone tells which ball of a tube lies
// lower.
SortBall_LevelGame Level(int tubes, int max, std::vector<std::pair<int, int>> typeAndTube) {
  SortBall_LevelGame level;
  level.tube = tubes;
  level.max = max;
  for (auto [type, tube] : typeAndTube) level.pieces.push_back({static_cast<int>(level.pieces.size()), type, tube, 0});
  return level;
}

TEST(SortBallLevelRead, ReadsTheFileFormat) {
  LevelReadResult read = ReadLevel(R"({"tube": 3, "max": 2, "pieces": [
      {"id": 0, "type": 2, "tube": 1, "possition": 0},
      {"id": 1, "type": 1, "tube": 3, "possition": 0},
      {"id": 2, "type": 1, "tube": 1, "possition": 1},
      {"id": 3, "type": 2, "tube": 3, "possition": 1}]})");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.level.tube, 3);
  EXPECT_EQ(read.level.max, 2);
  ASSERT_EQ(read.level.pieces.size(), 4u);
  EXPECT_EQ(read.level.pieces[3].type, 2);
  EXPECT_EQ(read.level.pieces[3].tube, 3);
  EXPECT_EQ(read.level.pieces[3].possition, 1);

  // Pieces of one tube listed apart stack in array order, the earlier lower; colours count from 0.
  std::string why;
  std::optional<SortBallBoard> board = SortBallBoard::FromLevel(read.level, &why);
  ASSERT_TRUE(board) << why;
  // Tube 1 of the file gets type 2 and then type 1, which become colours 1 and 0 from the bottom
  // up. Tube 3 of the file is index 2 here.
  EXPECT_EQ(board->Tube(0), (std::vector<int>{1, 0}));
  EXPECT_TRUE(board->Tube(1).empty());
  EXPECT_EQ(board->Tube(2), (std::vector<int>{0, 1}));
}

TEST(SortBallLevelRead, RefusesMalformedTextWithAReason) {
  // Values of the wrong type must be refused and not converted: 2.5 may not become 2, nor true
  // become 1. The other texts are empty, cut short, or have an array or object in the wrong place.
  const char* texts[] = {
      "",
      "{\"tube\": 2, \"max\": 4, \"pieces\": [",
      "[1, 2, 3]",
      "{\"tube\": \"two\", \"max\": 4, \"pieces\": []}",
      "{\"tube\": 2.5, \"max\": 4, \"pieces\": []}",
      "{\"tube\": 2, \"max\": true, \"pieces\": []}",
      "{\"tube\": 2, \"max\": 4, \"pieces\": {}}",
      "{\"tube\": 2, \"max\": 4, \"pieces\": [7]}",
      "{\"tube\": 2, \"max\": 4, \"pieces\": [{\"type\": null, \"tube\": 1}]}",
  };
  for (const char* text : texts) {
    LevelReadResult read = ReadLevel(text);
    EXPECT_FALSE(read.ok) << text;
    EXPECT_FALSE(read.error.empty()) << text;
  }
}

TEST(SortBallLevelRead, WriteThenReadGivesTheSameLevel) {
  SortBall_LevelGame level = Level(4, 3, {{1, 1}, {2, 1}, {1, 2}, {3, 4}, {2, 2}});
  std::string text = WriteLevel(level);
  // Keys sorted by name would put max ahead of tube.
  EXPECT_LT(text.find("\"tube\""), text.find("\"max\"")) << "keys keep the file's order";
  LevelReadResult read = ReadLevel(text);
  ASSERT_TRUE(read.ok) << read.error;
  // Comparing the second text with the first covers all that WriteLevel puts out, without listing
  // the fields here.
  EXPECT_EQ(WriteLevel(read.level), text);
  EXPECT_EQ(LevelResourcePath(7), "sortball/lvl7");
}

struct ValidateCase {
  const char* name;
  SortBall_LevelGame level;
  bool valid;
};

TEST(SortBallLevelValidate, ChecksTheWholeRecord) {
  // Cases are built so that the named rule is the one broken. In "tube over capacity" three balls
  // go into tube 1 with max 2, yet both colours have two balls, so the colour count is in order.
  // In the colour count case colour 1 has three balls and colour 2 only two, with max 3.
  const ValidateCase cases[] = {
      {"playable", Level(3, 2, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}), true},
      {"a colour filling two tubes", Level(3, 2, {{1, 1}, {1, 2}, {1, 1}, {1, 3}}), true},
      {"no tubes", Level(0, 2, {{1, 1}}), false},
      {"more tubes than any screen shows", Level(14, 2, {{1, 1}, {1, 2}}), false},
      {"no capacity", Level(2, 0, {{1, 1}}), false},
      {"taller than any row shows", Level(2, 7, {{1, 1}}), false},
      {"no balls", Level(2, 2, {}), false},
      {"tube number 0", Level(2, 2, {{1, 0}, {1, 1}}), false},
      {"tube past the board", Level(2, 2, {{1, 1}, {1, 3}}), false},
      {"colour 0", Level(2, 2, {{0, 1}, {0, 2}}), false},
      {"colour past the skins", Level(2, 2, {{13, 1}, {13, 2}}), false},
      {"tube over capacity", Level(2, 2, {{1, 1}, {2, 1}, {1, 1}, {2, 2}}), false},
      {"colour count not a multiple of the capacity", Level(3, 3, {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}}), false},
      {"starts sorted", Level(3, 2, {{1, 1}, {1, 1}, {2, 3}, {2, 3}}), false},
  };
  for (const ValidateCase& c : cases) {
    std::string reason = SortBallBoard::Validate(c.level);
    // An empty reason is how Validate says that the level is valid.
    EXPECT_EQ(reason.empty(), c.valid) << c.name << ": " << reason;
    std::string fromLevelReason;
    EXPECT_EQ(SortBallBoard::FromLevel(c.level, &fromLevelReason).has_value(), c.valid) << c.name;
    // The string starts empty, so FromLevel has to leave it empty for a valid level and give the
    // same words as Validate for a refused one.
    EXPECT_EQ(fromLevelReason, reason) << c.name;
  }
}

TEST(SortBallLevelValidate, MissingKeysFailValidationNotReading) {
  LevelReadResult read = ReadLevel("{}");
  ASSERT_TRUE(read.ok) << "absent keys keep their defaults";
  EXPECT_FALSE(SortBallBoard::Validate(read.level).empty());
}

TEST(SortBallLevelValidate, ToLevelRebuildsTheSameBoard) {
  // Each colour has exactly three balls, matching the capacity, because FromLevel would refuse the
  // level otherwise. The empty second tube has no piece to stand for it, so it survives only
  // through the tube count and the tube numbers of the others.
  SortBallBoard board(3, {{2, 0, 1}, {}, {0, 0}, {1, 2, 2}, {1}});
  std::optional<SortBallBoard> rebuilt = SortBallBoard::FromLevel(board.ToLevel());
  ASSERT_TRUE(rebuilt);
  EXPECT_TRUE(rebuilt->SamePosition(board));
}

}  // namespace
}  // namespace Quorvale::SortBall
