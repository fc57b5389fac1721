#include <gtest/gtest.h>

#include <string>

#include "games/unblock/rules/UnblockBoard.hpp"
#include "games/unblock/rules/UnblockComponent.hpp"
#include "games/unblock/rules/UnblockSolver.hpp"

namespace Quorvale::Unblock {
namespace {

Unblock_CarMap Pieces(std::initializer_list<Unblock_CarPosition> pieces) {
  Unblock_CarMap map;
  map.pieces = pieces;
  return map;
}

TEST(UnblockSolver, SmallBoardsTable) {
  constexpr int32_t kNever = UnblockSolver::kUnsolvable;
  struct Case {
    const char* name;
    Unblock_CarMap map;
    int32_t moves;
  };
  const Case cases[] = {
      {"already at the edge", Pieces({{1, 4, 2, 1}}), 0},
      {"free road", Pieces({{1, 0, 2, 1}}), 1},
      {"one blocker", Pieces({{1, 0, 2, 1}, {1, 3, 2, 3}}), 2},
      // The long blocker can only rise once the short car above it has gone left.
      {"blocker behind blocker", Pieces({{1, 0, 2, 1}, {1, 2, 0, 5}, {1, 1, 4, 2}, {1, 3, 0, 3}, {1, 3, 3, 3}}), 3},
      {"horizontal car in front", Pieces({{1, 0, 2, 1}, {1, 3, 2, 2}}), kNever},
      {"walled in", Pieces({{1, 0, 2, 1}, {1, 2, 0, 5}, {1, 2, 3, 5}}), kNever},
  };
  UnblockSolver solver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(solver.Solve(c.map), c.moves);
  }
}

TEST(UnblockSolver, FixedLevelsNeedTheirStatedMoves) {
  UnblockSolver solver;
  for (const char* text : {"5 2103:342N5X5b5Q4", "15 :4;421[244?2F3P5X5", "51 :2P134\\252S205;3E3H3Q3X3c5",
                           "32 X2Y2F1=4S215;3H3N3Z5d3f3"}) {
    SCOPED_TRACE(text);
    const Unblock_CarMap map = Unblock_CarMap::Parse(text);
    EXPECT_EQ(solver.Solve(map), map.minMoves);
  }
}

// A path from the solver, replayed with the board's own slide rule, wins on its last slide and
// not before.
TEST(UnblockSolver, PathReplaysOnTheBoard) {
  UnblockSolver solver;
  for (const char* text : {"15 :4;421[244?2F3P5X5", "51 :2P134\\252S205;3E3H3Q3X3c5"}) {
    SCOPED_TRACE(text);
    const Unblock_CarMap map = Unblock_CarMap::Parse(text);
    const auto path = solver.SolvePath(map);
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(static_cast<int32_t>(path->size()), map.minMoves);
    UnblockBoard board;
    board.Place(map);
    for (const UnblockMove& move : *path) {
      EXPECT_FALSE(board.IsSolved());
      const Unblock_CarPosition& car = board.Car(static_cast<size_t>(move.car));
      const int32_t ask = (move.x - car.x) + (move.y - car.y);  // one of them is 0
      ASSERT_NE(ask, 0);
      ASSERT_EQ(board.Slide(static_cast<size_t>(move.car), ask), ask);
    }
    EXPECT_TRUE(board.IsWinningCar(static_cast<size_t>(path->back().car)));
  }
  EXPECT_FALSE(solver.SolvePath(Pieces({{1, 0, 2, 1}, {1, 3, 2, 2}})).has_value());
  EXPECT_EQ(solver.SolvePath(Pieces({{1, 4, 2, 1}}))->size(), 0u);
}

// The component's backward distances and the forward search agree on every state of a
// component; the component of the hardest level runs exactly 51 deep.
TEST(UnblockComponent, DistancesAgreeWithTheSolver) {
  const Unblock_CarMap hardest = Unblock_CarMap::Parse("51 :2P134\\252S205;3E3H3Q3X3c5");
  const UnblockStateSpace space(hardest);
  UnblockComponent component;
  ASSERT_TRUE(component.Explore(space, space.Initial(), 1000000));
  EXPECT_EQ(component.MaxDistance(), 51);
  EXPECT_EQ(component.distances()[0], 51);  // the seed comes first
  UnblockSolver solver;
  for (size_t i = 0; i < component.size(); i += 37) {
    EXPECT_EQ(solver.Solve(space.Decode(component.states()[i])), component.distances()[i]) << i;
  }
  EXPECT_FALSE(component.Explore(space, space.Initial(), 100));
}

TEST(UnblockComponent, UnwinnableComponentHasNoDistance) {
  const Unblock_CarMap map = Pieces({{1, 0, 2, 1}, {1, 3, 2, 2}, {1, 0, 0, 3}});
  const UnblockStateSpace space(map);
  UnblockComponent component;
  ASSERT_TRUE(component.Explore(space, space.Initial(), 1000));
  EXPECT_EQ(component.MaxDistance(), UnblockComponent::kNoWin);
  // Every placement is reachable except the blocker passing the main car, which it cannot.
  size_t expected = 0;
  for (int32_t m = 0; m <= 4; ++m) {
    for (int32_t b = 0; b <= 4; ++b) {
      for (int32_t v = 0; v <= 4; ++v) {
        const bool overlapMB = b < m + 2 && m < b + 2;
        const bool blocks = b < m;
        const bool overlapV = m == 0 && v >= 1 && v <= 2;
        expected += !overlapMB && !blocks && !overlapV;
      }
    }
  }
  EXPECT_EQ(component.size(), expected);
}

}  // namespace
}  // namespace Quorvale::Unblock
