// The level flow: the first start and the guided level 1, the stored level and its cap, the rate
// popup at level 3, level files that cannot be used, back, pause, the sound switch, the buttons'
// feedback and the camera fit.
#include "engine/audio/Audio.hpp"
#include "engine/ui/Button.hpp"
#include "games/rollball/RB_Animation.hpp"
#include "games/rollball/RB_Tutorial.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/PortraitCamera.hpp"
#include "tests/games/rollball/RB_TestBoards.hpp"
#include "tests/games/rollball/game/RB_GameFixture.hpp"
#include "tools/rollball_gen/RB_Generator.hpp"

namespace rbgame {
namespace {

using rbtest::Finish;
using rbtest::Make;
using rbtest::Start;
using rbtest::Tile;

using RollBallGameFlow = RollBallFixture;

// Goes through Enter and not StartAt, which would write both keys itself; here the game has to
// store them.
TEST_F(RollBallGameFlow, FirstStartStoresTheKeysAndGuidesLevel1) {
  // Level 1 with one more loose tile beside an empty cell: in guided mode only the hand's tile moves.
  Level one = RB_Generator::HandLevel(1);
  // File rows count from the top, so dropping the entry at (3, 1) empties the cell just above (3,
  // 2), and the unlocked tile there has somewhere to slide.
  std::erase_if(one.grid, [](const Grid& g) { return g.x == 3 && g.y == 1; });
  for (Grid& g : one.grid)
    if (g.x == 3 && g.y == 2) g.locked = false;
  WriteLevel(1, one);
  RB_GameManager& gm = Enter();
  EXPECT_EQ(engine::Store::GetInt(RB_GameManager::kFirstRunKey, 0), 1);
  EXPECT_EQ(engine::Store::GetInt(RB_GameManager::kLevelKey, 0), 1);
  EXPECT_TRUE(gm.ui->tutorial->object().activeSelf());
  EXPECT_TRUE(CONFIG::isInTutorial);
  ASSERT_EQ(gm.tutorials.size(), 1u);
  // File row 2 of 4 is board row 4 - 1 - 2 = 1, so this is the tile at CellCorner(2, 1) below, and
  // its target is board row 0.
  RB_Tile* step = AtFile(gm, 2, 2);
  EXPECT_EQ(gm.tutorials[0].tile, step);
  // The hand slides from the tile toward the cell below again and again.
  ASSERT_TRUE(gm.handTutorial->activeSelf());
  const engine::Vec2 tile = RB_Tile::CellCorner(2, 1), target = RB_Tile::CellCorner(2, 0);
  // Both start beyond any height on the board, so the first frame's sample replaces them.
  float lowest = 99, highest = -99;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const float y = gm.handTutorial->transform().position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  EXPECT_LT(lowest, target.y + 0.2f);
  EXPECT_NEAR(highest, tile.y, 0.1f);
  // The popup is closed and given time to disappear before the drags, so that it cannot be what
  // stops them.
  gm.ui->tutorial->OnClose();
  Seconds(0.4f);
  EXPECT_FALSE(gm.ui->tutorial->object().activeSelf());
  RB_Tile* other = AtFile(gm, 3, 2);
  ASSERT_NE(other, nullptr);
  // Upward is toward the emptied cell, so outside guided mode this slide would have room; the row
  // staying 1 shows the guide refused it.
  Drag(Centre(*other), Centre(*other) + engine::Vec2{0, 0.8f});
  Seconds(0.3f);
  EXPECT_EQ(other->Y(), 1);
  // The hand's own slide is the whole solution of level 1, so this one drag ends the guide and
  // wins.
  Drag(Centre(*step), Centre(*step) + engine::Vec2{0, -0.8f});
  EXPECT_TRUE(gm.tutorials.empty());
  EXPECT_FALSE(gm.handTutorial->activeSelf());
  EXPECT_TRUE(gm.isWin);
}

// The cap holds on both ways in: a stored 305 is brought down to 300 and written back, and asking
// pLevel for 301 leaves the level at 300.
TEST_F(RollBallGameFlow, AStoredLevelAbove300StartsLevel300AndStoresIt) {
  RB_GameManager& gm = StartAt(305);
  EXPECT_EQ(RB_GameManager::level, 300);
  EXPECT_EQ(engine::Store::GetInt(RB_GameManager::kLevelKey, 0), 300);
  EXPECT_EQ(gm.ui->nameLevel->text, "LEVEL 300");
  EXPECT_FALSE(gm.tiles.empty());
  RB_GameManager::pLevel(RB_GameManager::level + 1);
  EXPECT_EQ(RB_GameManager::level, 300);
}

TEST_F(RollBallGameFlow, Level3OpensTheRatePopupOnceUntilTheHubReloads) {
  // The flag is static and outlives a level setup, so it is cleared here to let the popup open;
  // once shown it reads true, and setting up level 3 again stays quiet.
  Quorvale::GM_Utils::SHOWRATEME = false;
  RB_GameManager& gm = StartAt(3);
  EXPECT_TRUE(gm.ui->ratebox->object().activeSelf());
  EXPECT_TRUE(Quorvale::GM_Utils::SHOWRATEME);
  gm.ui->ratebox->Hide();
  Seconds(0.3f);
  SetUpLevel(gm, 3);
  EXPECT_FALSE(gm.ui->ratebox->object().activeSelf());
}

TEST_F(RollBallGameFlow, LevelFilesThatCannotBeUsedAreRefusedNamingTheFileAndStoreNothing) {
  struct Case {
    int level;
    const char* text;  // none: the file is missing
    const char* reason;
  };
  // Entries are numbered from 0, so the second one is entry 1. A coordinate left out reads as 0,
  // which is why the last case reports (0, 4); row 4 is one past the last row of a 4-row board.
  const Case cases[] = {
      {250, nullptr, "rollball/lvl250: missing"},
      {7, R"({"col": 4, "row": 4, "grid": [{"type": 9, "start": true})", "rollball/lv7: broken JSON"},
      {8, R"({"col": 4, "row": 4, "grid": [{"type": 9, "start": true}, {"type": 9, "x": 1, "start": true},
          {"type": 7, "x": 3, "finish": true}]})",
       "rollball/lv8: needs one start"},
      {9, R"({"col": 4, "row": 4, "grid": [{"type": 9, "start": true}, {"type": 23, "x": 1},
          {"type": 7, "x": 3, "finish": true}]})",
       "rollball/lv9: entry 1 has unknown type 23"},
      {10, R"({"col": 4, "row": 4, "grid": [{"type": 9, "start": true}, {"type": 1, "y": 4},
          {"type": 7, "x": 3, "finish": true}]})",
       "rollball/lv10: entry 1 (0, 4) is outside the board"},
  };
  // This removes only the link in the test's temporary folder; the shipped file stays.
  fs::remove(LevelFile(250));
  for (const Case& c : cases)
    if (c.text) WriteLevelText(c.level, c.text);
  // Level 5 is not among the cases, so the game is up and running on a playable board before the
  // first refusal.
  RB_GameManager& gm = StartAt(5);
  const int coins = Quorvale::GM_Utils::coin;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Writing the known balance before each setup makes any coin change during the refusal show up
    // in the store.
    engine::Store::SetInt("GM COIN", coins);
    SetUpLevel(gm, c.level);
    EXPECT_NE(gm.loadError.find(c.reason), std::string::npos) << gm.loadError;
    EXPECT_TRUE(gm.tiles.empty());
    EXPECT_TRUE(gm.ui->levelError->activeSelf());
    // The panel speaks to the player; the file and the reason are in the log only.
    EXPECT_EQ(gm.ui->levelErrorText->text,
              "Level " + std::to_string(c.level) + " could not be loaded.\nPlay the next level, or go home.");
    EXPECT_EQ(gm.ui->levelErrorText->text.find("rollball/"), std::string::npos);
    EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), coins);
    EXPECT_EQ(engine::Store::GetInt(RB_GameManager::kLevelKey, 0), c.level);
  }
  // The panel offers the next level, which plays.
  gm.ui->NextAfterError();
  Seconds(2.f);
  // The last case was level 10, so the next one is 11.
  EXPECT_EQ(RB_GameManager::level, 11);
  EXPECT_FALSE(gm.ui->levelError->activeSelf());
  EXPECT_FALSE(gm.tiles.empty());
}

TEST_F(RollBallGameFlow, BackLowersTheStoredLevelButNotBelowOne) {
  RB_GameManager& gm = StartAt(1);
  gm.ui->tutorial->OnClose();
  // Already at the first level, so going back has to stay on 1.
  gm.ui->Back();
  Seconds(2.f);
  EXPECT_EQ(RB_GameManager::level, 1);
  SetUpLevel(gm, 5);
  gm.ui->Back();
  Seconds(2.f);
  EXPECT_EQ(RB_GameManager::level, 4);
  EXPECT_EQ(engine::Store::GetInt(RB_GameManager::kLevelKey, 0), 4);
  EXPECT_EQ(gm.ui->nameLevel->text, "LEVEL 4");
  // Tapped twice before the first tap acts: each tap goes back one level, and none goes past the first.
  SetUpLevel(gm, 2);
  gm.ui->Back();
  gm.ui->Back();
  Seconds(2.f);
  EXPECT_EQ(RB_GameManager::level, 1);
  EXPECT_EQ(engine::Store::GetInt(RB_GameManager::kLevelKey, 0), 1);
  // Far enough from the first level that the limit plays no part: two taps with no frame between
  // them take 4 to 2.
  SetUpLevel(gm, 4);
  gm.ui->Back();
  gm.ui->Back();
  Seconds(2.f);
  EXPECT_EQ(RB_GameManager::level, 2);
}

TEST_F(RollBallGameFlow, PauseClosesTheDoorsAndContinueOpensThem) {
  // The loose tile at file row 2 sits on board row 1 with an empty cell above it, so a drag of 0.8
  // up can move it to row 2.
  WriteLevel(4, Make(4, 4, {Start(9, 0, 0), Finish(7, 3, 0), Tile(1, 1, 2)}));
  RB_GameManager& gm = StartAt(4);
  RB_Tile* loose = AtFile(gm, 1, 2);
  RB_UIController& ui = *gm.ui;
  // Open doors rest at 10 and -10; closed ones meet at 2.52 and -2.52.
  EXPECT_NEAR(ui.windowRight->localPosition().x, 10.f, 1e-3f);
  EXPECT_NEAR(ui.windowLeft->localPosition().x, -10.f, 1e-3f);
  ui.OpenPause();
  EXPECT_TRUE(ui.pauseScreen->activeSelf());
  Seconds(1.f);
  EXPECT_NEAR(ui.windowRight->localPosition().x, 2.52f, 1e-3f);
  EXPECT_NEAR(ui.windowLeft->localPosition().x, -2.52f, 1e-3f);
  EXPECT_NEAR(ui.buttonContinue->localScale().x, 1.f, 1e-3f);
  // A press that starts on the pause screen picks nothing on the board below it.
  Drag(Centre(*loose), Centre(*loose) + engine::Vec2{0, 0.8f});
  Seconds(0.3f);
  EXPECT_EQ(loose->Y(), 1);
  EXPECT_EQ(gm.MoveCount(), 0u);
  ui.ContinueGame();
  Seconds(1.6f);
  EXPECT_FALSE(ui.pauseScreen->activeSelf());
  EXPECT_NEAR(ui.windowRight->localPosition().x, 10.f, 1e-3f);
  // The same drag as during the pause now moves the tile, so it was the pause screen that held it
  // before.
  Drag(Centre(*loose), Centre(*loose) + engine::Vec2{0, 0.8f});
  Seconds(0.3f);
  EXPECT_EQ(loose->Y(), 2);
}

TEST_F(RollBallGameFlow, WithSoundEffectsOffNothingPlays) {
  Quorvale::GM_Utils::sfx = false;
  WriteLevel(5, Make(4, 4, {Start(9, 0, 0), Finish(7, 3, 0), Tile(1, 1, 2), Tile(12, 3, 3)}));
  RB_GameManager& gm = StartAt(5);
  // Cleared after the opening, so only sounds from the two moves below could be counted.
  engine::Audio::ClearPlays();
  RB_Tile* a = AtFile(gm, 1, 2);
  Drag(Centre(*a), Centre(*a) + engine::Vec2{0, 0.8f});
  TapWorld(Centre(*AtFile(gm, 3, 3)));
  Seconds(0.3f);
  // One slide and one turn were both counted, so the silence does not come from moves that failed.
  EXPECT_EQ(gm.MoveCount(), 2u);
  EXPECT_TRUE(engine::Audio::Plays().empty());
  Quorvale::GM_Utils::sfx = true;
  // With effects on again, the same tap is heard, and a turn plays the slide clip too.
  TapWorld(Centre(*AtFile(gm, 3, 3)));
  Seconds(0.3f);
  ASSERT_FALSE(engine::Audio::Plays().empty());
  EXPECT_EQ(engine::Audio::Plays().back().clip, "rollball/sound/slide");
}

TEST_F(RollBallGameFlow, AButtonPressedTwiceQuicklyEndsAtScaleOne) {
  StartAt(4);
  engine::SceneObject* help = engine::SceneManager::Find("ROLLBALL/RollBallUI/GameScreen/Help");
  ASSERT_NE(help, nullptr);
  auto* feedback = help->GetComponent<RB_Animation>();
  ASSERT_NE(feedback, nullptr);
  // The second click lands two frames after the first, while the button is still enlarged; taking
  // that size as the resting one would leave it above 1 at the end.
  for (int i = 0; i < 2; ++i) {
    engine::PointerEventData e;
    feedback->OnPointerClick(e);
    Frames(2);
  }
  EXPECT_GT(help->transform().localScale().x, 1.f);
  Seconds(0.3f);
  EXPECT_NEAR(help->transform().localScale().x, 1.f, 1e-4f);
}

// The portrait fit follows the screen's height over its width: 1080 x 1920 gives 9.6, and 1080 x
// 2340 gives 9.6 x 2340 / 1920 = 11.7.
TEST_F(RollBallGameFlow, TheCameraIsFittedToTheScreenThenToTheBoard) {
  engine::Screen::SetSize(1080, 2340);
  EXPECT_NEAR(Quorvale::PortraitCamera::FitPortraitCamera(1080, 2340), 11.7f, 0.01f);
  EXPECT_NEAR(Quorvale::PortraitCamera::FitPortraitCamera(1080, 1920), 9.6f, 1e-4f);
  // The keys are set by hand because StartAt waits over two seconds, by which time the board has
  // resized the camera; two frames in, the screen's fit can still be seen.
  engine::Store::SetInt(RB_GameManager::kFirstRunKey, 1);
  engine::Store::SetInt(RB_GameManager::kLevelKey, 4);
  engine::Instantiate(engine::Resources::Load(kTemplatePath));
  Frames(2);
  EXPECT_NEAR(engine::Camera::main()->orthographicSize, 11.7f, 0.01f);
  // A board 4 columns wide, for example, would give 5 x 2340 / 1080 x 0.45 = 4.875.
  Seconds(1.f);
  // The board build sizes it to the board: (columns + 1) x height / width x 0.45.
  EXPECT_NEAR(engine::Camera::main()->orthographicSize, (RB_GameManager::WIDTH + 1) * 2340.f / 1080.f * 0.45f, 1e-3f);
}

}  // namespace
}  // namespace rbgame
