// The level file, the catalogue, moves, undo and the walk, on the rules alone.
#include <gtest/gtest.h>

#include "games/rollball/rules/RB_BallPath.hpp"
#include "tests/games/rollball/RB_TestBoards.hpp"

namespace rbtest {
namespace {

TEST(RollBallLevelFile, ResourceNamesSplitAfterLevel200) {
  const std::pair<int, const char*> cases[] = {
      {1, "rollball/lv1"}, {200, "rollball/lv200"}, {201, "rollball/lvl201"}, {300, "rollball/lvl300"}};
  for (auto [n, path] : cases) EXPECT_EQ(RB_LevelFile::ResourcePath(n), path) << n;
}

TEST(RollBallCatalogue, TheShippedCatalogueHasEveryKindTheLevelsUse) {
  const RB_TileCatalogue& c = Catalogue();
  ASSERT_EQ(c.kinds.size(), 17u);
  EXPECT_EQ(c.kinds[0].open, (Openings{0, 0, 0, 0}));
  EXPECT_EQ(c.kinds[3].open, (Openings{0, 1, 1, 0}));  // up and right
  EXPECT_EQ(c.kinds[10].open, (Openings{1, 1, 0, 1}));
  for (int t = 0; t <= 16; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(c.kinds[static_cast<size_t>(t)].turn, t >= 11);
    EXPECT_EQ(c.kinds[static_cast<size_t>(t)].arrows, t >= 1 && t <= 6);
    if (t >= 11) {
      EXPECT_EQ(c.kinds[static_cast<size_t>(t)].open, c.kinds[static_cast<size_t>(t - 10)].open);
    }
  }
  for (size_t i = 0; i < 4; ++i) {
    Openings only{0, 0, 0, 0};
    only[i] = 1;
    EXPECT_EQ(c.start[i].open, only);
    EXPECT_EQ(c.finish[i].open, only);
  }
}

TEST(RollBallCatalogue, BrokenCataloguesAreRefusedWithAReason) {
  const char* cases[] = {
      "not json",
      R"({"kinds": [], "start": [], "finish": []})",
      R"({"kinds": [{"type": 0, "open": "X"}], "start": [{"open":"L"},{"open":"U"},{"open":"R"},{"open":"D"}],
          "finish": [{"open":"L"},{"open":"U"},{"open":"R"},{"open":"D"}]})",
      R"({"kinds": [{"type": 0, "open": ""}], "start": [{"open":"L"},{"open":"U"},{"open":"R"},{"open":"LD"}],
          "finish": [{"open":"L"},{"open":"U"},{"open":"R"},{"open":"D"}]})",
      R"({"kinds": [{"type": 1, "open": ""}], "start": [{"open":"L"},{"open":"U"},{"open":"R"},{"open":"D"}],
          "finish": [{"open":"L"},{"open":"U"},{"open":"R"},{"open":"D"}]})",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(RB_TileCatalogue::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(RollBallLevelFile, StartAndFinishTemplatesFollowTheIndexRule) {
  const std::pair<int, int> cases[] = {{1, 0}, {7, 0}, {8, 1}, {9, 2}, {10, 3}, {0, -1}, {2, -1}, {11, -1}};
  for (auto [type, index] : cases) EXPECT_EQ(RB_TileCatalogue::EndTemplateIndex(type), index) << type;
  // A start of type 1 takes the first template: open to the left only.
  RB_Board b = Board(Make(4, 4, {Start(1, 0, 0), Finish(8, 3, 3)}));
  EXPECT_EQ(b.tiles[0].direction, (Openings{1, 0, 0, 0}));
  EXPECT_EQ(b.tiles[1].direction, (Openings{0, 1, 0, 0}));
}

TEST(RollBallLevelFile, BoardBuildReadsPositionsLocksAndArrows) {
  Level l = Make(4, 5,
                 {Start(9, 0, 0), Finish(7, 3, 4), Tile(11, 1, 0, true), Tile(2, 2, 2, false, 4), Tile(1, 3, 0),
                  Tile(7, 2, 3, false, 1), Tile(3, 1, 1, false, 3)});
  ASSERT_EQ(RB_LevelFile::Validate(l, Catalogue()), "");
  RB_Board b = Board(l);
  // The file's top-left cell is board (0, 4) on five rows.
  EXPECT_EQ(b.tiles[0].X, 0);
  EXPECT_EQ(b.tiles[0].Y, 4);
  EXPECT_TRUE(b.tiles[0].locked);   // a locked start stays locked
  EXPECT_FALSE(b.tiles[2].locked);  // kinds 11 and up never are
  EXPECT_TRUE(b.tiles[2].canRotate);
  EXPECT_EQ(b.tiles[3].forceDirect, 1);   // "diretion" 4: the up mark
  EXPECT_EQ(b.tiles[4].forceDirect, -1);  // no field, no arrow
  EXPECT_EQ(b.tiles[5].forceDirect, -1);  // junctions carry no marks
  EXPECT_EQ(b.tiles[6].forceDirect, 3);
  EXPECT_TRUE(b.IsEmptyTile(0, 3));
  EXPECT_FALSE(b.IsEmptyTile(4, 0));  // outside
  EXPECT_EQ(RB_Board::ArrowSide(2), 2);
  EXPECT_EQ(RB_Board::ArrowSide(0), -1);
}

TEST(RollBallLevelFile, BadLevelsAreRefusedWithTheirReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"col": 4, "row": 4, "grid": [)", "broken JSON"},
      {R"({"col": 4, "row": 4, "grid": [{"type": 9, "start": true}, {"type": 9, "x": 1, "start": true},
          {"type": 7, "x": 3, "finish": true}]})",
       "needs one start, has 2"},
      {R"({"col": 4, "row": 4, "grid": [{"type": 9, "start": true}, {"type": 42, "x": 1},
          {"type": 7, "x": 3, "finish": true}]})",
       "unknown type 42"},
      {R"({"col": 4, "row": 4, "grid": [{"type": 9, "start": true}, {"type": 1, "x": 4},
          {"type": 7, "x": 3, "finish": true}]})",
       "outside the board"},
      {R"({"col": 4, "row": 4, "grid": [{"type": 9, "start": true}, {"type": 1, "x": 0},
          {"type": 7, "x": 3, "finish": true}]})",
       "shares cell (0, 0)"},
      {R"({"col": 4, "row": 4, "grid": [{"type": 2, "start": true}, {"type": 7, "x": 3, "finish": true}]})",
       "no start or finish template"},
      {R"({"col": 4, "row": 4, "grid": [{"type": 9, "start": true}]})", "needs one finish, has 0"},
      {R"({"col": 0, "row": 4, "grid": []})", "out of range"},
      {R"({"col": "four", "row": 4})", "type must be number"},
      // Numbers an int cannot hold are refused rather than converted.
      {R"({"col": 4.5, "row": 4, "grid": []})", "\"col\" is not a whole number"},
      {R"({"col": 4, "row": 4, "grid": [{"type": 24444444444444444444444444, "x": 1}]})", "\"type\" is not a whole"},
      {R"({"col": 4, "row": 4, "grid": [{"type": 1, "x": 4294967296}]})", "\"x\" is not a whole number"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto level = RB_LevelFile::Parse(c.text, &error);
    if (level) error = RB_LevelFile::Validate(*level, Catalogue());
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << "\n  gave: " << error;
  }
  std::string error;
  EXPECT_FALSE(RB_LevelFile::ParseSolution(R"({"solution": [{"x": 1.5, "y": 0, "move": "up"}]})", &error));
  EXPECT_NE(error.find("\"x\" is not a whole number"), std::string::npos) << error;
}

TEST(RollBallMoves, DragDirectionsAndThresholds) {
  struct Case {
    float x, y;
    DraggedDirection d;
  } cases[] = {{1, 0, DraggedDirection::Right},  {-1, 0.5f, DraggedDirection::Left}, {1, 1, DraggedDirection::Up},
               {-1, -1, DraggedDirection::Down}, {0.2f, 0.9f, DraggedDirection::Up}, {0, -1, DraggedDirection::Down}};
  for (const Case& c : cases) EXPECT_EQ(RB_Board::GetDragDirection(c.x, c.y), c.d) << c.x << "," << c.y;
  EXPECT_TRUE(RB_Board::IsDragStep(0.6f, 100));
  EXPECT_TRUE(RB_Board::IsDragStep(0.5f, 100));
  EXPECT_FALSE(RB_Board::IsDragStep(0.45f, 100));
  EXPECT_FALSE(RB_Board::IsTap(0.45f, 100));
  EXPECT_FALSE(RB_Board::IsTap(0.4f, 100));
  EXPECT_TRUE(RB_Board::IsTap(0.39f, 100));
}

TEST(RollBallMoves, SlidesGoOnlyIntoEmptyCellsAndUndoRestoresThem) {
  // File rows top to bottom; the straight at file (1, 2) is board (1, 1).
  RB_Board b = Board(Make(4, 4, {Start(9, 0, 0), Finish(7, 3, 0), Tile(1, 1, 2), Tile(0, 2, 2, true), Tile(0, 1, 3)}));
  EXPECT_FALSE(b.Slide(2, DraggedDirection::Down));  // another tile there
  EXPECT_FALSE(b.Slide(3, DraggedDirection::Up));    // locked
  EXPECT_FALSE(b.Slide(4, DraggedDirection::Down));  // the board's edge
  EXPECT_TRUE(b.listMovements.empty());
  ASSERT_TRUE(b.Slide(2, DraggedDirection::Up));
  EXPECT_EQ(b.TileAt(1, 2), 2);
  EXPECT_TRUE(b.IsEmptyTile(1, 1));
  ASSERT_TRUE(b.Slide(2, DraggedDirection::Left));
  EXPECT_EQ(b.listMovements.size(), 2u);
  b.Undo();
  b.Undo();
  EXPECT_EQ(b.TileAt(1, 1), 2);
  EXPECT_TRUE(b.IsEmptyTile(1, 2));
  EXPECT_TRUE(b.IsEmptyTile(0, 2));
  EXPECT_FALSE(b.Undo().has_value());
}

TEST(RollBallMoves, TurnsRotateOpeningsClockwiseAndUndoTurnsBack) {
  RB_Board b = Board(Make(4, 4, {Start(9, 0, 0), Finish(7, 3, 0), Tile(16, 1, 2), Tile(6, 2, 2)}));
  ASSERT_EQ(b.tiles[2].direction, (Openings{1, 1, 0, 0}));  // left and up
  ASSERT_TRUE(b.Turn(2));
  EXPECT_EQ(b.tiles[2].direction, (Openings{0, 1, 1, 0}));  // up and right
  EXPECT_EQ(b.tiles[2].quarterTurns, 1);
  EXPECT_FALSE(b.Turn(3));  // a fixed corner does not turn
  EXPECT_EQ(b.listMovements.size(), 1u);
  b.Undo();
  EXPECT_EQ(b.tiles[2].direction, (Openings{1, 1, 0, 0}));
  EXPECT_EQ(b.tiles[2].quarterTurns, 0);
  // Four turns come round.
  for (int i = 0; i < 4; ++i) b.Turn(2);
  EXPECT_EQ(b.tiles[2].direction, (Openings{1, 1, 0, 0}));
}

TEST(RollBallWalk, WalkCases) {
  struct Case {
    const char* name;
    Level level;
    bool solved;
  };
  const Case cases[] = {
      {"start beside finish", Make(4, 4, {Start(9, 0, 3), Finish(7, 1, 3)}), true},
      {"through a straight", Make(4, 4, {Start(9, 0, 3), Tile(1, 1, 3), Finish(7, 2, 3)}), true},
      {"a closed side stops it", Make(4, 4, {Start(9, 0, 3), Tile(2, 1, 3), Finish(7, 2, 3)}), false},
      // An arrow on the straight's left side: never entered from the left.
      {"arrow side", Make(4, 4, {Start(9, 0, 3), Tile(1, 1, 3, false, 1), Finish(7, 2, 3)}), false},
      {"arrow along the flow", Make(4, 4, {Start(9, 0, 3), Tile(1, 1, 3, false, 2), Finish(7, 2, 3)}), true},
      // The arrow tile entered from below and left through its arrow.
      {"left through the arrow", Make(4, 4, {Start(8, 1, 3), Tile(5, 1, 2, false, 1), Finish(9, 0, 2)}), true},
      // A junction open left, up and right, entered from the left: the greedy walk goes up first, to
      // a dead end, even though the way right reaches the finish.
      {"junction goes up first", Make(4, 4, {Start(9, 0, 3), Tile(7, 1, 3), Tile(2, 1, 2), Finish(7, 2, 3)}), false},
      {"junction with nothing above", Make(4, 4, {Start(9, 0, 3), Tile(7, 1, 3), Finish(7, 2, 3)}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(Board(c.level).Solved(), c.solved) << c.name;
}

TEST(RollBallRun, PointsPerTileFromTheFinishBackToTheStart) {
  const RB_Geometry g = RB_Geometry::For(4, 4, 100, 100, 100);
  {
    RB_Board b = Board(Make(4, 4, {Start(9, 0, 3), Finish(7, 1, 3), Tile(0, 3, 0)}));
    auto walk = b.Walk();
    ASSERT_TRUE(walk);
    RB_BallPath p = RB_BallPath::Make(b, *walk, g);
    ASSERT_EQ(p.listPos.size(), 10u);
    // From the finish's centre toward its left edge, stopping at t = 0.9.
    const RB_Point centre = g.Centre(1, 0);
    EXPECT_EQ(p.listPos.front(), centre);
    EXPECT_NEAR(p.listPos.back().x, centre.x - 0.5f * 0.81f, 1e-4f);
    EXPECT_EQ(p.pathTiles, (std::set<int>{0, 1}));
  }
  {
    RB_Board b = Board(Make(4, 4, {Start(9, 0, 3), Tile(1, 1, 3), Finish(7, 2, 3), Tile(0, 3, 0)}));
    RB_BallPath p = RB_BallPath::Make(b, *b.Walk(), g);
    ASSERT_EQ(p.listPos.size(), 20u);
    // The straight runs from its right edge toward its left.
    EXPECT_EQ(p.listPos[10], g.Edge(1, 0, 2));
    EXPECT_NEAR(p.listPos[19].x, g.Edge(1, 0, 0).x + 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(p.listPos[19].y, g.Centre(1, 0).y);
    EXPECT_EQ(p.pathTiles, (std::set<int>{0, 1, 2}));  // the block falls
  }
}

TEST(RollBallRun, FinishPathSideIsTheLastOpenInUpRightLeftDown) {
  RB_TileState t;
  t.direction = {1, 0, 0, 1};
  EXPECT_EQ(RB_BallPath::FinishSide(t), 3);
  t.direction = {1, 1, 1, 0};
  EXPECT_EQ(RB_BallPath::FinishSide(t), 0);
  t.direction = {0, 1, 1, 0};
  EXPECT_EQ(RB_BallPath::FinishSide(t), 2);
}

TEST(RollBallRun, AJunctionOnThePathCurvesFromTheNextTileToTheOneBefore) {
  // Start at the bottom left going up into a junction open down, left and up... here: kind 8 (up,
  // right, down) entered from below, left through its right side to the finish.
  RB_Board b = Board(Make(4, 4, {Start(8, 0, 3), Tile(8, 0, 2), Finish(7, 1, 2)}));
  // The walk tries left, then up first: nothing above, so right.
  auto walk = b.Walk();
  ASSERT_TRUE(walk);
  const RB_Geometry g = RB_Geometry::For(4, 4, 100, 100, 100);
  RB_BallPath p = RB_BallPath::Make(b, *walk, g);
  ASSERT_EQ(p.listPos.size(), 20u);
  EXPECT_EQ(p.listPos[10], g.Edge(0, 1, 2));  // from the side facing the finish
  // toward the side facing the start below, bending through the centre
  EXPECT_LT(p.listPos[19].y, g.Centre(0, 1).y);
  EXPECT_GT(p.listPos[19].x, g.Edge(0, 1, 3).x);
}

TEST(RollBallRun, BezierMatchesItsFormula) {
  const RB_Point a{0, 0, 0}, b{2, 0, 0}, c{1, 2, 0};
  EXPECT_EQ(RB_BezierCurve::CalculateBezierCurve(a, b, c, 0), a);
  EXPECT_EQ(RB_BezierCurve::CalculateBezierCurve(a, b, c, 1), b);
  const RB_Point mid = RB_BezierCurve::CalculateBezierCurve(a, b, c, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 1.f);
  EXPECT_FLOAT_EQ(mid.y, 1.f);
}

}  // namespace
}  // namespace rbtest
