// The board laid out from level files: positions and camera, the matrix and sprites after layout,
// the restart, and level files that are refused with nothing stored changed.
#include "engine/core/Log.hpp"
#include "games/dotpath/UIButton.hpp"
#include "games/dotpath/rules/Level.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "tests/games/dotpath/TrazelTestLevels.hpp"
#include "tests/games/dotpath/game/TrazelFixture.hpp"

namespace trazeltest {
namespace {

// Checks what the board builds from level text and what it leaves alone when it refuses that text.
// The helper turns a drawn picture into the text of a level file, and UseLevels writes that text
// into the test's own resource folder. This has to happen before Enter, because entering loads the
// level and lays it out. The tests then compare the board's matrix, cell objects, sprites and main
// line with the picture, and the refusal test also reads the log and the stored keys.
std::string File(const std::vector<std::string>& picture, int id = 1) {
  Trazel::Level level = Picture(picture);
  level.levelID = id;
  return Trazel::WriteLevel(level);
}

class TrazelBoard : public TrazelFixture {};

TEST_F(TrazelBoard, AThreeByTwoLevelSitsAroundTheBoardAndTheCameraShowsColumnsPlusOne) {
  UseLevels({{1, File({"123", "654"})}});
  Enter();
  Board& b = TheBoard();
  ASSERT_EQ(b.Col, 3);
  ASSERT_EQ(b.Row, 2);
  // Cells are compared relative to the board's own position, so only the spacing is tested.
  // Neighbours sit one unit apart and the grid is centred: three columns give -1, 0, 1, and two
  // rows give 0.5, -0.5 with row 0 on top.
  const engine::Vec3 origin = b.transform().position();
  const float xs[3] = {-1, 0, 1};
  const float ys[2] = {0.5f, -0.5f};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const engine::Vec3 p = CellObject({x, y})->transform().position();
      EXPECT_NEAR(p.x - origin.x, xs[x], 1e-4f) << x << "," << y;
      EXPECT_NEAR(p.y - origin.y, ys[y], 1e-4f) << x << "," << y;
    }
  // The orthographic size is half the visible height. Three columns plus one make 4 units of
  // width, a 960 by 540 portrait screen makes that 7.11 units of height, and half of it is 3.56.
  EXPECT_NEAR(engine::Camera::main()->orthographicSize, 4.f * 960.f / 540.f * 0.5f, 1e-4f);
  // The frame is sized to the rows and columns: 1.65 dot widths a row, 1.5675 a column.
  const engine::Rect frame = b.listBG[2]->sr->bounds();
  const float dot = b.data.pointSprite->worldSize().x;
  EXPECT_NEAR(frame.height, dot * 2 * 1.65f, 0.02f);
  EXPECT_NEAR(frame.width, dot * 3 * 1.65f * 0.95f, 0.02f);
}

TEST_F(TrazelBoard, AfterLayoutOnlyTheStartIsCoveredAndWallsAreWalls) {
  UseLevels({{1, File({"12#", "43#"})}});
  Enter();
  Board& b = TheBoard();
  struct Case {
    Cell cell;
    int matrix;
    bool visited;
  };
  // In the matrix 0 is a covered dot, 1 a free dot and -1 a wall. The start is covered by the
  // layout itself, before any finger touches it.
  const Case cases[] = {{{0, 0}, 0, true},  {{1, 0}, 1, false}, {{2, 0}, -1, false},
                        {{0, 1}, 1, false}, {{1, 1}, 1, false}, {{2, 1}, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
    EXPECT_EQ(b.getMatrixIndex(static_cast<float>(c.cell.x), static_cast<float>(c.cell.y)), c.matrix);
    EXPECT_EQ(b.Matrix()[c.cell.x][c.cell.y], c.matrix) << "the accessor reads the same matrix";
    if (c.matrix != -1) {
      EXPECT_EQ(ShowsVisited(c.cell), c.visited);
    }
    // A point's value tells only dot from wall, so the start keeps 1 here although its matrix
    // entry is already 0.
    EXPECT_EQ(PointAt(c.cell).value, c.matrix == -1 ? -1 : 1);
  }
  EXPECT_EQ(Board::currentPoint().x, 0);
  EXPECT_EQ(Line::Instance()->lrMain->positionCount(), 1);
  EXPECT_EQ(Line::Instance()->path.size(), 4u) << "the hint path holds dots 1 to 4";
}

TEST_F(TrazelBoard, RestartGivesEveryDotBackButTheStartAndWaitsWhileADialogIsOpen) {
  UseLevels({{1, File({"12#", "43#"})}, {2, File({"12#", "43#"}, 2)}});
  Enter(2);
  Stroke({{0, 0}, {1, 0}, {1, 1}});
  ASSERT_EQ(TheBoard().state.stroke().size(), 3u);
  // With the options dialog open input is off: the restart button does nothing.
  TheUI().ClickToShowOption();
  Seconds(0.5f);
  ASSERT_FALSE(TheGame().start);
  TheUI().line->ResetLine();  // a shown hint would be cleared with the restart; here only the dialog matters
  engine::SceneObject* bottom = engine::ScriptRunner::FindActive("BottomBar");
  ASSERT_NE(bottom, nullptr);
  // Calling the component directly runs the restart handler even if the dialog would catch a tap,
  // so the unchanged stroke shows that the handler itself refuses.
  bottom->GetComponent<Trazel::UIButton>()->ResetBoard();
  EXPECT_EQ(TheBoard().state.stroke().size(), 3u);
  TheUI().ResumeGame();
  Seconds(0.5f);
  ASSERT_TRUE(TheGame().start);
  Tap("Restart");
  EXPECT_EQ(TheBoard().state.stroke().size(), 1u);
  EXPECT_TRUE(ShowsVisited({0, 0}));
  for (Cell c : {Cell{1, 0}, Cell{1, 1}, Cell{0, 1}}) EXPECT_FALSE(ShowsVisited(c));
  EXPECT_EQ(TheBoard().getMatrixIndex(2, 0), -1);
  EXPECT_EQ(Line::Instance()->lrMain->positionCount(), 1);
}

TEST_F(TrazelBoard, ALevelWhoseOnlyDotIsTheStartIsWonOnTheFirstRelease) {
  // Four dots is the content rule for shipped levels; the board itself takes any valid level.
  UseLevels({{1, File({"1#", "##"})}});
  Enter();
  // The layout already covers the start, so every dot is covered before any input. The win panel
  // still needs a finger's release to appear.
  EXPECT_TRUE(TheBoard().CheckWin());
  PressOn({0, 0});
  Seconds(0.5f);
  EXPECT_TRUE(Active("WinPanel"));
}

TEST_F(TrazelBoard, BadLevelFilesAreRefusedWithTheFileNamedAndNothingStoredChanged) {
  std::string dots51 = "{\"col\": 10, \"row\": 10, \"grid\": [";
  int num = 0;
  for (int y = 0; y < 10; ++y)
    for (int xi = 0; xi < 10; ++xi) {
      // Even rows run left to right and odd rows right to left, so consecutive numbers stay on
      // neighbouring cells: 10 is at (9,0) and 11 right below it at (9,1). The count ends with 51
      // at (9,5), and the other 49 cells get 0. All 100 cells are listed, so only the number of
      // dots is left to refuse.
      const int x = y % 2 == 0 ? xi : 9 - xi;
      dots51 += (y + xi ? "," : "") + std::string("{\"num\":") + std::to_string(num < 51 ? ++num : 0) +
                ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}";
    }
  dots51 += "]}";
  struct Case {
    const char* name;
    const char* file;  // null: no file at all
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"missing file", nullptr, "", "missing level file"},
      {"broken JSON", "x", "{\"col\": 3, \"row\": ", "unreadable JSON"},
      {"unlisted cell", "x", File({"12", "3."}), "lists 3 cells for 4"},
      {"51 dots", "x", dots51, "51 dots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh engine, but the temporary folders belong to the fixture and live
    // through the whole loop. The missing file must therefore stay the first case: after any
    // other, lvl7.json would still be in the folder.
    TearDown();
    SetUp();
    std::map<int, std::string> files;
    if (c.file) files[7] = c.text;
    UseLevels(files);
    engine::Store::SetInt("GM COIN", 1234);
    engine::Log::StartCapture();
    Enter(7, 250);
    const auto lines = engine::Log::StopCapture();
    bool named = false;
    // One single error line has to carry both the file and the reason; two lines with half each do
    // not count.
    for (const auto& l : lines)
      named = named || (l.level == engine::LogLevel::Error && l.text.find("Trazel/lvl7") != std::string::npos &&
                        l.text.find(c.reason) != std::string::npos);
    EXPECT_TRUE(named) << "an error naming the file and the reason";
    EXPECT_TRUE(Active("LevelFailed"));
    EXPECT_FALSE(TheGame().start);
    EXPECT_EQ(TheBoard().board.size(), 0u) << "nothing laid out";
    EXPECT_EQ(engine::Store::GetInt("C"), 7);
    EXPECT_EQ(engine::Store::GetInt("COIN"), 250);
    EXPECT_EQ(engine::Store::GetInt("GM COIN"), 1234);
    // The dialog still leads away: to the level select.
    Tap("FailedLevels");
    Seconds(0.8f);
    EXPECT_TRUE(Active("SelectLevel"));
  }
}

}  // namespace
}  // namespace trazeltest
