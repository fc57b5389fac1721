// The block-fit rules: the fit test, placing, clearing lines, the score and the deal.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/BoardGeometry.hpp"
#include "games/blockfit/rules/ShapeDeal.hpp"

namespace Quorvale::BlockFit {
namespace {

// A board drawn top row first, "#" taken.
BlockBoard BoardFrom(const std::vector<std::string>& picture) {
  BlockBoard b;
  for (int r = 0; r < static_cast<int>(picture.size()); ++r)
    for (int x = 0; x < BlockBoard::kW; ++x)
      if (picture[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)] == '#')
        b.SetTaken({x, BlockBoard::kH - 1 - r}, true);
  return b;
}

BlockBoard AllTakenBut(std::vector<Square> free) {
  BlockBoard b;
  for (int y = 0; y < BlockBoard::kH; ++y)
    for (int x = 0; x < BlockBoard::kW; ++x) b.SetTaken({x, y}, true);
  for (Square s : free) b.SetTaken(s, false);
  return b;
}

TEST(BlockBoardFit, Cases) {
  ShapeData one = ShapeFromRows({"X"});
  ShapeData bar5 = ShapeFromRows({"XXXXX"});
  ShapeData tall11;
  tall11.W = 1;
  tall11.H = 11;
  tall11.CreateNewBoard();
  for (auto& r : tall11.board) r.column[0] = true;
  ShapeData empty;  // no rows

  struct Case {
    const char* name;
    BlockBoard board;
    const ShapeData* shape;
    bool fits;
  };
  std::vector<Case> cases = {
      {"1 x 1 on an empty board", BlockBoard{}, &one, true},
      {"1 x 1 with one free square", AllTakenBut({{7, 2}}), &one, true},
      {"1 x 1 on a full board", AllTakenBut({}), &one, false},
      {"5 x 1 with five free in a row", AllTakenBut({{3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}), &bar5, true},
      {"5 x 1 with five free split over two rows", AllTakenBut({{3, 4}, {4, 4}, {5, 4}, {6, 4}, {6, 5}}), &bar5, false},
      {"5 x 1 with four free then a gap", AllTakenBut({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}}), &bar5, false},
      {"11 rows tall never fits", BlockBoard{}, &tall11, false},
      {"no rows fits at once", AllTakenBut({}), &empty, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.board.CanPlace(*c.shape), c.fits) << c.name;
}

TEST(BlockBoardFit, FirstFitScansFromTheTopLeftAndShapesReadTopDown) {
  ShapeData corner = ShapeFromRows({"XX", "X."});  // top row two tiles, below it the left one
  BlockBoard b;
  ASSERT_EQ(b.FirstFit(corner), (Anchor{9, 0}));
  std::vector<Square> cover = BlockBoard::Cover(corner, {9, 0});
  EXPECT_EQ(cover, (std::vector<Square>{{0, 9}, {1, 9}, {0, 8}}));
  b.SetTaken({0, 8}, true);
  EXPECT_EQ(b.FirstFit(corner), (Anchor{9, 1})) << "the next column of the same top row";
}

TEST(BlockBoardLines, PointsPerClearedLine) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    std::vector<std::string> shape;
    Anchor at;
    std::vector<int> rows, columns;
    int points;
  };
  // Row 0 lacks (0, 0); column 0 lacks (0, 0) too; row 1 lacks (0, 1).
  std::vector<Case> cases = {
      {"one row",
       {"..........", "..........", "..........", "..........", "..........", "..........", "..........", "..........",
        "..........", ".#########"},
       {"X"},
       {0, 0},
       {0},
       {},
       100},
      {"a row and a column",
       {"#.........", "#.........", "#.........", "#.........", "#.........", "#.........", "#.........", "#.........",
        "#.........", ".#########"},
       {"X"},
       {0, 0},
       {0},
       {0},
       200},
      {"two rows and a column",
       {"#.........", "#.........", "#.........", "#.........", "#.........", "#.........", "#.........", "#.........",
        ".#########", ".#########"},
       {"X", "X"},
       {1, 0},
       {0, 1},
       {0},
       300},
      {"nothing full scores nothing",
       {"..........", "..........", "..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..#######."},
       {"X"},
       {0, 0},
       {},
       {},
       0},
  };
  for (const Case& c : cases) {
    BlockBoard b = BoardFrom(c.picture);
    ShapeData s = ShapeFromRows(c.shape);
    ASSERT_TRUE(b.Fits(s, c.at)) << c.name;
    Placement p = b.Place(s, c.at);
    EXPECT_EQ(p.rows, c.rows) << c.name;
    EXPECT_EQ(p.columns, c.columns) << c.name;
    EXPECT_EQ(p.points, c.points) << c.name;
  }
}

TEST(BlockBoardLines, ASquareStaysTakenUntilTheLastLineOverItHasPassed) {
  BlockBoard b = BoardFrom({"#.........", "#.........", "#.........", "#.........", "#.........", "#.........",
                            "#.........", "#.........", "#.........", ".#########"});
  Placement p = b.Place(ShapeFromRows({"X"}), {0, 0});
  ASSERT_EQ(p.points, 200);
  // Nothing is freed before its line's walk reaches it: no drop may land there meanwhile.
  EXPECT_TRUE(b.Taken({5, 0}));
  EXPECT_FALSE(b.Fits(ShapeFromRows({"X"}), {0, 5}));
  // The column walks up first, the row rightwards; (0, 0) is on both.
  for (Square s : BlockBoard::ColumnSquares(0)) b.ClearStep(s);
  EXPECT_TRUE(b.Taken({0, 0})) << "the row has not passed it yet";
  EXPECT_FALSE(b.Taken({0, 5}));
  for (Square s : BlockBoard::RowSquares(0)) {
    b.ClearStep(s);
    EXPECT_FALSE(b.Taken(s));
  }
  EXPECT_EQ(b.TakenCount(), 0) << "both lines gone, the board is empty";
  EXPECT_EQ(BlockBoard::RowSquares(3).front(), (Square{0, 3}));
  EXPECT_EQ(BlockBoard::ColumnSquares(3).front(), (Square{3, 0}));
}

TEST(BlockBoardScore, TheBestFollowsAsSoonAsTheScorePassesIt) {
  Score s{0, 300};
  EXPECT_FALSE(s.Add(200));
  EXPECT_FALSE(s.Add(100)) << "equal is not above";
  EXPECT_TRUE(s.Add(200));
  EXPECT_EQ(s.current, 500);
  EXPECT_EQ(s.best, 500);
}

TEST(BoardGeometryTest, ScaleAndSquares) {
  BoardGeometry g;
  EXPECT_NEAR(g.Scale(), 1000.f / 910.f, 1e-6f);
  EXPECT_NEAR(g.Scale(), 1.0989f, 1e-4f);
  struct Case {
    Square s;
    float x, y;
  };
  for (Case c : {Case{{0, 0}, -450, -450}, Case{{9, 9}, 450, 450}, Case{{5, 4}, 50, -50}, Case{{5, 6}, 50, 150}}) {
    Point p = g.SquareCentre(c.s);
    EXPECT_NEAR(p.x, c.x, 1e-3f) << c.s.x << "," << c.s.y;
    EXPECT_NEAR(p.y, c.y, 1e-3f) << c.s.x << "," << c.s.y;
    EXPECT_EQ(g.SquareUnder({c.x + 49, c.y - 49}), c.s) << "anywhere in its cell";
  }
  EXPECT_EQ(g.SquareUnder({-501, 0}), std::nullopt);
  EXPECT_EQ(g.SquareUnder({0, 501}), std::nullopt);
  // A 3 × 1 bar's tiles a square apart around its centre; a 2 × 2's half a square off it.
  EXPECT_NEAR(g.TileInShape(0, 0, 3, 1).x, -100.f, 1e-3f);
  EXPECT_NEAR(g.TileInShape(1, 0, 3, 1).x, 0.f, 1e-3f);
  EXPECT_NEAR(g.TileInShape(0, 0, 2, 2).y, 50.f, 1e-3f) << "row 0 is the top row";
  BoardGeometry plain;
  plain.isScale = false;
  EXPECT_EQ(plain.Scale(), 1.f);
}

TEST(ShapeDealTest, RepeatsComeTwiceAsOftenAndOnlyShapesThatFit) {
  StoredShape stored;
  stored.datas = {ShapeFromRows({"X"}), ShapeFromRows({"XX"}), ShapeFromRows({"X"}), ShapeFromRows({"XXXXX", "XXXXX"})};
  std::mt19937 rng(1234);
  std::map<int, int> counts;
  BlockBoard empty;
  for (int i = 0; i < 12000; ++i) ++counts[DrawShape(stored, empty, rng).index];
  int singles = counts[0] + counts[2];
  EXPECT_NEAR(static_cast<double>(singles) / counts[1], 2.0, 0.12) << "the 1 x 1 is listed twice";
  EXPECT_NEAR(static_cast<double>(counts[3]) / counts[1], 1.0, 0.08);

  // Only single squares left free: the bars never come.
  BlockBoard sparse = AllTakenBut({{0, 0}, {2, 0}, {4, 4}});
  counts.clear();
  for (int i = 0; i < 2000; ++i) {
    DealPick p = DrawShape(stored, sparse, rng);
    EXPECT_TRUE(p.fits);
    ++counts[p.index];
  }
  EXPECT_EQ(counts[1] + counts[3], 0);

  // Nothing fits: still a shape, marked as not fitting, so the end check ends the game.
  BlockBoard full = AllTakenBut({});
  DealPick p = DrawShape(stored, full, rng);
  EXPECT_FALSE(p.fits);
  EXPECT_GE(p.index, 0);
  EXPECT_LT(p.index, 4);

  // The same seed, the same deal.
  std::mt19937 a(99), b(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DrawShape(stored, empty, a).index, DrawShape(stored, empty, b).index);
}

// The deal's life: three slots filled at once, the next deal exactly when the last waiting shape is
// placed and drawn against the board of that moment, and the first run's single given shape.
TEST(ShapeDealTest, TheNextDealComesWithTheLastPlacementAgainstTheBoardOfThatMoment) {
  StoredShape stored;
  stored.datas = {ShapeFromRows({"X"}), ShapeFromRows({"XX"}), ShapeFromRows({"XXXXX"})};
  std::mt19937 rng(5);
  BlockBoard empty;
  ShapeDeal deal;
  deal.Deal(3, 4, stored, empty, rng);
  ASSERT_EQ(deal.Slots(), 3);
  EXPECT_EQ(deal.Waiting(), 3);
  for (int i = 0; i < 3; ++i) {
    const DealtShape& d = *deal.At(i);
    EXPECT_TRUE(d.waiting);
    ASSERT_GE(d.entry, 0);
    EXPECT_EQ(d.shape.TileCount(), stored.datas[static_cast<std::size_t>(d.entry)].TileCount());
    EXPECT_GE(d.look, 0);
    EXPECT_LT(d.look, 4);
  }
  EXPECT_EQ(deal.At(3), nullptr);
  EXPECT_EQ(deal.At(-1), nullptr);

  // Only single squares free when the last shape goes: the new deal is all single squares.
  BlockBoard sparse = AllTakenBut({{0, 0}, {2, 0}, {4, 4}});
  struct Step {
    int slot;
    bool dealt;
    int waiting;
  } steps[] = {{1, false, 2}, {1, false, 2}, {7, false, 2}, {0, false, 1}, {2, true, 3}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.slot);
    EXPECT_EQ(deal.Place(st.slot, 4, stored, sparse, rng), st.dealt);
    EXPECT_EQ(deal.Waiting(), st.waiting);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(deal.At(i)->entry, 0) << "only the 1 x 1 fits that board";

  // The first run: empty slots, then one given shape in the middle; placing it deals all three.
  deal.Empty(3);
  EXPECT_EQ(deal.Waiting(), 0);
  deal.Give(1, ShapeFromRows({"XX", "X."}), 4, rng);
  EXPECT_EQ(deal.Waiting(), 1);
  EXPECT_EQ(deal.At(1)->entry, -1);
  EXPECT_EQ(deal.At(1)->shape.TileCount(), 3);
  EXPECT_FALSE(deal.Place(0, 4, stored, empty, rng)) << "an empty slot has nothing to place";
  EXPECT_TRUE(deal.Place(1, 4, stored, empty, rng));
  EXPECT_EQ(deal.Waiting(), 3);

  // Without looks nothing is drawn for them: the shapes come as a plain draw gives them.
  std::mt19937 a(11), b(11);
  deal.Deal(3, 0, stored, empty, a);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(deal.At(i)->entry, DrawShape(stored, empty, b).index);
    EXPECT_EQ(deal.At(i)->look, 0);
  }
}

}  // namespace
}  // namespace Quorvale::BlockFit
