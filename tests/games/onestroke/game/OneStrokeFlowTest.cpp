// Level flow in a headless scene: the hint hand and its costs, the chooser's stages, next and the
// last level, the rate popup, the board's placement, and bad level files.
#include <cmath>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "games/onestroke/OneStroke_LevelButton.hpp"
#include "games/onestroke/OneStroke_LevelSelectedUI.hpp"
#include "games/onestroke/OneStroke_PopupWin.hpp"
#include "games/onestroke/OneStroke_UIController.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/Toast.hpp"
#include "tests/games/onestroke/game/OneStrokeGameFixture.hpp"

namespace onestroketest {
namespace {

using engine::Store;
using Quorvale::OneStroke::OneStroke_LevelSelectedUI;

constexpr const char* kCentre = R"({"edges":[{"start":"0","end":"1","repeat":1,"locked":false,"id":0}],
  "color":{"line_tmp":"zz"},
  "vertices":[{"id":"0","x":300,"y":400},{"id":"1","x":300,"y":100}],"graph":{"width":600,"height":800}})";

using OneStrokeFlow = OneStrokeGameFixture;

engine::Vec2 HandAt(const OneStroke_GameManager& gm) {
  const engine::Vec3 p = gm.handTutorial->position();
  return {p.x, p.y};
}

TEST_F(OneStrokeFlow, TheHandWalksTheEdgeListEndToEndThenStartsAgain) {
  OneStroke_GameManager& gm = StartAt(10, 2);
  Tap("Hint");
  EXPECT_EQ(Store::GetInt("OneStroke HintCount", 0), 1);
  ASSERT_TRUE(gm.hintRunning());
  // The hand passes over the first start and then every edge's end, in the list's order; from the
  // last end it jumps back to the first start in the same frame, and waits a second there.
  const std::vector<std::string> stroke = EdgeListStroke(gm);
  size_t next = 0;
  engine::Vec2 previous = HandAt(gm);
  for (int frame = 0; frame < 60 * 20 && next < stroke.size(); ++frame) {
    const engine::Vec2 hand = HandAt(gm);
    if (next + 1 < stroke.size()) {
      if (engine::Vec2::Distance(hand, BallWorld(gm, stroke[next])) < 0.03f) ++next;
    } else if (engine::Vec2::Distance(hand, BallWorld(gm, stroke.front())) < 1e-4f &&
               engine::Vec2::Distance(previous, BallWorld(gm, stroke.back())) < 0.1f) {
      ++next;
    }
    previous = hand;
    Frames(1);
  }
  EXPECT_EQ(next, stroke.size());
  Seconds(0.8f);
  EXPECT_LT(engine::Vec2::Distance(HandAt(gm), BallWorld(gm, stroke.front())), 1e-4f);
  // Another press spends another hint and starts over from the first edge.
  Seconds(1.5f);
  Tap("Hint");
  EXPECT_EQ(Store::GetInt("OneStroke HintCount", 0), 0);
  EXPECT_TRUE(FindActive("AdIcon") != nullptr);
  EXPECT_LT(engine::Vec2::Distance(HandAt(gm), BallWorld(gm, stroke.front())), 0.2f);
}

// A hint pressed between the win and its popup spends nothing and stops nothing: the popup opens and pays.
TEST_F(OneStrokeFlow, AHintPressedBeforeTheWinPopupNeitherCancelsItsPayNorSpendsAHint) {
  OneStroke_GameManager& gm = StartAt(10, 2);
  const int coins = Quorvale::GM_Utils::coin;
  Trace(gm, EdgeListStroke(gm));
  ASSERT_TRUE(gm.IsWin());
  Seconds(0.5f);
  Tap("Hint");
  EXPECT_EQ(Store::GetInt("OneStroke HintCount", 0), 2);
  Seconds(1.1f);
  EXPECT_TRUE(Active("WinPopup"));
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 35);
}

TEST_F(OneStrokeFlow, WithoutHintsAndNoAdvertisementTheToastSaysSo) {
  Quorvale::Toast& toast = Quorvale::Toast::CreatePersistent();
  OneStroke_GameManager& gm = StartAt(10, 0);
  Tap("Hint");
  Frames(2);
  EXPECT_FALSE(gm.hintRunning());
  EXPECT_EQ(toast.text(), "ADS is not available");
  EXPECT_EQ(Store::GetInt("OneStroke HintCount", -1), 0);
}

TEST_F(OneStrokeFlow, TheChooserOpensOnTheUnlockedStageAndWrapsAtBothEndsWithAFlash) {
  struct Case {
    int unlocked, stage;
  };
  for (Case c : {Case{30, 1}, Case{31, 2}, Case{758, 26}}) {
    SCOPED_TRACE(c.unlocked);
    OneStroke_GameManager::LevelUnlock = c.unlocked;
    OneStroke_GameManager& gm = StartAt(c.unlocked);
    Tap("Levels");
    ASSERT_TRUE(Active("LevelSelect"));
    EXPECT_EQ(FindActive("StageName")->GetComponent<engine::Text>()->text, "Stage " + std::to_string(c.stage));
    (void)gm;
    engine::Destroy(*root_);
    Frames(2);
  }
  OneStroke_GameManager& gm = StartAt(758);
  Tap("Levels");
  auto* sel = FindActive("LevelSelect")->GetComponent<OneStroke_LevelSelectedUI>();
  int shown = 0;
  for (auto* b : sel->listBtn) shown += b->object().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 8);  // 751 to 758
  EXPECT_EQ(sel->listBtn.front()->ID, 751);
  // Each turn of the stage flashes the screen, once the flash of the opening has gone.
  for (const char* button : {"NextStage", "PrevStage"}) {
    SCOPED_TRACE(button);
    Seconds(0.3f);
    ASSERT_FALSE(Active("Splash"));
    Tap(button);
    EXPECT_TRUE(Active("Splash"));
    EXPECT_EQ(sel->stageCurrent, std::string(button) == "NextStage" ? 0 : 25);
  }
  (void)gm;
}

TEST_F(OneStrokeFlow, ALockedLevelOnlyLogsAndAnOpenOneIsPlayed) {
  OneStroke_GameManager& gm = StartAt(40);
  Tap("Levels");
  Tap("LevelButton11");  // 41, locked
  EXPECT_TRUE(Active("LevelSelect"));
  EXPECT_EQ(OneStroke_GameManager::pLevel, 40);
  Tap("LevelButton2");  // 32
  EXPECT_FALSE(Active("LevelSelect"));
  EXPECT_EQ(OneStroke_GameManager::pLevel, 32);
  EXPECT_EQ(Store::GetInt("OneStroke Unlocked", 0), 40);
  EXPECT_EQ(FindActive("LevelName")->GetComponent<engine::Text>()->text, "Level 32");
  (void)gm;
}

TEST_F(OneStrokeFlow, NextAfterAnOldLevelKeepsTheUnlockedOneAndTheLastLevelRepeats) {
  OneStroke_GameManager& gm = StartAt(40);
  SetUpLevel(gm, 12);
  const int coins = Quorvale::GM_Utils::coin;
  Trace(gm, EdgeListStroke(gm));
  Seconds(1.6f);
  ASSERT_TRUE(Active("WinPopup"));
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 35);
  Tap("Next");
  Tap("Next");  // a second press before the next level changes nothing
  Seconds(0.3f);
  EXPECT_EQ(OneStroke_GameManager::pLevel, 13);
  EXPECT_EQ(Store::GetInt("OneStroke Unlocked", 0), 40);

  SetUpLevel(gm, 758);
  Trace(gm, EdgeListStroke(gm));
  Seconds(1.6f);
  Tap("Next");
  Seconds(0.3f);
  EXPECT_EQ(OneStroke_GameManager::pLevel, 758);
  EXPECT_EQ(Store::GetInt("OneStroke Unlocked", 0), 758);
}

TEST_F(OneStrokeFlow, TheRatePopupOpensAtLevelThreeOnlyWhileNotRated) {
  OneStroke_GameManager& gm = StartAt(3);
  EXPECT_TRUE(gm.ratebox->object().activeSelf());
  EXPECT_TRUE(Quorvale::GM_Utils::SHOWRATEME);
  gm.ratebox->object().SetActive(false);
  SetUpLevel(gm, 3);
  EXPECT_FALSE(gm.ratebox->object().activeSelf());
  Quorvale::GM_Utils::SHOWRATEME = false;
  SetUpLevel(gm, 4);
  EXPECT_FALSE(gm.ratebox->object().activeSelf());
}

TEST_F(OneStrokeFlow, TheBoardIsScaledByTheScreenAndLevelFourSitsOneUnitHigher) {
  engine::Screen::SetSize(1080, 1920);
  UseLevels({{3, kCentre}, {4, kCentre}});
  OneStroke_GameManager& gm = StartAt(3);
  // k = 0.9 x 1920 / 1080 = 1.6; the area's centre is the world origin.
  EXPECT_NEAR(BallWorld(gm, "0").x, 0.f, 1e-5f);
  EXPECT_NEAR(BallWorld(gm, "0").y, 0.f, 1e-5f);
  EXPECT_NEAR(BallWorld(gm, "1").y, -4.8f, 1e-5f);
  SetUpLevel(gm, 4);
  EXPECT_NEAR(BallWorld(gm, "0").y, 1.6f, 1e-5f);
  // An unreadable colour draws white.
  auto lines = root_->GetComponentsInChildren<engine::LineRenderer>();
  bool white = false;
  for (auto* l : lines)
    if (l->object().name() == "Line") white = l->style.startColor == engine::Color::White();
  EXPECT_TRUE(white);
}

TEST_F(OneStrokeFlow, BadLevelFilesAreRefusedNamingTheFileAndChangeNothingStored) {
  const std::string unknown =
      std::string(kCentre).replace(std::string(kCentre).find(R"("end":"1")"), 9, R"("end":"7")");
  const std::string tooHigh =
      std::string(kCentre).replace(std::string(kCentre).find(R"({"id":"1")"), 9, R"({"id":"31")");
  // A line of ten passes has no one-digit label; one of billions of passes cannot be finished.
  auto passes = [](const char* n) {
    return std::string(kCentre).replace(std::string(kCentre).find(R"("repeat":1)"), 10, std::string("\"repeat\":") + n);
  };
  struct Case {
    int level;
    const char* why;
  };
  UseLevels(
      {{6, "{\"edges\": [ {\"start\""}, {7, unknown}, {8, tooHigh}, {9, passes("10")}, {10, passes("2147483647")}});
  for (Case c :
       {Case{5, "missing level file"}, Case{6, "unreadable"}, Case{7, "names no vertex"}, Case{8, "outside 0-29"},
        Case{9, "repeat 10 is outside 0-9"}, Case{10, "repeat 2147483647 is outside 0-9"}}) {
    SCOPED_TRACE(c.level);
    engine::Log::StartCapture();
    OneStroke_GameManager& gm = StartAt(c.level, 2);
    auto lines = engine::Log::StopCapture();
    bool named = false;
    for (auto& l : lines)
      named |= l.level == engine::LogLevel::Error &&
               l.text.find("onestroke/lvl" + std::to_string(c.level)) != std::string::npos &&
               l.text.find(c.why) != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_NE(gm.levelError().find(c.why), std::string::npos) << gm.levelError();
    EXPECT_TRUE(gm.listBalls.empty());
    EXPECT_FALSE(gm.hintRunning());
    EXPECT_TRUE(Active("PopupNotify"));
    // The hint finds nothing to show and keeps its count; the chooser and home still answer.
    gm.ShowHint();
    EXPECT_FALSE(gm.hintRunning());
    EXPECT_EQ(Store::GetInt("OneStroke HintCount", 0), 2);
    EXPECT_EQ(Store::GetInt("OneStroke Unlocked", 0), c.level);
    Seconds(0.3f);
    Tap("Close");
    Seconds(0.3f);
    Tap("Levels");
    EXPECT_TRUE(Active("LevelSelect"));
    engine::Destroy(*root_);
    Frames(2);
  }
}

}  // namespace
}  // namespace onestroketest
