/*
 * Checks the ball-sorting board's rules by building small positions and comparing the resulting
 * tubes and move record. A tube is a vector of colour numbers with its top ball last. CheckMove
 * gives a verdict without playing the move, and Apply must agree with it, changing the tubes and
 * the history when the verdict is Ok. Undo takes moves back from that history, newest first,
 * without being bound by the move rule. The remaining tests cover the tube limit, selection and
 * the winning position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/ballsort/rules/SortBallBoard.hpp"

namespace Quorvale::SortBall {
namespace {

using Tubes = std::vector<std::vector<int>>;

// One position, one move given as source and target index, and the verdict CheckMove must return;
// the name is printed on failure.
struct MoveCase {
  const char* name;
  Tubes tubes;
  SortBallMove move;
  MoveCheck expected;
};

// Colour is compared between top balls alone: from {0, 1} to {2, 1} is fine because both tops are
// 1. A matching top does not help a full target, and a one-colour source is locked once it reaches
// the capacity, so {0, 0} may still move while {0, 0, 0} may not.
TEST(SortBallBoardMoves, FollowTheGameRule) {
  // Capacity 3 throughout; colours 0 = red, 1 = blue, 2 = green.
  const MoveCase cases[] = {
      {"complete source refused", {{0, 0, 0}, {}}, {0, 1}, MoveCheck::SourceComplete},
      {"same tube refused", {{0, 1}, {}}, {0, 0}, MoveCheck::SameTube},
      {"full target refused though colours match", {{1, 0}, {1, 2, 0}}, {0, 1}, MoveCheck::TargetFull},
      {"colour mismatch refused", {{0, 1}, {0}}, {0, 1}, MoveCheck::ColourMismatch},
      {"empty source refused", {{}, {0}}, {0, 1}, MoveCheck::SourceEmpty},
      {"tube outside the board refused", {{0}, {}}, {0, 2}, MoveCheck::NoSuchTube},
      {"negative tube refused", {{0}, {}}, {-1, 0}, MoveCheck::NoSuchTube},
      {"empty target accepted", {{0, 1}, {}}, {0, 1}, MoveCheck::Ok},
      {"matching top accepted", {{0, 1}, {2, 1}}, {0, 1}, MoveCheck::Ok},
      {"full mixed source may be picked", {{0, 1, 2}, {2}}, {0, 1}, MoveCheck::Ok},
      {"full one-colour tube of a larger count is complete",
       {{2, 2, 2}, {2, 2, 2}, {}},
       {1, 2},
       MoveCheck::SourceComplete},
      {"part-filled one-colour source may move", {{0, 0}, {}}, {0, 1}, MoveCheck::Ok},
  };
  for (const MoveCase& c : cases) {
    // A fresh board for each case means the history starts empty, so an entry after a refusal
    // could come only from the refused move.
    SortBallBoard board(3, c.tubes);
    EXPECT_EQ(board.CheckMove(c.move), c.expected) << c.name;
    // Held as a separate copy, so Apply cannot alter what the board is compared with.
    Tubes before = board.Tubes();
    bool applied = board.Apply(c.move);
    EXPECT_EQ(applied, c.expected == MoveCheck::Ok) << c.name;
    if (!applied) {
      EXPECT_EQ(board.Tubes(), before) << c.name << ": a refused move changed the board";
      EXPECT_TRUE(board.History().empty()) << c.name;
    }
  }
}

TEST(SortBallBoardMoves, ApplyMovesOneTopBallAndRecordsIt) {
  // Two balls of colour 1 lie on top of tube 0, but a move carries just one, leaving {0, 1} and
  // making the target {2, 1, 1}.
  SortBallBoard board(4, {{0, 1, 1}, {2, 1}, {}});
  ASSERT_TRUE(board.Apply({0, 1}));
  EXPECT_EQ(board.Tube(0), (std::vector<int>{0, 1}));
  EXPECT_EQ(board.Tube(1), (std::vector<int>{2, 1, 1}));
  ASSERT_EQ(board.History().size(), 1u);
  EXPECT_EQ(board.History()[0], (SortBallMove{0, 1}));
}

TEST(SortBallBoardMoves, LegalMovesAreExactlyThePairsCheckMoveAccepts) {
  const Tubes positions[] = {
      {{0, 1, 2, 0}, {1, 1}, {2}, {}, {0, 0, 0, 0}},
      {{3, 3, 3, 3}, {1, 2, 1}, {2, 1, 2, 1}, {}},
      {{0}, {0}, {0}, {0}, {1, 1, 1, 1}},
  };
  for (const Tubes& tubes : positions) {
    SortBallBoard board(4, tubes);
    // Built by source and then by target, both ascending. The vectors are compared in order, so
    // LegalMoves must list its moves in this same sequence.
    std::vector<SortBallMove> expected;
    for (int from = 0; from < board.TubeCount(); ++from)
      for (int to = 0; to < board.TubeCount(); ++to)
        if (board.CheckMove({from, to}) == MoveCheck::Ok) expected.push_back({from, to});
    EXPECT_EQ(board.LegalMoves(), expected);
  }
}

TEST(SortBallBoardUndo, RestoresEachEarlierBoardNewestFirst) {
  // The six moves sort alternating colours: tube 2 collects three 1s, tube 3 three 0s, and tubes 0
  // and 1 keep one ball each.
  SortBallBoard board(4, {{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}});
  const std::vector<SortBallMove> moves = {{0, 2}, {1, 3}, {0, 3}, {1, 2}, {0, 2}, {1, 3}};
  // Entry k is the board after k moves, so entry 0 is the start. Undoing with left moves on record
  // must therefore bring back entry left − 1.
  std::vector<Tubes> seen = {board.Tubes()};
  for (SortBallMove move : moves) {
    ASSERT_TRUE(board.Apply(move)) << move.from << "->" << move.to;
    seen.push_back(board.Tubes());
  }
  ASSERT_EQ(board.History(), moves);
  for (size_t left = moves.size(); left > 0; --left) {
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.Tubes(), seen[left - 1]) << "after undoing move " << left;
    EXPECT_EQ(board.History().size(), left - 1);
  }
  EXPECT_FALSE(board.Undo()) << "an empty record has nothing to undo";
  EXPECT_EQ(board.Tubes(), seen.front());
}

// Undo must not pass the reverse move through CheckMove. In the first case, taking 0 off {1, 0}
// exposes a 1, on which 0 may not be placed. In the second, the move fills {0} to {0, 0} at
// capacity 2, which locks that tube as a source.
TEST(SortBallBoardUndo, ReversesMovesTheRuleWouldNotAllowBack) {
  struct Case {
    const char* name;
    int capacity;
    Tubes tubes;
    SortBallMove move;
    MoveCheck reverse;  // what the rule says of the move back
  };
  const Case cases[] = {
      {"the source's new top is another colour", 3, {{1, 0}, {}}, {0, 1}, MoveCheck::ColourMismatch},
      {"the move completed its target", 2, {{1, 0}, {0}}, {0, 1}, MoveCheck::SourceComplete},
  };
  for (const Case& c : cases) {
    SortBallBoard board(c.capacity, c.tubes);
    ASSERT_TRUE(board.Apply(c.move)) << c.name;
    EXPECT_EQ(board.CheckMove({c.move.to, c.move.from}), c.reverse) << c.name;
    ASSERT_TRUE(board.Undo()) << c.name;
    EXPECT_EQ(board.Tubes(), c.tubes) << c.name;
  }
}

TEST(SortBallBoardExtraTube, AddsAnEmptyTubeUpToThirteen) {
  // Eleven tubes leave room for two more before the limit of 13.
  Tubes tubes(11);
  tubes[0] = {0, 1};
  SortBallBoard board(4, tubes);
  // Puts one move on record first, so the later count shows that adding tubes neither adds to the
  // history nor clears it.
  ASSERT_TRUE(board.Apply({0, 5}));
  ASSERT_TRUE(board.AddTube());  // 12
  EXPECT_EQ(board.TubeCount(), 12);
  EXPECT_TRUE(board.Tubes().back().empty());
  ASSERT_TRUE(board.AddTube());  // 13
  EXPECT_FALSE(board.CanAddTube());
  EXPECT_FALSE(board.AddTube());
  EXPECT_EQ(board.TubeCount(), 13);
  EXPECT_EQ(board.History().size(), 1u) << "adding a tube is not a move";
  // Index 12 is the tube added last; tube 0 still holds its ball 0 after the first move took the
  // 1.
  ASSERT_TRUE(board.Apply({0, 12})) << "the added tube takes balls like any other";
  EXPECT_EQ(board.Tube(12), (std::vector<int>{0}));
}

struct WinCase {
  const char* name;
  int capacity;
  Tubes tubes;
  bool won;
};

// A colour may be split over several tubes as long as each is full: {0, 0} twice wins at capacity
// 2, while {0, 0} and {0} at capacity 3 do not.
TEST(SortBallBoardWin, EveryTubeEmptyOrComplete) {
  const WinCase cases[] = {
      {"sorted with empty tubes", 3, {{0, 0, 0}, {}, {1, 1, 1}, {}}, true},
      {"one colour over two tubes", 2, {{0, 0}, {0, 0}}, true},
      {"one colour but not full", 3, {{0, 0}, {0}, {1, 1, 1}}, false},
      {"full but mixed", 3, {{0, 0, 1}, {1, 1, 0}}, false},
      {"a lone ball", 3, {{0, 0, 0}, {1}, {1, 1}}, false},
  };
  for (const WinCase& c : cases) EXPECT_EQ(SortBallBoard(c.capacity, c.tubes).IsWon(), c.won) << c.name;
}

// An empty tube is not complete, although it does not prevent a win. Selection is refused for both
// complete and empty tubes, for different reasons: one is finished and the other has no ball to
// give.
TEST(SortBallBoardWin, CompleteMeansExactlyFullAndOneColour) {
  SortBallBoard board(3, {{2, 2, 2}, {2, 2}, {2, 2, 1}, {}});
  EXPECT_TRUE(board.IsComplete(0));
  EXPECT_FALSE(board.IsComplete(1));
  EXPECT_FALSE(board.IsComplete(2));
  EXPECT_FALSE(board.IsComplete(3));
  EXPECT_FALSE(board.CanSelect(0));
  EXPECT_TRUE(board.CanSelect(2)) << "a full tube of mixed colours can be selected";
  EXPECT_FALSE(board.CanSelect(3));
}

}  // namespace
}  // namespace Quorvale::SortBall
