// The whole hub, headless, in this process: from the hub's tile into the game, the guided levels 1
// and 2 drawn along their guides, home, then a later level with a hint taken after three moves and
// finished by the guide, all through real taps and drags, with the wallet and the stored keys checked.
#include "engine/core/Store.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextRenderer.hpp"
#include "games/numberpath/CN_Config.hpp"
#include "games/numberpath/CN_Point.hpp"
#include "games/numberpath/CN_WinPopup.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/games/numberpath/game/NumberPathFixture.hpp"
#include "tests/support/DrawnText.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace numberpathtest {
namespace {

using Quorvale::ChainsNumber::CONFIG;

class NumberPathWholeApp : public hubtest::WholeAppFixture {
 protected:
  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    if (!o) return "<missing " + name + ">";
    auto* t = o->GetComponent<engine::Text>();
    return t ? t->text : "<no text>";
  }
  // Draws the whole guide from the start cell and waits for the popup: not there before 0.3 s.
  void WinByTheGuide() {
    const std::vector<int> guide = SolutionCells();
    ASSERT_FALSE(guide.empty());
    DragThrough(End(), guide);
    EXPECT_TRUE(Game().win);
    EXPECT_EQ(Find("WinPopup"), nullptr) << "the popup waits 0.3 s";
    Seconds(0.35f);
    ASSERT_NE(Find("WinPopup"), nullptr);
    Seconds(1.5f);  // stars and buttons
  }
};

TEST_F(NumberPathWholeApp, FromTheHubThroughGuidedLevelsAndAHintedLevelAndBack) {
  BootToMenu();
  ASSERT_NE(Find("HubMenu"), nullptr);
  const int coins = Quorvale::GM_Utils::coin;
  const float hubCamera = engine::Camera::main()->orthographicSize;
  Tap("NumberConnect");
  Seconds(3.f);
  ASSERT_NE(Find("NUMBERCHAIN"), nullptr);
  EXPECT_EQ(Find("HubMenu"), nullptr);
  EXPECT_EQ(engine::Store::GetInt("NUMBER CONNECT", 0), 1);
  EXPECT_EQ(engine::Store::GetInt("LEVEL NUMBERCONNECT", 0), 1);
  EXPECT_EQ(engine::Store::GetInt("MAX NUMBERCONNECT", 0), 1);
  EXPECT_EQ(engine::Store::GetInt("HINT NUMBERCONNECT", 0), 5);
  EXPECT_EQ(engine::Store::GetString("NUMBER CONNECT BG", ""), "0");
  EXPECT_EQ(engine::Store::GetString("NUMBER CONNECT SKIN", ""), "Dark");

  // Level 1: the tutorial popup, guided mode and the hand pointing from 1 to 2.
  ASSERT_NE(Find("TutorialPopup"), nullptr);
  Tap("Close");
  Seconds(0.5f);
  EXPECT_EQ(Find("TutorialPopup"), nullptr);
  EXPECT_TRUE(CONFIG::isInTutorial);
  ASSERT_NE(Find("Hand"), nullptr);
  EXPECT_EQ(Game().handTutorial->target.x, Game().CellPosition(SolutionCells().front()).x);
  WinByTheGuide();
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 35);
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), coins + 35);
  EXPECT_EQ(TextOf("CoinSum"), "+35");

  Tap("Next");
  Seconds(1.5f);
  EXPECT_EQ(engine::Store::GetInt("MAX NUMBERCONNECT", 0), 2);
  EXPECT_EQ(TextOf("LevelText"), "LEVEL 2");
  EXPECT_EQ(Find("TutorialPopup"), nullptr) << "level 2 has the hand but no popup";
  EXPECT_TRUE(CONFIG::isInTutorial);
  WinByTheGuide();
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 70);
  Tap("HomeWin");
  Seconds(1.5f);
  EXPECT_EQ(Find("NUMBERCHAIN"), nullptr);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(engine::Camera::main()->orthographicSize, hubCamera) << "the hub's view comes back";

  // Back in, with a later level stored as the highest: the game resumes there, unguided.
  engine::Store::SetInt("MAX NUMBERCONNECT", 40);
  Tap("NumberConnect");
  Seconds(3.f);
  ASSERT_NE(Find("NUMBERCHAIN"), nullptr);
  EXPECT_EQ(TextOf("LevelText"), "LEVEL 40");
  EXPECT_FALSE(CONFIG::isInTutorial);
  EXPECT_EQ(Find("Hand"), nullptr);
  const std::vector<int> solution = SolutionCells();
  ASSERT_GT(solution.size(), 4u);
  const int start = End();
  DragThrough(start, {solution[0], solution[1], solution[2]});
  EXPECT_EQ(Game().MoveCount(), 3);
  EXPECT_EQ(TextOf("Moves"), "3");

  Tap("Hint");
  EXPECT_EQ(engine::Store::GetInt("HINT NUMBERCONNECT", 0), 4);
  EXPECT_EQ(TextOf("HintCount"), "4");
  EXPECT_TRUE(CONFIG::isInTutorial);
  EXPECT_EQ(End(), start) << "the path is back on cell 1";
  EXPECT_EQ(Game().MoveCount(), 0);
  for (int k = 0; k < 3; ++k) {
    const CN_Point* p = Game().PointOf(solution[static_cast<size_t>(k)]);
    if (!p->show) {
      EXPECT_FALSE(p->NumberVisible()) << "hidden numbers hide again";
    }
  }
  // The hand slides from cell 1 towards cell 2.
  ASSERT_NE(Find("Hand"), nullptr);
  const engine::Vec3 from = Game().CellPosition(start), to = Game().CellPosition(solution[0]);
  EXPECT_EQ(Game().handTutorial->from.x, from.x);
  EXPECT_EQ(Game().handTutorial->target.x, to.x);
  Frames(10);
  const engine::Vec3 hand = Game().handTutorial->transform().position();
  const float dx = to.x - from.x, dy = to.y - from.y;
  EXPECT_GT((hand.x - from.x) * dx + (hand.y - from.y) * dy, 0.f) << "moving towards 2";

  WinByTheGuide();
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 105);
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), coins + 105);
  EXPECT_EQ(engine::Store::GetInt("MAX NUMBERCONNECT", 0), 40) << "the level moves on only with Next";
  EXPECT_EQ(engine::Store::GetInt("HINT NUMBERCONNECT", 0), 4);
  Tap("HomeWin");
  Seconds(1.5f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(TextOf("CoinText"), std::to_string(coins + 105));
}

// Where a cell's sprite lies on the screen.
engine::Rect CellOnScreen(const CN_Point& p) {
  const engine::Rect w = p.spriteRenderer->bounds();
  const engine::Vec2 a = ScreenOf({w.x, w.y, 0}), b = ScreenOf({w.xMax(), w.yMax(), 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// A number's width in world units as the game draws it: its line rendered at the font's size, scaled to
// the number's height.
float DrawnWidth(const engine::TextRenderer& t) {
  const int px = 100;
  auto line = engine::Text::RenderLine(t.text, engine::Fonts::defaultFont, px);
  EXPECT_TRUE(line) << t.text;
  return line ? t.height * t.transform().lossyScale().x * static_cast<float>(line->width()) / px : 0.f;
}

// Level 380 holds three-digit numbers on a board of 11 x 15: at every size each shown number fits its
// cell (no "124" running into its neighbour's "123"), and the board keeps clear of the top bar and of
// the bottom buttons.
TEST_F(NumberPathWholeApp, ALateBoardsNumbersFitTheirCellsAndItsRowsClearTheBarsAtEverySize) {
  engine::Store::SetInt("NUMBER CONNECT", 1);
  engine::Store::SetInt("MAX NUMBERCONNECT", 380);
  engine::Store::SetInt("LEVEL NUMBERCONNECT", 380);
  BootToMenu();
  Tap("NumberConnect");
  Seconds(3.f);
  ASSERT_NE(Find("NUMBERCHAIN"), nullptr);
  for (auto [w, h] : hubtest::kLayoutSizes) {
    engine::Screen::SetWindow(w, h);
    Frames(1);
    Game().Setup(false, true);  // the board is fitted to the screen as a level is set up
    Seconds(0.5f);
    const std::string at = std::to_string(w) + "x" + std::to_string(h);
    float top = -1e9f, bottom = 1e9f;
    int threeDigits = 0;
    for (const CN_Point* p : Game().listPoints) {
      const engine::Rect cell = CellOnScreen(*p);
      top = std::max(top, cell.yMax());
      bottom = std::min(bottom, cell.y);
      if (!p->numberText || !p->numberText->enabled) continue;
      threeDigits += p->numberText->text.size() >= 3;
      const float cellWidth = p->spriteRenderer->bounds().width;
      EXPECT_LE(DrawnWidth(*p->numberText), 0.9f * cellWidth) << at << " \"" << p->numberText->text << "\"";
    }
    EXPECT_GT(threeDigits, 0) << at;
    const float clear = 16.f * Find("InGame/TopBar")->GetComponent<engine::RectTransform>()->canvas()->scaleFactor();
    const engine::Rect bar = Find("InGame/TopBar")->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(bar.y - top, clear) << at << " top row " << top << " under the bar " << hubtest::Shown(bar);
    for (const char* b : {"BottomBar/Undo", "BottomBar/Help", "BottomBar/MovesPill", "BottomBar/Hint"}) {
      const engine::Rect r = Find(b)->GetComponent<engine::RectTransform>()->ScreenRect();
      EXPECT_GE(bottom - r.yMax(), clear) << at << " last row " << bottom << " over " << b << " " << hubtest::Shown(r);
    }
  }
  engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace numberpathtest
