// The start-fixed proof and the game's own exhaustive solver.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "games/dotpath/rules/FindPath.hpp"
#include "games/dotpath/rules/Generator.hpp"
#include "games/dotpath/rules/StartSolver.hpp"
#include "tests/games/dotpath/TrazelTestLevels.hpp"

namespace Trazel {
namespace {

using trazeltest::Picture;

// Replays a stroke on a fresh board through the game's own step test.
bool Plays(const Level& level, const std::vector<Cell>& stroke) {
  StrokeBoard b;
  b.Load(level);
  Cell start;
  // The empty check must come before stroke[0] is read. A stroke that covers the board from
  // another cell is refused here, since the player can only begin at the start dot.
  if (!StrokeBoard::FindStart(level, &start) || stroke.empty() || !(stroke[0] == start)) return false;
  b.SetFirstPoint(start);
  // SetFirstPoint has already laid stroke[0], so the replay starts at index 1; adding the start
  // again would be refused as a covered cell.
  for (size_t i = 1; i < stroke.size(); ++i)
    if (!b.Add(stroke[i])) return false;
  // Legal steps alone are not enough: a stroke that stops early passes the loop and fails here.
  return b.AllCovered();
}

// The stroke is replayed and not compared with a fixed answer, because this board has several and
// the solver may return any of them.
TEST(TrazelStartSolver, FindsAStrokeFromTheStartDotThatTheBoardAccepts) {
  const Level level = Picture({"123", "654", "789"});
  SolveResult r = StartSolver::Solve(level);
  ASSERT_TRUE(r.found);
  EXPECT_TRUE(Plays(level, r.stroke));
}

TEST(TrazelStartSolver, CountsStrokesUpToTheCap) {
  // From a corner of an open 3 x 3 there are exactly 8 strokes through every cell.
  const Level open = Picture({"123", "654", "789"});
  EXPECT_EQ(StartSolver::Solve(open, 100).strokes, 8);
  // The count stops at the cap, so a result equal to the cap means "at least this many": the same
  // board gives 3 here and 8 above.
  EXPECT_EQ(StartSolver::Solve(open, 3).strokes, 3);
  // A corridor leaves one way.
  EXPECT_EQ(StartSolver::Solve(Picture({"1234567"}), 100).strokes, 1);
}

TEST(TrazelStartSolver, ProvesFromTheStartNotFromAnyCell) {
  // A row started in its middle: a stroke exists (from an end), but not from that start.
  StrokeBoard b;
  b.Load(Picture({"12345"}));
  // From x = 2 the stroke can go left or right but cannot come back over its own cells. The
  // colours do not rule this start out, since 0, 2 and 4 are the larger group, so the search
  // itself has to fail.
  EXPECT_FALSE(StartSolver::Solve(b.Columns(), {2, 0}).found);
  EXPECT_TRUE(StartSolver::Solve(b.Columns(), {0, 0}).found);
  FindPath f(5, 1);
  f.setMatrix(b.Columns());
  f.Find();
  EXPECT_TRUE(f.isFound()) << "the game's solver tries every start cell";
}

// Neighbouring cells alternate in colour, so a stroke of nine needs five cells of the colour it
// starts on, and an edge middle has only four.
TEST(TrazelStartSolver, TheTwoColourCountRefusesWithoutSearching) {
  // A 3 x 3 from an edge middle (the colour with 4 cells) cannot pass all 9.
  StrokeBoard b;
  b.Load(Picture({"123", "654", "789"}));
  SolveResult r = StartSolver::Solve(b.Columns(), {1, 0}, 1);
  EXPECT_FALSE(r.found);
  // The node count is what tells this test apart: a full search would also find nothing, but only
  // after visiting cells.
  EXPECT_EQ(r.nodes, 0);
}

// Two independent counts must agree on 60 small boards, 2 to 4 cells a side with about a quarter
// walls. The fixed seed gives the same boards on each run, so a failing round number can be
// replayed.
TEST(TrazelStartSolver, AgreesWithThePlainSearchOnRandomBoards) {
  std::mt19937_64 rng(7);
  for (int round = 0; round < 60; ++round) {
    const int w = 2 + static_cast<int>(rng() % 3), h = 2 + static_cast<int>(rng() % 3);
    std::vector<std::vector<int>> m(w, std::vector<int>(h, 1));
    for (auto& column : m)
      for (int& v : column)
        if (rng() % 4 == 0) v = kWall;
    const Cell start{static_cast<int>(rng() % w), static_cast<int>(rng() % h)};
    // The random walls may have landed on the start, so it is opened again before the boards are
    // compared.
    m[start.x][start.y] = kFree;
    // The plain search: the game's solver on the same board, its start forced by walling nothing
    // else and taking only strokes that begin at the start.
    std::vector<std::vector<int>> closed = m;
    // Marking the start as covered keeps it out of the cells left to visit and stops the search
    // from stepping back onto it.
    closed[start.x][start.y] = kCovered;
    int expected = 0;
    std::vector<std::vector<int>> seen(w, std::vector<int>(h, 0));
    int left = 0;
    for (auto& column : closed)
      for (int v : column) left += v == kFree ? 1 : 0;
    // Counts each way to visit the remaining free cells, marking a cell on the way in and clearing
    // it on the way out so that other branches can use it. With no free cell left at the outset,
    // the lone start counts as one stroke.
    std::function<void(int, int, int)> dfs = [&](int x, int y, int remaining) {
      if (remaining == 0) {
        ++expected;
        return;
      }
      const int dx[4] = {0, 0, 1, -1}, dy[4] = {1, -1, 0, 0};
      for (int d = 0; d < 4; ++d) {
        const int nx = x + dx[d], ny = y + dy[d];
        if (nx < 0 || nx >= w || ny < 0 || ny >= h || closed[nx][ny] != kFree || seen[nx][ny]) continue;
        seen[nx][ny] = 1;
        dfs(nx, ny, remaining - 1);
        seen[nx][ny] = 0;
      }
    };
    dfs(start.x, start.y, left);
    // The cap has to stay above the true count of a 4 x 4 board; otherwise the solver would stop
    // early and differ from the uncapped search.
    SolveResult r = StartSolver::Solve(closed, start, 1000);
    EXPECT_EQ(r.strokes, expected) << "round " << round;
  }
}

// The path matrix numbers cells from 1 in stroke order and is indexed [x][y]. After a failed
// search it must hold only 0, so no half-finished path is left to be read as a result.
TEST(TrazelFindPath, SolvesSingleCellsRowsAndRefusesSplitBoards) {
  FindPath one(1, 1);
  one.setMatrix({{1}});
  one.Find();
  EXPECT_TRUE(one.isFound());
  EXPECT_EQ(one.count, 1);

  FindPath row(3, 1);
  row.setMatrix({{1}, {1}, {1}});
  std::string logged;
  row.Find([&](const std::string& line) { logged = line; });
  ASSERT_TRUE(row.isFound());
  EXPECT_EQ(logged, "COunt: 3");
  EXPECT_EQ(row.getPathMatrix()[0][0], 1);
  EXPECT_EQ(row.getPathMatrix()[1][0], 2);
  EXPECT_EQ(row.getPathMatrix()[2][0], 3);
  EXPECT_EQ(row.getFirstPoint(), (Cell{0, 0}));
  EXPECT_EQ(row.getPathCells(), (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}}));

  FindPath split(3, 1);
  split.setMatrix({{1}, {-1}, {1}});
  split.Find();
  EXPECT_FALSE(split.isFound());
  for (const auto& column : split.getPathMatrix())
    for (int v : column) EXPECT_EQ(v, 0);
}

// setMatrix replaces the size but adds to pointCount: 2 cells and then 2 more make 4, while Width
// becomes 3. Each new board therefore needs its own FindPath.
TEST(TrazelFindPath, ASecondBoardAddsItsCellsToTheCount) {
  FindPath f(2, 1);
  f.setMatrix({{1}, {1}});
  f.setMatrix({{1}, {1}, {0}});
  EXPECT_EQ(f.pointCount, 4);
  EXPECT_EQ(f.Width, 3);
  f.Find();
  EXPECT_FALSE(f.isFound()) << "it now looks for four cells among two";
}

TEST(TrazelFindPath, TakesTheFirstStartInRowOrder) {
  // # 1 1
  // 1 1 #   rows outer, columns inner: (1,0) is tried first and fails; (2,0) admits the stroke.
  FindPath f(3, 2);
  // The matrix is given by columns, so {-1, 1} is the left column of the picture. Trying columns
  // first would start at (0, 1), which also admits a stroke, so the expected (2, 0) really pins
  // the order.
  f.setMatrix({{-1, 1}, {1, 1}, {1, -1}});
  f.Find();
  ASSERT_TRUE(f.isFound());
  EXPECT_EQ(f.getFirstPoint(), (Cell{2, 0}));
}

TEST(TrazelGenerator, MakesProvenLevelsThatKeepTheContentRules) {
  for (int number : {1, 2, 3, 60, 200, 350}) {
    SCOPED_TRACE(number);
    // Seeding with the level number makes each level repeatable on its own, whichever others are
    // in the list.
    std::mt19937_64 rng(number);
    GenFigures fig;
    std::optional<Level> level = Generator::Make(Generator::SpecFor(number), rng, &fig);
    ASSERT_TRUE(level);
    EXPECT_EQ(Generator::CheckContent(*level, number), "");
    SolveResult r = StartSolver::Solve(*level);
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(Plays(*level, r.stroke));
    // Dots and walls must add up to the full rectangle, so a generated level leaves no cell
    // unlisted.
    EXPECT_EQ(fig.dots + fig.walls, level->col * level->row);
  }
  EXPECT_EQ(Generator::SpecFor(1).col * Generator::SpecFor(1).row, 9);
  EXPECT_EQ(Generator::SpecFor(350).col, 7);
  EXPECT_EQ(Generator::SpecFor(350).row, 7);
}

TEST(TrazelGenerator, ContentRulesRefuseWhatTheScreenOrTheFirstLevelsCannotTake) {
  EXPECT_NE(Generator::CheckContent(Picture({"123"}), 5), "") << "three dots";
  EXPECT_NE(Generator::CheckContent(Picture({"1", "2", "3", "4", "5", "6", "7"}), 5), "") << "one column";
  // The letters go on past 9, so d is dot 13. The same board is refused as level 2 and accepted as
  // level 3, which shows that the limit depends on the level number and not on the board.
  const Level thirteen = Picture({"123", "654", "789", "cba", "d##"});
  EXPECT_NE(Generator::CheckContent(thirteen, 2), "") << "thirteen dots on level 2";
  EXPECT_EQ(Generator::CheckContent(thirteen, 3), "");
  EXPECT_NE(Generator::CheckContent(Picture({"12", "43", "56", "87"}), 3), "") << "four rows on two columns";
}

}  // namespace
}  // namespace Trazel
