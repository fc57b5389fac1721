// The level flow: the first run, the entry at "C", the win's payments and stored keys, the next
// level with the interstitial rule, replays from the level select, and the end after level 350.
#include "engine/core/Store.hpp"
#include "games/dotpath/LevelElement.hpp"
#include "tests/games/dotpath/game/TrazelFixture.hpp"

namespace trazeltest {
namespace {

using engine::Store;

// Plays the game from entry to win to next level and compares the running game with the stored
// keys at each step. Enter stores the given progress, instantiates the game and waits out the
// loading; WinLevel draws the solver's stroke, and Next presses the win panel's button. Progress
// moves in two steps: the win pays and raises the level in memory, while "C", the highest level
// reached, is stored only on the way to the next level. A test that enters twice destroys the
// first game and runs two frames before it enters again.
class TrazelFlow : public TrazelFixture {};

TEST_F(TrazelFlow, TheFirstRunWritesItsKeysAndOpensLevelOneWithTheLabelAndAFreeHint) {
  Enter();
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Store::GetInt("Trazel", -1), 0);
  EXPECT_EQ(Store::GetInt("Count", -1), 0);
  EXPECT_EQ(Store::GetInt("MUSIC", -1), 1);
  EXPECT_EQ(Store::GetInt("COIN", -1), 0);
  EXPECT_EQ(Store::GetInt("C", -1), 1);
  EXPECT_TRUE(TheGame().isFirstTime);
  EXPECT_EQ(TheGame().level, 1);
  EXPECT_TRUE(TheGame().start);
  ASSERT_TRUE(Active("Tutorial"));
  EXPECT_EQ(TheUI().textLevel1->text, UIController::kTutorialEnglish);
  EXPECT_TRUE(Line::Instance()->isHinted()) << "the free hint runs";
  EXPECT_TRUE(Line::Instance()->fingerHand->activeSelf());
  EXPECT_EQ(TheGame().coin, 0) << "and costs nothing";
  EXPECT_FALSE(Active("MainMenu")) << "the entry goes straight into play";
  EXPECT_FALSE(Active("TrazelLoading"));
  EXPECT_EQ(TheGame().levelText->text, "Level 1");
}

TEST_F(TrazelFlow, ALaterStartCountsAndPlaysTheHighestLevelReachedWithoutAdvancingIt) {
  Store::SetInt("Count", 4);
  Enter(17, 60);
  EXPECT_EQ(Store::GetInt("Count"), 5);
  EXPECT_FALSE(TheGame().isFirstTime);
  EXPECT_EQ(TheGame().level, 17);
  EXPECT_EQ(TheGame().coin, 60);
  EXPECT_FALSE(Active("Tutorial"));
  EXPECT_FALSE(Line::Instance()->isHinted()) << "no hint starts by itself after level 2";
}

// A stored level the game does not have is brought into its range: the entry plays that level.
TEST_F(TrazelFlow, AStoredLevelOutOfRangeIsClampedAndPlayed) {
  const std::pair<int, int> cases[] = {{9999, 350}, {351, 350}, {0, 1}, {-7, 1}};
  for (auto [stored, played] : cases) {
    SCOPED_TRACE(stored);
    // The keys are stored by hand because Enter ignores a level of 0 or below, which two of these
    // cases need.
    Store::SetInt("Trazel", 0);
    Store::SetInt("C", stored);
    Enter();
    EXPECT_EQ(Store::GetInt("C"), played);
    EXPECT_EQ(TheGame().level, played);
    EXPECT_EQ(TheBoard().current.levelID, played);
    EXPECT_EQ(TheGame().levelText->text, "Level " + std::to_string(played));
    EXPECT_TRUE(TheGame().start);
    engine::Destroy(*root_);
    Frames(2);
  }
}

TEST_F(TrazelFlow, AWinPaysBothBalancesStoresAtOnceAndTheNextButtonMovesOn) {
  Enter(5, 10);
  // The wallet is read after the entry and before the win, so the checks below measure just the
  // win's 35: the game's coins go from 10 to 45 and the wallet rises by the same amount.
  const int wallet = Quorvale::GM_Utils::coin;
  WinLevel();
  EXPECT_EQ(TheGame().coin, 45);
  EXPECT_EQ(Store::GetInt("COIN"), 45) << "stored the moment it is paid";
  EXPECT_EQ(Quorvale::GM_Utils::coin, wallet + 35);
  EXPECT_EQ(Store::GetInt("GM COIN"), wallet + 35);
  // Between the win and the next button the two disagree on purpose: "C" still says 5, the game
  // already holds 6, and the panel names the level just won.
  EXPECT_EQ(Store::GetInt("C"), 5);
  EXPECT_EQ(TheGame().level, 6);
  EXPECT_EQ(TheGame().levelTextInUIGameWin->text, "Level 5");
  Next();
  EXPECT_EQ(Store::GetInt("C"), 6);
  EXPECT_FALSE(Active("WinPanel"));
  EXPECT_TRUE(TheGame().start);
  EXPECT_FALSE(TheGame().win);
  EXPECT_EQ(TheBoard().current.levelID, 6);
  EXPECT_EQ(TheGame().levelText->text, "Level 6");
}

TEST_F(TrazelFlow, NoInterstitialIntoLevelThreeForPlayersWhoHaveNotRated) {
  struct Case {
    int level;
    bool rated;
    int asked;
  };
  const Case cases[] = {{2, false, 0}, {2, true, 1}, {3, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "winning " << c.level << (c.rated ? " rated" : ""));
    TearDown();
    SetUp();
    Enter(c.level);
    // The flag has to be set after SetUp, which resets the hub's statics. Winning level 2 leads
    // into level 3, where an unrated player is spared; winning level 3 leads into level 4, where
    // the same player is counted.
    Quorvale::GM_Utils::SHOWRATEME = c.rated;
    WinLevel();
    Next();
    EXPECT_EQ(TheGame().countPlay, c.asked);
  }
}

TEST_F(TrazelFlow, ReplayingAnEarlierLevelLeavesTheHighestReached) {
  Enter(20);
  Tap("LevelSelect");
  Seconds(0.8f);
  ASSERT_TRUE(Active("SelectLevel"));
  Tap("LevelButton4");
  Seconds(0.8f);
  EXPECT_EQ(TheGame().level, 4);
  EXPECT_EQ(TheBoard().current.levelID, 4);
  EXPECT_TRUE(TheGame().start);
  WinLevel();
  Next();
  // Winning level 4 moves the game on to 5, but 5 is below the stored 20, so the key is not
  // lowered.
  EXPECT_EQ(Store::GetInt("C"), 20);
  EXPECT_EQ(TheGame().level, 5);
}

TEST_F(TrazelFlow, AfterLevel350ComesTheComingSoonPanelThenTheHubThenLevel350Again) {
  int returned = 0;
  Quorvale::HubServices::action = [&returned] { ++returned; };
  Enter(350);
  ASSERT_EQ(TheBoard().current.levelID, 350);
  WinLevel();
  // 351 exists only in memory, as the sign that no level is left; the stored key stays at 350,
  // which is what the second entry plays.
  EXPECT_EQ(TheGame().level, 351);
  Next();
  EXPECT_TRUE(Active("ComingSoon"));
  EXPECT_FALSE(TheGame().start);
  EXPECT_EQ(Store::GetInt("C"), 350);
  Tap("ComingSoonOK");
  Seconds(0.5f);
  EXPECT_EQ(returned, 1);
  // The hub destroys the game; the next entry plays 350 again.
  engine::Destroy(*root_);
  Frames(2);
  // Without arguments Enter leaves the stored keys alone, so 350 here comes from the store.
  Enter();
  EXPECT_EQ(TheGame().level, 350);
  EXPECT_EQ(TheBoard().current.levelID, 350);
}

TEST_F(TrazelFlow, LeavingForTheHubRunsTheReturnActionAndGivesTheCameraBack) {
  int returned = 0;
  Quorvale::HubServices::action = [&returned] { ++returned; };
  Enter(12);
  EXPECT_NE(engine::Camera::main()->orthographicSize, 9.6f);
  TheUI().ClickToShowOption();
  Seconds(0.5f);
  Tap("OptionHome");
  EXPECT_EQ(returned, 1);
  engine::Destroy(*root_);
  Frames(2);
  // The board sized the camera to its columns; the size from before the entry is back once the
  // game object is destroyed.
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 9.6f);
}

}  // namespace
}  // namespace trazeltest
