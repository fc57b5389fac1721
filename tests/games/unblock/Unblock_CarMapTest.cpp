/*
 * Pins the text format of a level: a move count, a space, then two characters per piece, the first
 * giving the cell and the second the type. Parsing is checked piece by piece, for short or odd
 * input, and by writing levels back to the same text. The last test breaks one valid level in
 * different ways and looks for the matching reason from Validate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/unblock/rules/Unblock_CarMap.hpp"

namespace Quorvale::Unblock {
namespace {

// The order here is type, x, y, whereas Unblock_CarPosition takes id, x, y, type; mixing them up
// still compiles, because all are integers.
struct ExpectedPiece {
  int32_t type, x, y;
};

void ExpectPieces(const Unblock_CarMap& map, const std::vector<ExpectedPiece>& expected) {
  // A wrong count ends this helper before the loop can index past the parsed pieces. It returns
  // only from the helper, so the calling test carries on.
  ASSERT_EQ(map.pieces.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    EXPECT_EQ(map.pieces[i].pType, expected[i].type);
    EXPECT_EQ(map.pieces[i].x, expected[i].x);
    EXPECT_EQ(map.pieces[i].y, expected[i].y);
    EXPECT_EQ(map.pieces[i].id, 1);
  }
}

TEST(UnblockCarMapParse, LevelOneInStringOrder) {
  const Unblock_CarMap map = Unblock_CarMap::Parse("5 2103:342N5X5b5Q4");
  EXPECT_EQ(map.minMoves, 5);
  // Pieces keep the order of the string, which callers use as car indices: the pair 21 comes first
  // as type 1 at column 0, row 2, and Q4 last as type 4 at column 3, row 3.
  ExpectPieces(map, {{1, 0, 2}, {3, 0, 0}, {3, 1, 0}, {2, 0, 4}, {5, 3, 0}, {5, 4, 0}, {5, 5, 0}, {4, 3, 3}});
}

TEST(UnblockCarMapParse, LevelTwoHasTheMainCarThird) {
  const Unblock_CarMap map = Unblock_CarMap::Parse("15 :4;421[244?2F3P5X5");
  EXPECT_EQ(map.minMoves, 15);
  ExpectPieces(map,
               {{4, 1, 0}, {4, 1, 1}, {1, 0, 2}, {2, 4, 3}, {4, 0, 4}, {2, 1, 5}, {3, 2, 2}, {5, 3, 2}, {5, 4, 0}});
}

TEST(UnblockCarMapParse, BackslashIsColumnFourRowFour) {
  const Unblock_CarMap map = Unblock_CarMap::Parse("51 :2P134\\252S205;3E3H3Q3X3c5");
  EXPECT_EQ(map.minMoves, 51);
  ASSERT_EQ(map.pieces.size(), 13u);
  EXPECT_EQ(map.pieces[3], Unblock_CarPosition(1, 4, 4, 2));
  EXPECT_EQ(map.pieces[12], Unblock_CarPosition(1, 5, 1, 5));
}

TEST(UnblockCarMapParse, ShortOrOddPiecePartsTable) {
  struct Case {
    const char* text;
    int32_t moves;
    size_t pieces;
  };
  // Only whole pairs count, and neither a missing piece part nor a leftover character spoils the
  // move count.
  const Case cases[] = {
      {"7", 7, 0},      // no piece part at all
      {"7 ", 7, 0},     // empty piece part
      {"7 2", 7, 0},    // a single character
      {"7 21", 7, 1},   // one piece
      {"7 21:", 7, 1},  // trailing odd character ignored
      {"12 2103:", 12, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Unblock_CarMap map = Unblock_CarMap::Parse(c.text);
    EXPECT_EQ(map.minMoves, c.moves);
    EXPECT_EQ(map.pieces.size(), c.pieces);
  }
}

TEST(UnblockCarMapParse, LevelStringRoundTrips) {
  for (const char* text : {"5 2103:342N5X5b5Q4", "15 :4;421[244?2F3P5X5", "51 :2P134\\252S205;3E3H3Q3X3c5",
                           "32 X2Y2F1=4S215;3H3N3Z5d3f3"}) {
    EXPECT_EQ(Unblock_CarMap::Parse(text).ToLevelString(), text);
  }
}

TEST(UnblockCarMapPrint, OneTabSeparatedLinePerPiece) {
  std::vector<std::string> lines;
  Unblock_CarMap::Parse("5 2103:342N5X5b5Q4").PrintMap([&](const std::string& l) { lines.push_back(l); });
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "x: 0\ty: 2\ttype: 1");
  EXPECT_EQ(lines[7], "x: 3\ty: 3\ttype: 4");
}

TEST(UnblockCarMapValidate, RejectsEachBrokenRule) {
  // Level 1 with one rule broken at a time.
  ASSERT_EQ(Unblock_CarMap::Parse("5 2103:342N5X5b5Q4").Validate(), "");
  // Sixteen copies of the main car share one cell, so other rules are broken as well, but the
  // reason must still name the count.
  std::string sixteen = "5 ";
  for (int i = 0; i < 16; ++i) sixteen += "21";
  struct Case {
    std::string text;
    const char* reason;
  };
  // Reasons number the pieces from 0. The appended pair :2 is the ninth, so piece 8, and it lands
  // on the cell of piece 2, the pair :3 at column 1, row 0.
  const Case cases[] = {
      {"5 2103:342N5X5b5", "has 7 pieces"},
      {sixteen, "has 16 pieces"},
      {"5 2103:342N5X5b5Q6", "unknown type 6"},
      {"5 2103:342N5X5b5Q0", "unknown type 0"},
      {"5 2103:342N5X5b5e4", "piece 7 leaves the board"},  // long car from column 5
      {"5 2103:342N5X5b5S5", "piece 7 leaves the board"},  // long car from row 5 upwards
      {"5 2103:342N5X5b5Q4:2", "piece 8 overlaps piece 2"},
      {"5 5103:342N5X5b5Q4", "off the exit row"},
      {"5 2203:342N5X5b5Q4", "has 0 main cars"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string reason = Unblock_CarMap::Parse(c.text).Validate();
    // Matches a part of the reason, so the wording around it may change freely.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

}  // namespace
}  // namespace Quorvale::Unblock
