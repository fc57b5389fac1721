/*
 * Checks how a tap is turned into a select, a drop, a move or nothing, given the board, the tube
 * selected before and the tube tapped. SortBallTap::Of only answers; the caller applies the move,
 * so the board must come out unchanged. A table covers the single cases, and a sweep over pairs of
 * tubes ties the answers to what Apply accepts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "games/ballsort/rules/SortBallTap.hpp"

namespace Quorvale::SortBall {
namespace {

using Kind = SortBallTap::Kind;

// An expected value of {} is a default-made tap and stands for nothing happening.
struct TapCase {
  const char* name;
  std::vector<std::vector<int>> tubes;  // capacity 3; colours 0 = red, 1 = blue
  std::optional<int> selected;
  int tapped;
  SortBallTap expected;
};

TEST(SortBallTapTest, ATapBecomesSelectDropMoveOrNothing) {
  const TapCase cases[] = {
      {"first tap lifts a ball", {{0, 1}, {}}, std::nullopt, 0, {Kind::Select, 0, {}}},
      {"an empty tube cannot be picked", {{0, 1}, {}}, std::nullopt, 1, {}},
      {"a complete tube cannot be picked", {{0, 0, 0}, {1}}, std::nullopt, 0, {}},
      {"a full mixed tube can be picked", {{0, 1, 0}, {}}, std::nullopt, 0, {Kind::Select, 0, {}}},
      {"the lifted tube again puts the ball back", {{0, 1}, {}}, 0, 0, {Kind::Drop, 0, {}}},
      {"onto an empty tube moves", {{0, 1}, {}}, 0, 1, {Kind::Move, 0, {0, 1}}},
      {"onto the same colour moves", {{0, 1}, {1}}, 0, 1, {Kind::Move, 0, {0, 1}}},
      {"onto another colour drops back", {{0, 1}, {0}}, 0, 1, {Kind::Drop, 0, {}}},
      {"onto a full tube drops back", {{0, 1}, {1, 1, 0}}, 0, 1, {Kind::Drop, 0, {}}},
      {"onto a full tube of the same colour drops back", {{0, 1}, {0, 1, 1}}, 0, 1, {Kind::Drop, 0, {}}},
      {"a selection emptied by an undo does nothing", {{}, {0}}, 0, 1, {}},
      {"a tap outside the board does nothing", {{0}, {}}, std::nullopt, 2, {}},
      {"a stale selection outside the board counts as none", {{0}, {}}, 5, 0, {Kind::Select, 0, {}}},
  };
  for (const TapCase& c : cases) {
    SortBallBoard board(3, c.tubes);
    SortBallTap got = SortBallTap::Of(board, c.selected, c.tapped);
    EXPECT_EQ(got.kind, c.expected.kind) << c.name;
    EXPECT_EQ(got.tube, c.expected.tube) << c.name;
    // The move is compared for every kind, so a select or a drop has to leave it at its default.
    EXPECT_EQ(got.move, c.expected.move) << c.name;
    // The board is only read.
    EXPECT_TRUE(board.SamePosition(SortBallBoard(3, c.tubes))) << c.name;
    EXPECT_TRUE(board.History().empty()) << c.name;
  }
}

// All 16 pairs of the four tubes are tried, a tube with itself included. Tube 0 onto tube 1 is a
// move, since both end in colour 0 and tube 1 has room; tube 0 onto tube 2 is not, as 0 would land
// on 1.
TEST(SortBallTapTest, EveryMoveItAnswersIsOneTheBoardApplies) {
  SortBallBoard board(3, {{0, 1, 0}, {1, 0}, {1}, {}});
  for (int from = 0; from < board.TubeCount(); ++from)
    for (int to = 0; to < board.TubeCount(); ++to) {
      SortBallTap tap = SortBallTap::Of(board, from, to);
      // Each pair gets its own copy, because an applied move would change the board for the pairs
      // after it.
      SortBallBoard copy = board;
      bool legal = copy.Apply({from, to});
      EXPECT_EQ(tap.kind == Kind::Move, legal) << from << "->" << to;
    }
}

}  // namespace
}  // namespace Quorvale::SortBall
