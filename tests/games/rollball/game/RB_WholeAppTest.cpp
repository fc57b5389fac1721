// The whole hub, headless, in this process: in through the hub's "RollBall" tile, the guided levels
// played by their slides, later levels by their stored solutions with taps for the turns, undo,
// pause, the rewards, and back to the hub, all through real drags and taps.
#include "engine/core/Paths.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "games/rollball/RB_Tutorial.hpp"
#include "games/rollball/RB_Win.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/Toast.hpp"
#include "tests/games/rollball/game/RB_GameFixture.hpp"
#include "tests/support/DrawnText.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace rbgame {
namespace {

class RollBallWholeApp : public hubtest::WholeAppFixture {
 protected:
  RB_GameManager& Manager() {
    RB_GameManager* gm = RB_GameManager::Exists() ? RB_GameManager::Instance() : nullptr;
    EXPECT_NE(gm, nullptr);
    return *gm;
  }
  static RB_Tile* AtFile(const RB_GameManager& gm, int x, int y) {
    return gm.GetTile(x, RB_GameManager::HEIGHT - 1 - y);
  }
  static engine::Vec2 Way(const std::string& move) {
    if (move == "left") return {-0.8f, 0};
    if (move == "right") return {0.8f, 0};
    if (move == "up") return {0, 0.8f};
    return {0, -0.8f};
  }
  // One stored move as the player makes it: a tap for a turn, a drag for a slide.
  void Play(const SolutionStep& s) {
    RB_GameManager& gm = Manager();
    RB_Tile* tile = AtFile(gm, s.x, s.y);
    ASSERT_NE(tile, nullptr) << s.x << "," << s.y;
    if (s.move == "turn")
      TapWorld(Centre(*tile));
    else
      Drag(Centre(*tile), Centre(*tile) + Way(s.move));
    Seconds(0.25f);
  }
  std::vector<SolutionStep> StoredSolution(int n) {
    auto text = engine::Paths::ReadResourceText(RB_LevelFile::ResourcePath(n));
    EXPECT_TRUE(text.has_value());
    std::string error;
    auto steps = RB_LevelFile::ParseSolution(text ? *text : "", &error);
    EXPECT_TRUE(steps.has_value()) << error;
    return steps ? *steps : std::vector<SolutionStep>{};
  }
  // The run, the fall, the bell, the doors, then the panel.
  void SeeTheRunAndTheWin() {
    RB_GameManager& gm = Manager();
    ASSERT_TRUE(gm.isWin);
    Seconds(0.5f);
    EXPECT_TRUE(gm.running());
    EXPECT_TRUE(gm.BALL->activeSelf());
    int falling = 0;
    for (RB_Tile* t : gm.tiles) falling += t->object().GetComponent<engine::Rigidbody2D>() != nullptr;
    EXPECT_GT(falling, 0);
    Seconds(6.f);
    ASSERT_NE(Find("WinPanel"), nullptr);
  }
  // A slide and a turn that do not solve the level, each taken back with the undo button; a level
  // with neither kind of move skips that part.
  int slidesUndone = 0, turnsUndone = 0;
  void UndoASlideAndATurn() {
    RB_GameManager& gm = Manager();
    int slid = -1, turned = -1;
    DraggedDirection way = DraggedDirection::Left;
    for (size_t i = 0; i < gm.rules.tiles.size(); ++i) {
      for (int k = 0; k < 4 && slid < 0; ++k) {
        RB_Board trial = gm.rules;
        if (trial.Slide(static_cast<int>(i), RB_Board::DirectionOfSide(k)) && !trial.Solved()) {
          slid = static_cast<int>(i);
          way = RB_Board::DirectionOfSide(k);
        }
      }
      RB_Board trial = gm.rules;
      if (turned < 0 && trial.Turn(static_cast<int>(i)) && !trial.Solved()) turned = static_cast<int>(i);
    }
    if (slid >= 0) {
      RB_Tile* loose = gm.tiles[static_cast<size_t>(slid)];
      const int x = loose->X(), y = loose->Y();
      const int side = RB_Board::SideOf(way);
      Drag(Centre(*loose), Centre(*loose) + engine::Vec2{deltaX[static_cast<size_t>(side)] * 0.8f,
                                                         deltaY[static_cast<size_t>(side)] * 0.8f});
      Seconds(0.25f);
      ASSERT_EQ(gm.MoveCount(), 1u);
      EXPECT_NE(loose->X() * 10 + loose->Y(), x * 10 + y);
      Tap("Undo");
      Seconds(0.4f);
      EXPECT_EQ(loose->X(), x);
      EXPECT_EQ(loose->Y(), y);
      ++slidesUndone;
    }
    if (turned >= 0) {
      RB_Tile* turner = gm.tiles[static_cast<size_t>(turned)];
      const Openings before = turner->direction();
      TapWorld(Centre(*turner));
      Seconds(0.2f);
      EXPECT_NE(turner->direction(), before);
      EXPECT_EQ(gm.MoveCount(), 1u);
      Tap("Undo");
      Seconds(0.4f);
      EXPECT_EQ(turner->direction(), before);
      ++turnsUndone;
    }
    EXPECT_EQ(gm.MoveCount(), 0u);
    EXPECT_EQ(gm.ui->movementCount->text, "0");
    EXPECT_FALSE(gm.isWin);
  }
  int turnsTapped = 0;
  void PlayStoredSolution(int n) {
    EXPECT_EQ(RB_GameManager::level, n);
    const auto steps = StoredSolution(n);
    for (const SolutionStep& s : steps) turnsTapped += s.move == "turn";
    ASSERT_FALSE(steps.empty());
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_FALSE(Manager().isWin) << "solved before move " << i + 1;
      Play(steps[i]);
    }
    SeeTheRunAndTheWin();
  }
  void TapNext(int expectLevel) {
    Tap("Next");
    Seconds(2.f);
    // A level set-up may bring an interstitial, once its gap has passed; it closes by itself.
    for (int i = 0; i < 600 && Quorvale::AdService::Showing(); ++i) Frames(1);
    ASSERT_EQ(Quorvale::AdService::Showing(), nullptr);
    EXPECT_EQ(engine::Store::GetInt("ROLL BALL", 0), expectLevel);
  }
};

TEST_F(RollBallWholeApp, FromTheHubThroughGuidedAndSolvedLevelsAndBack) {
  BootToMenu();
  ASSERT_NE(Find("HubMenu"), nullptr);
  ASSERT_EQ(Quorvale::GM_Utils::coin, 1000);
  Tap("RollBall");
  Seconds(3.5f);
  ASSERT_NE(Find("ROLLBALL"), nullptr);
  EXPECT_EQ(Find("HubMenu"), nullptr);
  EXPECT_EQ(engine::Store::GetInt("ROLLBALL", 0), 1);
  EXPECT_EQ(engine::Store::GetInt("ROLL BALL", 0), 1);

  // Level 1: the popup, then only the hand's tile can be picked.
  ASSERT_NE(Find("TutorialPopup"), nullptr);
  Tap("Close");
  Seconds(0.5f);
  EXPECT_EQ(Find("TutorialPopup"), nullptr);
  RB_GameManager& gm = Manager();
  RB_Tile* straight = AtFile(gm, 1, 3);
  engine::Input::InjectPress(ToScreen(Centre(*straight)));
  Frames(1);
  EXPECT_EQ(gm.selected, nullptr);
  engine::Input::InjectRelease(ToScreen(Centre(*straight)));
  Frames(1);
  ASSERT_NE(Find("Hand"), nullptr);
  RB_Tile* step = AtFile(gm, 2, 2);
  Drag(Centre(*step), Centre(*step) + engine::Vec2{0, -0.8f});
  SeeTheRunAndTheWin();
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), 1100);
  EXPECT_EQ(Quorvale::GM_Utils::coin, 1100);
  TapNext(2);

  // Level 2 by its two slides; the first alone does not solve it.
  EXPECT_EQ(Find("TutorialPopup"), nullptr);
  RB_Tile* first = AtFile(Manager(), 1, 1);
  Drag(Centre(*first), Centre(*first) + engine::Vec2{0, 0.8f});
  Seconds(0.25f);
  EXPECT_FALSE(Manager().isWin);
  RB_Tile* second = AtFile(Manager(), 1, 2);
  Drag(Centre(*second), Centre(*second) + engine::Vec2{0, 0.8f});
  SeeTheRunAndTheWin();
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), 1200);
  TapNext(3);

  // Level 3 asks for a rating first.
  ASSERT_NE(Find("RatePopup"), nullptr);
  Tap("CloseButton");
  Seconds(0.4f);
  EXPECT_EQ(Find("RatePopup"), nullptr);
  UndoASlideAndATurn();
  PlayStoredSolution(3);
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), 1300);
  TapNext(4);

  // Pause and continue on level 4, then solve it and level 5 (a slide and a turn).
  Tap("Pause");
  Seconds(1.f);
  ASSERT_NE(Find("PauseScreen"), nullptr);
  Tap("Continue");
  Seconds(1.6f);
  EXPECT_EQ(Find("PauseScreen"), nullptr);
  UndoASlideAndATurn();
  PlayStoredSolution(4);
  TapNext(5);
  UndoASlideAndATurn();
  PlayStoredSolution(5);
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), 1500);
  TapNext(6);
  EXPECT_GT(turnsTapped, 0) << "levels 3 to 5 should ask for a turn";
  EXPECT_GT(slidesUndone, 0);
  EXPECT_GT(turnsUndone, 0);

  Tap("Home");
  Seconds(1.f);
  EXPECT_EQ(Find("ROLLBALL"), nullptr);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Quorvale::GM_Utils::coin, 1500);
  EXPECT_EQ(engine::Store::GetInt("ROLL BALL", 0), 6);
}

TEST_F(RollBallWholeApp, DoubleRewardAndSkipGoThroughTheRewardedAdvertisement) {
  engine::Store::SetInt("PLAYER GM", 1);
  engine::Store::SetInt("GM COIN", 1000);
  engine::Store::SetInt("ROLLBALL", 1);
  engine::Store::SetInt("ROLL BALL", 4);
  Ads("fill=0");
  BootToMenu();
  Tap("RollBall");
  Seconds(3.5f);
  ASSERT_NE(Find("ROLLBALL"), nullptr);
  // No rewarded advertisement: skip says so and stays.
  Tap("Skip");
  Seconds(0.5f);
  EXPECT_EQ(RB_GameManager::level, 4);
  ASSERT_TRUE(Quorvale::Toast::Instance());
  EXPECT_EQ(Quorvale::Toast::Instance()->text(), "ADS is not available");
  // The win pays 100 at once; the doubled reward without an advertisement says so too.
  for (const SolutionStep& s : StoredSolution(4)) Play(s);
  SeeTheRunAndTheWin();
  EXPECT_EQ(Quorvale::GM_Utils::coin, 1100);
  Seconds(3.f);
  Tap("X2");
  Seconds(0.5f);
  EXPECT_EQ(Quorvale::Toast::Instance()->text(), "ADS is not available");
  EXPECT_EQ(Quorvale::GM_Utils::coin, 1100);
  ASSERT_NE(Find("WinPanel"), nullptr);
  // Once one has loaded: 100 more after it, and the next level.
  Ads("delay=0.5,duration=5,skip=2,close=auto");
  Seconds(65.f);
  Tap("X2");
  Seconds(7.f);
  EXPECT_EQ(Quorvale::GM_Utils::coin, 1200);
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), 1200);
  EXPECT_EQ(engine::Store::GetInt("ROLL BALL", 0), 5);
  EXPECT_EQ(Find("WinPanel"), nullptr);
  // Skip with an advertisement ready: the next level after it.
  Seconds(2.f);
  Tap("Skip");
  Seconds(8.f);
  EXPECT_EQ(engine::Store::GetInt("ROLL BALL", 0), 6);
}

// The win panel's buttons sit clear of the game screen's bottom buttons (dimmed under the panel, where
// a finger meant for Next could otherwise land), at every size.
TEST_F(RollBallWholeApp, TheWinButtonsKeepClearOfTheBottomBarAtEverySize) {
  engine::Store::SetInt("ROLLBALL", 1);
  engine::Store::SetInt("ROLL BALL", 4);
  BootToMenu();
  Tap("RollBall");
  Seconds(3.5f);
  auto* ui = engine::SceneManager::FindObjectOfType<RB_UIController>();
  ASSERT_NE(ui, nullptr);
  ui->OpenWin();
  Seconds(3.f);
  for (auto [w, h] : hubtest::kLayoutSizes) {
    engine::Screen::SetWindow(w, h);
    Frames(2);
    for (const char* win : {"WinPanel/X2", "WinPanel/Next"}) {
      engine::SceneObject* b = Find(win);
      ASSERT_NE(b, nullptr) << win;
      const engine::Rect r = b->GetComponent<engine::RectTransform>()->ScreenRect();
      const float clear = 16.f * b->GetComponent<engine::RectTransform>()->canvas()->scaleFactor();
      for (const char* under : {"GameScreen/Back", "GameScreen/Undo", "GameScreen/Skip"}) {
        const engine::Rect ur = Find(under)->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(hubtest::Gap(r, ur), clear) << w << "x" << h << " " << win << " " << hubtest::Shown(r) << " over "
                                              << under << " " << hubtest::Shown(ur);
      }
    }
  }
  engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace rbgame
