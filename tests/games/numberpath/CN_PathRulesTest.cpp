/*
 * Plays small boards through the path rules and checks the whole state after the steps, not just
 * each answer. Loading puts the start on the path; a step then either extends the path or is
 * refused, and an undo takes back the latest step. The path, the recorded movements, the count of
 * cells left and the table of used numbers have to change together, so the tests read those fields
 * directly. Guided mode adds a queue of the solution's cells, which decides the one cell that may
 * follow.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "games/numberpath/rules/CN_PathRules.hpp"
#include "tests/games/numberpath/CN_TestLevels.hpp"

namespace Quorvale::ChainsNumber {
namespace {

using test::Board;

// These two boards differ only in whether 7 is shown, which decides if a hidden cell may take 7
// after 6. The numbers run as a snake, so the solution goes right, down, left, down, right.
const std::vector<std::string> kShownSeven = {"1* 2 3", "6 5 4", "7* 8 9*"};
const std::vector<std::string> kHiddenSeven = {"1* 2 3", "6 5 4", "7 8 9*"};
const std::vector<std::string> kWall = {"1* #", "2 3*"};

CN_PathRules Loaded(const std::vector<std::string>& rows) {
  CN_PathRules rules;
  rules.Load(Board(rows));
  return rules;
}

int At(const CN_PathRules& r, int x, int y) { return r.CellAt(x, y); }

TEST(CN_PathRules, StepTest) {
  // `Plain` enters a cell that already shows the next number; `Numbered` gives the next number to
  // a hidden cell, whatever its solution number is. In the 7 cases the five earlier steps take 2
  // to 6. Cell (1, 2), an 8 in the solution, may then take 7 only if no shown cell holds it. A
  // `numberAfter` of -1 means the cell still carries no number.
  struct Case {
    const char* what;
    std::vector<std::string> board;
    std::vector<std::pair<int, int>> before;  // steps taken first, each must be accepted
    std::pair<int, int> target;
    CN_StepKind expected;
    int numberAfter;  // the target's number after the step
  } cases[] = {
      {"a diagonal neighbour takes the next number", kShownSeven, {}, {1, 1}, CN_StepKind::Numbered, 2},
      {"a cell two columns away is refused", kShownSeven, {}, {2, 0}, CN_StepKind::Refused, -1},
      {"the path's end itself is never picked", kShownSeven, {}, {0, 0}, CN_StepKind::Refused, 1},
      {"a shown 7 after 6 is a plain step",
       kShownSeven,
       {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}},
       {0, 2},
       CN_StepKind::Plain,
       7},
      {"a shown 7 elsewhere blocks every hidden cell after 6",
       kShownSeven,
       {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}},
       {1, 2},
       CN_StepKind::Refused,
       -1},
      {"with 7 neither shown nor used a hidden cell takes 7",
       kHiddenSeven,
       {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}},
       {1, 2},
       CN_StepKind::Numbered,
       7},
      {"a cell on the path is not entered again", kShownSeven, {{1, 0}, {1, 1}}, {1, 0}, CN_StepKind::Refused, 2},
      {"a wall is never entered", kWall, {}, {1, 0}, CN_StepKind::Refused, -1},
      {"a shown number that does not follow is refused", kWall, {}, {1, 1}, CN_StepKind::Refused, 3},
      {"the last shown number after its hidden one", kWall, {{0, 1}}, {1, 1}, CN_StepKind::Plain, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CN_PathRules r = Loaded(c.board);
    for (auto [x, y] : c.before) ASSERT_NE(r.Step(At(r, x, y)), CN_StepKind::Refused) << x << "," << y;
    // Measured after the preparing steps, so the checks below see the effect of the one step under
    // test. A refused step must leave all of these as they were.
    const size_t path = r.stackPoints.size();
    const int count = r.countNumber;
    const int target = At(r, c.target.first, c.target.second);
    EXPECT_EQ(r.Step(target), c.expected);
    EXPECT_EQ(r.cells[static_cast<size_t>(target)].idNumberTemp, c.numberAfter);
    const bool accepted = c.expected != CN_StepKind::Refused;
    EXPECT_EQ(r.stackPoints.size(), path + (accepted ? 1 : 0));
    EXPECT_EQ(r.countNumber, count - (accepted ? 1 : 0));
    // The start is on the path without being a movement, so there is always one movement fewer
    // than path cells.
    EXPECT_EQ(r.movements.size(), path - 1 + (accepted ? 1 : 0));
    EXPECT_EQ(r.numberEffect, static_cast<int>(r.movements.size()));
  }
}

TEST(CN_PathRules, LoadCountsOpenCellsMarksShownNumbersAndAlwaysShowsTheLast) {
  CN_PathRules r = Loaded({"1* 2 #", "5 3* 4"});
  EXPECT_EQ(r.largest, 5);
  EXPECT_EQ(r.countNumber, 4) << "N - 1: the start is on the path";
  ASSERT_EQ(r.stackPoints.size(), 1u);
  EXPECT_EQ(r.cells[static_cast<size_t>(r.End())].idNumber, 1);
  const CN_Cell& wall = r.cells[static_cast<size_t>(At(r, 2, 0))];
  EXPECT_TRUE(wall.locked);
  EXPECT_EQ(wall.idNumberTemp, -1);
  const CN_Cell& last = r.cells[static_cast<size_t>(At(r, 0, 1))];
  EXPECT_TRUE(last.show) << "the hidden largest number shows anyway";
  EXPECT_EQ(last.idNumberTemp, 5);
  // `hashNumber` is indexed by number, not by cell. The shown 1 and 3 and the forced 5 are in use
  // from the start, so no hidden cell can take them, while 2 and 4 stay free.
  EXPECT_EQ(r.hashNumber[1] + r.hashNumber[3] + r.hashNumber[5], 3);
  EXPECT_EQ(r.hashNumber[2] + r.hashNumber[4], 0);
  ASSERT_EQ(r.listTutorial.size(), 4u) << "the cells of 2..N in number order";
  EXPECT_EQ(r.listTutorial.front(), At(r, 1, 0));
  EXPECT_EQ(r.listTutorial.back(), At(r, 0, 1));
  EXPECT_EQ(r.listEffect.size(), 4u);
}

TEST(CN_PathRules, ShownWallCarriesZeroAndIsNeverEntered) {
  CN_Level level = Board({"1* #", "2 3*"});
  // Cells are stored row by row, so index 1 is the wall at (1, 0). Marking it shown changes its
  // number from -1 to 0, but it still counts as no open cell: 1, 2 and 3 less the start leave 2.
  level.grid[1].show = true;
  CN_PathRules r;
  r.Load(level);
  const CN_Cell& wall = r.cells[1];
  EXPECT_EQ(wall.idNumberTemp, 0);
  EXPECT_EQ(r.countNumber, 2);
  EXPECT_EQ(r.Step(1), CN_StepKind::Refused);
}

TEST(CN_PathRules, BothUndosPutTheBoardBack) {
  CN_PathRules r = Loaded({"1* 2 3*", "6* 5 4"});
  const int two = At(r, 1, 0), three = At(r, 2, 0);
  ASSERT_EQ(r.Step(two), CN_StepKind::Numbered);
  ASSERT_EQ(r.Step(three), CN_StepKind::Plain);
  // Giving 2 to a hidden cell marks it used, which keeps any other cell from taking it until the
  // undo frees it.
  EXPECT_EQ(r.hashNumber[2], 1);

  ASSERT_TRUE(r.Undo());  // plain: the shown 3 stays taken
  EXPECT_EQ(r.End(), two);
  EXPECT_EQ(r.hashNumber[3], 1);
  EXPECT_EQ(r.cells[static_cast<size_t>(three)].idNumberTemp, 3);
  ASSERT_TRUE(r.Undo());  // numbered: the hidden 2 hides again and 2 is free
  EXPECT_EQ(r.End(), At(r, 0, 0));
  EXPECT_EQ(r.cells[static_cast<size_t>(two)].idNumberTemp, -1);
  EXPECT_EQ(r.hashNumber[2], 0);
  EXPECT_EQ(r.countNumber, 5);
  EXPECT_EQ(r.numberEffect, 0);
  // The start is not a recorded movement, so an undo with nothing left returns false and the path
  // keeps its one cell.
  EXPECT_FALSE(r.Undo()) << "nothing recorded";
  EXPECT_EQ(r.stackPoints.size(), 1u);
  // 2 is free again: the diagonal cell may take it now.
  EXPECT_EQ(r.Step(At(r, 1, 1)), CN_StepKind::Numbered);
  EXPECT_EQ(r.cells[static_cast<size_t>(At(r, 1, 1))].idNumberTemp, 2);
}

TEST(CN_PathRules, TheStepThatFillsTheBoardWins) {
  CN_PathRules r = Loaded({"1* 2 3", "6* 5 4*"});
  // Four of the five steps needed, taking 2 to 5. One open cell is still left, so the board must
  // not count as won yet.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {1, 1}}) {
    EXPECT_FALSE(r.Won());
    ASSERT_NE(r.Step(At(r, x, y)), CN_StepKind::Refused);
  }
  EXPECT_FALSE(r.Won());
  ASSERT_EQ(r.Step(At(r, 0, 1)), CN_StepKind::Plain);
  EXPECT_TRUE(r.Won());
  EXPECT_EQ(r.stackPoints.size(), 6u);
}

TEST(CN_PathRules, GuideUndoesEveryStepAndThenOnlyTheSolutionMayFollow) {
  // The free steps below number (1, 1), (1, 0) and (2, 0) as 2, 3 and 4, though the solution has
  // 5, 2 and 3 there. Starting the guide has to free those numbers, or the solution could not use
  // them.
  CN_PathRules r = Loaded({"1* 2 3", "6* 5 4"});
  // Three free steps that are not the solution's: 2 on the diagonal, ...
  ASSERT_EQ(r.Step(At(r, 1, 1)), CN_StepKind::Numbered);
  ASSERT_EQ(r.Step(At(r, 1, 0)), CN_StepKind::Numbered);
  ASSERT_EQ(r.Step(At(r, 2, 0)), CN_StepKind::Numbered);
  ASSERT_TRUE(r.StartGuide());
  EXPECT_TRUE(r.isInTutorial);
  EXPECT_EQ(r.stackPoints.size(), 1u);
  EXPECT_EQ(r.numberEffect, 0);
  EXPECT_TRUE(r.movements.empty());
  for (int n : {2, 3, 4}) EXPECT_EQ(r.hashNumber[static_cast<size_t>(n)], 0) << n;
  EXPECT_FALSE(r.StartGuide()) << "a second hint changes nothing";

  // This same step was accepted in free play above. Guided mode refuses it because the queue's
  // head is the cell of 2.
  EXPECT_EQ(r.Step(At(r, 1, 1)), CN_StepKind::Refused) << "not the guide's head";
  EXPECT_EQ(r.GuideHead(), At(r, 1, 0));
  // The last cell, (0, 1), is a shown 6 that free play would report as `Plain`; under the guide it
  // comes back as `Numbered` too.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}})
    ASSERT_EQ(r.Step(At(r, x, y)), CN_StepKind::Numbered);
  EXPECT_TRUE(r.Won());
  EXPECT_EQ(r.GuideHead(), -1);
  EXPECT_EQ(r.cells[static_cast<size_t>(At(r, 1, 1))].idNumberTemp, 5) << "the guide numbers hidden cells";
}

TEST(CN_PathRules, UndoInGuidedModeLeavesTheQueueBehind) {
  CN_PathRules r = Loaded({"1* 2 3", "6* 5 4"});
  // Set directly instead of through `StartGuide`, so the queue is just as loading built it. The
  // step takes the cell of 2 off the queue and the undo does not put it back: the path ends at 1
  // again while the head is already the cell of 3.
  r.isInTutorial = true;
  ASSERT_EQ(r.Step(At(r, 1, 0)), CN_StepKind::Numbered);
  ASSERT_TRUE(r.Undo());
  EXPECT_EQ(r.stackPoints.size(), 1u);
  EXPECT_EQ(r.GuideHead(), At(r, 2, 0)) << "the queue has moved on, as the key's undo leaves it";
  // With the queue empty, guided mode answers even a free neighbouring cell with `GuideFinished`.
  r.listTutorial.clear();
  EXPECT_EQ(r.Step(At(r, 1, 0)), CN_StepKind::GuideFinished);
}

// Near means at most one column and one row apart, so diagonals count. A cell is also near itself,
// which is why `Step` needs its own refusal of the path's end, checked in the step table.
TEST(CN_PathRules, NeighbourTest) {
  struct Case {
    int x1, y1, x2, y2;
    bool near;
  } cases[] = {{0, 0, 1, 1, true},  {0, 0, 1, 0, true},  {3, 3, 2, 4, true},
               {0, 0, 2, 0, false}, {0, 0, 2, 1, false}, {0, 0, 0, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(CN_PathRules::CheckSafeConnect(c.x1, c.y1, c.x2, c.y2), c.near) << c.x1 << c.y1 << c.x2 << c.y2;
}

}  // namespace
}  // namespace Quorvale::ChainsNumber
