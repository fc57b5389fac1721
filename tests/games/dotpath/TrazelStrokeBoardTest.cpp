// The matrix after a level loads, the stroke's step test, the cut back, the restart and the win test.
#include <gtest/gtest.h>

#include "games/dotpath/rules/StrokeBoard.hpp"
#include "tests/games/dotpath/TrazelTestLevels.hpp"

namespace Trazel {
namespace {

using trazeltest::Picture;

// Brings a board to the state in which play begins: the level is loaded first, then its start dot
// is laid as the first cell of the stroke. EXPECT is used because an ASSERT cannot stand in a
// function that returns a value.
StrokeBoard Started(const Level& level) {
  StrokeBoard b;
  b.Load(level);
  Cell start;
  EXPECT_TRUE(StrokeBoard::FindStart(level, &start));
  b.SetFirstPoint(start);
  return b;
}

// Pictures are read by rows, but cells are {x, y} and Columns is indexed [x][y], so the wall at
// the right end of the top row is {2, 0} and [2][0].
TEST(TrazelStrokeBoard, LoadMarksDotsFreeWallsAndTheStartCovered) {
  const Level level = Picture({"12#", "543"});
  StrokeBoard b = Started(level);
  EXPECT_EQ(b.cols(), 3);
  EXPECT_EQ(b.rows(), 2);
  EXPECT_EQ(b.At({0, 0}), kCovered);
  EXPECT_EQ(b.At({1, 0}), kFree);
  EXPECT_EQ(b.At({2, 0}), kWall);
  EXPECT_EQ(b.At({2, 1}), kFree);
  EXPECT_EQ(b.current(), (Cell{0, 0}));
  EXPECT_EQ(b.stroke().size(), 1u);
  EXPECT_FALSE(b.AllCovered());
  // Columns come out as [x][y].
  EXPECT_EQ(b.Columns()[2][0], kWall);
  EXPECT_EQ(b.Columns()[0][1], kFree);
  // A cell the file does not list holds 0.
  StrokeBoard gap;
  // An unlisted cell reads the same as a covered dot, so the matrix value alone cannot tell
  // whether a cell belongs to the stroke.
  gap.Load(Picture({"1.", "23"}));
  EXPECT_EQ(gap.At({1, 0}), kCovered);
}

TEST(TrazelStrokeBoard, TheStepTakesOnlyFreeOrthogonalNeighboursOfTheEnd) {
  // 1 2 3
  // # 5 4
  // # 6 7
  const Level level = Picture({"123", "#54", "#67"});
  struct Case {
    const char* name;
    Cell cell;
    bool added;
  };
  // The cell two away is free and in line, so only the distance refuses it; the diagonal one is
  // free too. Each case gets a fresh board, so an accepted step cannot affect the next.
  const Case cases[] = {
      {"diagonal", {1, 1}, false},   {"two away", {2, 0}, false}, {"the end itself", {0, 0}, false},
      {"wall below", {0, 1}, false}, {"outside", {-1, 0}, false}, {"right neighbour", {1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrokeBoard b = Started(level);
    EXPECT_EQ(b.Add(c.cell), c.added);
    EXPECT_EQ(b.stroke().size(), c.added ? 2u : 1u);
  }
  StrokeBoard b = Started(level);
  ASSERT_TRUE(b.Add({1, 0}));
  EXPECT_FALSE(b.Add({0, 0})) << "a covered dot is refused";
  // A refused step must leave the end where it was, or the next step would be measured from the
  // wrong cell.
  EXPECT_EQ(b.current(), (Cell{1, 0}));
}

TEST(TrazelStrokeBoard, CoveringEveryDotWinsAndWallsNeverBlock) {
  const Level level = Picture({"123", "#54", "#67"});
  StrokeBoard b = Started(level);
  // With the start these five steps cover six of the seven dots, so the win must still be missing;
  // the step to (2, 2) completes it while both walls stay uncovered.
  const Cell path[] = {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}};
  for (Cell c : path) ASSERT_TRUE(b.Add(c));
  EXPECT_FALSE(b.AllCovered());
  ASSERT_TRUE(b.Add({2, 2}));
  EXPECT_TRUE(b.AllCovered());
}

// The win already holds before any step is added, so waiting for a successful Add before testing
// it would leave such a level unfinished.
TEST(TrazelStrokeBoard, ALevelWithOnlyTheStartDotIsWonAtOnce) {
  StrokeBoard b = Started(Picture({"1#", "##"}));
  EXPECT_TRUE(b.AllCovered());
}

TEST(TrazelStrokeBoard, PressingACoveredDotCutsTheStrokeBack) {
  // A seven-dot row: pressing the third dot leaves three.
  const Level level = Picture({"1234567"});
  StrokeBoard b = Started(level);
  for (int x = 1; x < 7; ++x) ASSERT_TRUE(b.Add({x, 0}));
  // The pressed dot stays as the new end, and what lay after it is returned from the old end
  // backwards: x = 6, 5, 4, 3. Those cells become free again.
  std::vector<Cell> removed = b.CutBackTo({2, 0});
  ASSERT_EQ(removed.size(), 4u);
  EXPECT_EQ(removed.front(), (Cell{6, 0})) << "the old end comes off first";
  EXPECT_EQ(b.stroke().size(), 3u);
  EXPECT_EQ(b.current(), (Cell{2, 0}));
  for (int x = 3; x < 7; ++x) EXPECT_EQ(b.At({x, 0}), kFree);
  EXPECT_TRUE(b.Add({3, 0})) << "the given-back dots can be covered again";

  // A five-dot stroke of the seven, then one press each.
  struct Case {
    const char* name;
    Cell pressed;
    size_t strokeAfter;
  };
  // The stroke covers x = 0 to 4. Only the start dot shortens it; the end has nothing after it,
  // and a free cell or one off the board must change nothing.
  const Case cases[] = {
      {"the start dot", {0, 0}, 1},
      {"the end itself", {4, 0}, 5},
      {"a free dot", {5, 0}, 5},
      {"outside", {9, 0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrokeBoard s = Started(level);
    for (int x = 1; x < 5; ++x) s.Add({x, 0});
    s.CutBackTo(c.pressed);
    EXPECT_EQ(s.stroke().size(), c.strokeAfter);
    EXPECT_EQ(s.current(), s.stroke().back());
  }
  StrokeBoard one = Started(level);
  EXPECT_TRUE(one.CutBackTo({0, 0}).empty()) << "a one-dot stroke does nothing";
}

// The unlisted cell looks covered in the matrix, so CutBackTo has to go by the stroke's own cells.
// Going by the matrix would accept a press on a cell the stroke never passed.
TEST(TrazelStrokeBoard, AnUnlistedCellIsNeverTakenForPartOfTheStroke) {
  StrokeBoard b = Started(Picture({"1.", "23"}));
  ASSERT_TRUE(b.Add({0, 1}));
  EXPECT_TRUE(b.CutBackTo({1, 0}).empty());
  EXPECT_EQ(b.stroke().size(), 2u);
}

TEST(TrazelStrokeBoard, RestartFreesTheStrokeAndKeepsWalls) {
  const Level level = Picture({"12#", "543"});
  StrokeBoard b = Started(level);
  b.Add({1, 0});
  b.Add({1, 1});
  // The stroke is cut to the given start, which stays covered, and the two dots added after it
  // become free. The wall at (2, 0) must not be freed with them, or a later stroke could cross it.
  b.Restart({0, 0});
  EXPECT_EQ(b.stroke().size(), 1u);
  EXPECT_EQ(b.At({0, 0}), kCovered);
  EXPECT_EQ(b.At({1, 0}), kFree);
  EXPECT_EQ(b.At({1, 1}), kFree);
  EXPECT_EQ(b.At({2, 0}), kWall);
}

}  // namespace
}  // namespace Trazel
