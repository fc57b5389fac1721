// What the play never calls but the game carries: the stroke's board check and its first-point and
// hint-path setters, the manager's level step and hint check, the loss panel, and the share button.
#include "engine/device/Device.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/dotpath/Sharing.hpp"
#include "tests/games/dotpath/game/TrazelFixture.hpp"

namespace trazeltest {
namespace {

// Drives the stroke, the game manager and the UI controller by direct calls, and one button by a
// tap, then reads the result from their public state. Each test enters a level through the fixture
// before it touches these objects. Where a panel slides, simulated time has to pass before its
// position is read or a button on it is tapped.
class TrazelSpare : public TrazelFixture {};

TEST_F(TrazelSpare, TheStrokeChecksABoardAndTakesAFirstPointAndAHintPath) {
  Enter(4);
  Line& line = *Line::Instance();
  EXPECT_TRUE(line.isAccepted({{1, 1}, {1, 1}}));
  // The ones touch only at a corner, and a stroke steps to orthogonal neighbours, so no single
  // stroke covers both.
  EXPECT_FALSE(line.isAccepted({{1, -1}, {-1, 1}})) << "two separate dots";
  EXPECT_TRUE(line.path.empty()) << "the check starts an empty hint path";
  line.setHintPath({{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(line.path.size(), 2u);

  // A first point somewhere else: the stroke restarts there, drawn with one position.
  Board& b = TheBoard();
  b.ResetBoard();
  const Cell start = b.StartCell();
  Cell other = start;
  // Takes a free dot, value 1, that is not the start, going column by column. The break leaves
  // only the inner loop; the outer one ends because other no longer equals start.
  for (int x = 0; x < b.Col && other == start; ++x)
    for (int y = 0; y < b.Row; ++y)
      if (b.getMatrixIndex(x, y) == 1) {
        other = {x, y};
        break;
      }
  ASSERT_FALSE(other == start);
  bool ran = false;
  Trazel::Position po({static_cast<float>(other.x), static_cast<float>(other.y)},
                      {CellObject(other)->transform().position().x, CellObject(other)->transform().position().y});
  line.AddFirstPoint(po, [&ran] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(b.state.current(), other);
  EXPECT_EQ(b.getMatrixIndex(other.x, other.y), 0);
  EXPECT_EQ(line.lrMain->positionCount(), 1);
  EXPECT_TRUE(Board::First);
}

TEST_F(TrazelSpare, TheManagersLevelStepAndHintCheck) {
  Enter(349, 99);
  GameManager& g = TheGame();
  // A hint needs 100 coins: 99 are refused and exactly 100 pass.
  EXPECT_FALSE(g.canPlayHint());
  g.coin = 100;
  EXPECT_TRUE(g.canPlayHint());
  g.setLevel();
  EXPECT_EQ(g.level, 350);
  g.setLevel();
  EXPECT_EQ(g.level, 351);
  g.setLevel();
  EXPECT_EQ(g.level, 351) << "never past the one after the last";
}

TEST_F(TrazelSpare, TheLossPanelSlidesTheWinPanelInAndOut) {
  Enter(4);
  UIController& ui = TheUI();
  ui.OnLoseGame();
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(ui.winGameUI->GetComponent<engine::RectTransform>()->anchoredPosition.x, 0.f);
  ui.CloseLoseGame();
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(ui.winGameUI->GetComponent<engine::RectTransform>()->anchoredPosition.x, 500.f);
}

TEST_F(TrazelSpare, TheShareButtonSendsTheMessageAndTheAppIdentifier) {
  // Shares left from an earlier test would break the count of one below.
  engine::ShareSheet::Reset();
  Enter(4);
  TheUI().ClickToShowOption();
  Seconds(0.5f);
  Tap("Share");
  ASSERT_EQ(engine::ShareSheet::shared().size(), 1u);
  const std::string& text = engine::ShareSheet::shared()[0];
  EXPECT_EQ(text, Trazel::Sharing().message + "\n" + engine::AppInfo::identifier());
}

}  // namespace
}  // namespace trazeltest
