#include <gtest/gtest.h>

#include <string>

#include "games/unblock/rules/UnblockBoard.hpp"

namespace Quorvale::Unblock {
namespace {

constexpr const char* kLevel1 = "5 2103:342N5X5b5Q4";
constexpr const char* kLevel2 = "15 :4;421[244?2F3P5X5";

UnblockBoard PlaceLevel(const char* text) {
  UnblockBoard board;
  board.Place(Unblock_CarMap::Parse(text));
  return board;
}

TEST(UnblockBoardPlace, LevelOneMatrixHoldsTypesByRowFromTheBottom) {
  const UnblockBoard board = PlaceLevel(kLevel1);
  const UnblockBoard::Matrix expected{{
      {3, 3, 0, 5, 5, 5},  // y = 0
      {3, 3, 0, 5, 5, 5},
      {1, 1, 0, 5, 5, 5},  // the exit row
      {0, 0, 0, 4, 4, 4},
      {2, 2, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
  }};
  EXPECT_EQ(board.matrix(), expected);
  EXPECT_EQ(board.At(3, 1), 5);
  EXPECT_EQ(board.At(6, 0), -1);
  EXPECT_EQ(board.CarAt(5, 3), 7);
  EXPECT_EQ(board.CarAt(5, 5), -1);
}

TEST(UnblockBoardPlace, PlacingAgainStartsFromAnEmptyBoard) {
  UnblockBoard board = PlaceLevel(kLevel1);
  board.Place(Unblock_CarMap::Parse(kLevel2));
  EXPECT_EQ(board.CarCount(), 9u);
  EXPECT_EQ(board.At(5, 0), 0);  // level 1's long car is gone
  EXPECT_EQ(board.At(4, 3), 2);
  EXPECT_EQ(board.At(5, 3), 2);
}

TEST(UnblockBoardSlide, StopsAtTheEdgeOrTheFirstTakenCell) {
  struct Case {
    size_t car;
    int32_t ask;
    int32_t moved;
    int32_t x, y;  // anchor afterwards
  };
  // All on level 1 as placed.
  const Case cases[] = {
      {0, 3, 1, 1, 2},    // main car stops before the long car at column 3
      {0, -1, 0, 0, 2},   // already at the left edge
      {7, -5, -3, 0, 3},  // long horizontal car runs to the left edge
      {7, 1, 0, 3, 3},    // already touches the right edge
      {4, 2, 0, 3, 0},    // vertical car under the long car cannot rise
      {3, 10, 4, 4, 4},   // a long drag still ends at the edge
      {1, 1, 0, 0, 0},    // blocked from above by the main car
      {2, -1, 0, 1, 0},   // at the bottom edge
      {6, 0, 0, 5, 0},    // no move asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("car " + std::to_string(c.car) + " ask " + std::to_string(c.ask));
    UnblockBoard board = PlaceLevel(kLevel1);
    EXPECT_EQ(board.Slide(c.car, c.ask), c.moved);
    EXPECT_EQ(board.Car(c.car).x, c.x);
    EXPECT_EQ(board.Car(c.car).y, c.y);
  }
}

TEST(UnblockBoardSlide, NeverJumpsOverACar) {
  // A short car on the top row and a vertical car two cells to its right.
  Unblock_CarMap map;
  map.pieces = {{1, 0, 5, 2}, {1, 3, 4, 3}, {1, 0, 2, 1}};
  UnblockBoard board;
  board.Place(map);
  EXPECT_EQ(board.Slide(0, 5), 1);
  EXPECT_EQ(board.Car(0).x, 1);
  EXPECT_EQ(board.CarAt(3, 5), 1);
}

TEST(UnblockBoardSlide, MatrixFollowsTheCar) {
  UnblockBoard board = PlaceLevel(kLevel1);
  ASSERT_EQ(board.Slide(7, -3), -3);
  ASSERT_EQ(board.Slide(4, 3), 3);
  for (int32_t y = 0; y < 3; ++y) EXPECT_EQ(board.At(3, y), 0) << y;
  for (int32_t y = 3; y < 6; ++y) EXPECT_EQ(board.At(3, y), 5) << y;
  EXPECT_EQ(board.At(0, 3), 4);
  EXPECT_EQ(board.At(5, 3), 0);
  EXPECT_EQ(board.Car(4), Unblock_CarPosition(1, 3, 3, 5));
}

TEST(UnblockBoardWin, OnlyTheMainCarAtColumnFourWins) {
  Unblock_CarMap map;
  map.pieces = {{1, 2, 2, 1}, {1, 4, 0, 2}, {1, 0, 4, 4}};
  UnblockBoard board;
  board.Place(map);
  EXPECT_FALSE(board.IsWinningCar(0));
  EXPECT_FALSE(board.IsSolved());
  EXPECT_EQ(board.Slide(1, 1), 0);  // a short car at column 4 of row 0
  EXPECT_FALSE(board.IsWinningCar(1));
  EXPECT_EQ(board.Slide(2, 9), 3);  // a long car touching the right edge
  EXPECT_FALSE(board.IsWinningCar(2));
  EXPECT_EQ(board.Slide(0, 9), 2);
  EXPECT_TRUE(board.IsWinningCar(0));
  EXPECT_TRUE(board.IsSolved());
  EXPECT_EQ(board.Slide(0, -1), -1);
  EXPECT_FALSE(board.IsSolved());
}

TEST(UnblockBoardFreeRange, FarthestFreeCellOnEachSide) {
  const UnblockBoard board = PlaceLevel(kLevel1);
  struct Case {
    size_t car;
    UnblockFreeRange range;
  };
  const Case cases[] = {
      {0, {0, 2, 2, 2}},  // main car: column 2 free, column 3 taken
      {7, {0, 3, 3, 3}},  // long car: three free columns to its left, none to its right
      {4, {3, 3, 0, 0}},  // boxed in vertically
      {3, {0, 5, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("car " + std::to_string(c.car));
    EXPECT_EQ(board.FreeRangeOf(c.car), c.range);
  }
  UnblockBoard open;
  Unblock_CarMap map;
  map.pieces = {{1, 2, 1, 5}};
  open.Place(map);
  EXPECT_EQ(open.FreeRangeOf(0), (UnblockFreeRange{2, 2, 5, 0}));
}

// The tutorial walks of levels 1 and 2 are legal slides that end in the win.
TEST(UnblockBoardTutorial, StepTablesPlayThroughToTheWin) {
  struct Step {
    size_t car;
    int32_t x, y;
  };
  struct Walkthrough {
    const char* level;
    std::vector<Step> steps;
  };
  const Walkthrough walks[] = {
      {kLevel1, {{7, 0, 3}, {4, 3, 3}, {5, 4, 3}, {6, 5, 3}, {0, 4, 2}}},
      {kLevel2,
       {{0, 0, 0},
        {1, 0, 1},
        {5, 4, 5},
        {7, 3, 0},
        {4, 3, 4},
        {6, 2, 4},
        {3, 0, 3},
        {6, 2, 2},
        {4, 0, 4},
        {5, 0, 5},
        {7, 3, 3},
        {8, 4, 3},
        {0, 3, 0},
        {1, 3, 1},
        {6, 2, 0},
        {2, 4, 2}}},
  };
  for (const Walkthrough& walk : walks) {
    UnblockBoard board = PlaceLevel(walk.level);
    for (size_t i = 0; i < walk.steps.size(); ++i) {
      const Step& step = walk.steps[i];
      SCOPED_TRACE(std::string(walk.level) + " step " + std::to_string(i));
      EXPECT_FALSE(board.IsSolved());
      const Unblock_CarPosition& car = board.Car(step.car);
      const bool horizontal = UnblockCarShape::AxisOf(car.pType) == UnblockAxis::HORIZONTAL;
      ASSERT_EQ(horizontal ? car.y : car.x, horizontal ? step.y : step.x) << "off its axis";
      const int32_t ask = horizontal ? step.x - car.x : step.y - car.y;
      ASSERT_EQ(board.Slide(step.car, ask), ask);
    }
    EXPECT_TRUE(board.IsWinningCar(walk.steps.back().car));
  }
}

}  // namespace
}  // namespace Quorvale::Unblock
