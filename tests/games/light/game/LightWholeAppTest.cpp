// The whole program, headless, through the hub's "Light" tile with real taps: the tutorial, levels won
// by taps, the stored progress, the time-up paths, and back to the hub.
#include "engine/ui/UIParticleSystem.hpp"
#include "hub/menu/GM_Controller.hpp"
#include "tests/games/light/game/LightFixture.hpp"

namespace lighttest {

TEST_F(LightFixture, TutorialThenLevelsWonByTapsThenHome) {
  EnterGame();
  Quorvale::AnalyticsSink::WaitForPendingCheck();
  EXPECT_EQ(engine::Store::GetInt("Light"), 1);
  EXPECT_EQ(engine::Store::GetInt("MAX"), 0);
  EXPECT_EQ(engine::Store::GetInt("SOUND"), 1);
  EXPECT_FALSE(engine::Store::HasKey("Rate"));
  ASSERT_EQ(PuzzleManager::lv, 0);
  EXPECT_EQ(TextOf("LevelName"), "Level: 0");
  EXPECT_EQ(TextOf("Clock"), "00:30") << "3 cells, 10 s each";
  ASSERT_TRUE(Active("Hand"));
  EXPECT_TRUE(Active("TutorialText"));
  engine::Vec3 hand = Game().handTutorial->transform().position();
  engine::Vec3 middle = CellAt(1, 0)->transform().position();
  EXPECT_NEAR(hand.x, middle.x, 1e-3);
  EXPECT_NEAR(hand.y, middle.y, 1e-3);

  // Taps elsewhere do nothing at all: no turn, no count.
  const auto source = CellAt(0, 0)->direction(), bulb = CellAt(2, 0)->direction();
  TapCell(0, 0);
  TapCell(2, 0);
  Seconds(0.3f);
  EXPECT_EQ(CellAt(0, 0)->direction(), source);
  EXPECT_EQ(CellAt(2, 0)->direction(), bulb);
  EXPECT_EQ(TextOf("Counting"), "Counting: 0");
  EXPECT_FALSE(PuzzleManager::WIN);

  TapCell(1, 0);
  EXPECT_TRUE(PuzzleManager::WIN);
  EXPECT_FALSE(Active("Hand"));
  EXPECT_EQ(TextOf("Counting"), "Counting: 1");
  Seconds(0.9f);
  EXPECT_FALSE(Active("Win")) << "the win panel waits 1 s";
  Seconds(0.2f);
  ASSERT_TRUE(Active("Win"));
  EXPECT_EQ(TextOf("WinCounting"), "COUNTING: 1");
  auto* confetti = Find("Win")->GetComponentInChildren<engine::UIParticleSystem>();
  ASSERT_NE(confetti, nullptr) << "the win panel's particles";
  EXPECT_TRUE(confetti->isPlaying());
  EXPECT_GT(confetti->particleCount(), 0);
  EXPECT_NE(TextOf("YoloText").find("Your solution beat <color=cyan>"), std::string::npos);
  EXPECT_EQ(Events("Light_win_complete"), 1);
  Seconds(1.f);  // its parts scale in one after another

  Tap("WinNext");
  Seconds(1.f);
  ASSERT_EQ(PuzzleManager::lv, 1);
  EXPECT_EQ(engine::Store::GetInt("MAX"), 1);
  EXPECT_EQ(TextOf("LevelName"), "Level: 1");
  EXPECT_FALSE(Active("Hand")) << "no hand after the tutorial";
  EXPECT_FALSE(Active("Win"));

  // Level 1 by the taps the level tool stored, well before its clock runs out.
  const int before = Clock().TimeCount;
  for (const auto& t : StoredTaps(1)) {
    TapCell(t.x, t.y);
    Seconds(0.22f);
  }
  ASSERT_TRUE(PuzzleManager::WIN) << PuzzleManager::counting << " of " << StoredTaps(1).size() << " taps counted";
  EXPECT_GT(Clock().TimeCount, 0);
  EXPECT_LT(Clock().TimeCount, before);
  Seconds(2.f);
  ASSERT_TRUE(Active("Win"));
  const int stopped = Clock().TimeCount;
  Seconds(2.f);
  EXPECT_EQ(Clock().TimeCount, stopped) << "the win panel stops the clock";
  Tap("WinNext");
  Seconds(1.f);
  EXPECT_EQ(PuzzleManager::lv, 2);
  EXPECT_EQ(engine::Store::GetInt("MAX"), 2);

  // And a level won by the solver's moves on the board as the game shows it.
  PlayToWin();
  Seconds(2.f);
  ASSERT_TRUE(Active("Win"));
  Tap("WinNext");
  Seconds(1.f);
  EXPECT_EQ(engine::Store::GetInt("MAX"), 3);
  EXPECT_EQ(Events("Light_start_game"), 4);

  GoHome();
  EXPECT_EQ(PuzzleManager::Instance(), nullptr);
  EXPECT_EQ(Find("LightGame"), nullptr);
  EXPECT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(engine::Store::GetInt("MAX"), 3);
  // Back in: the returning player continues at the highest level reached.
  ReEnter();
  EXPECT_EQ(PuzzleManager::lv, 3);
}

TEST_F(LightFixture, TimeUpOffersOnceThenTheGrantedMinuteLosesAtOnce) {
  Returning(5);
  EnterGame();
  Quorvale::AnalyticsSink::WaitForPendingCheck();
  ASSERT_EQ(PuzzleManager::lv, 5);
  EXPECT_EQ(Clock().TimeCount, PuzzleManager::ROW * PuzzleManager::COL * 10);
  RunOutOfTime();
  const int turned = PuzzleManager::counting;
  TapCell(0, 0);
  EXPECT_EQ(PuzzleManager::counting, turned) << "taps stop at the time-up";
  Seconds(0.4f);
  EXPECT_FALSE(Active("MoreTime"));
  Seconds(0.2f);
  ASSERT_TRUE(Active("MoreTime"));
  EXPECT_EQ(TextOf("MoreTime/Content/Counting"), "06");
  Seconds(1.8f);
  EXPECT_EQ(TextOf("MoreTime/Content/Counting"), "06") << "held for 2 s";
  Seconds(1.2f);
  EXPECT_NE(TextOf("MoreTime/Content/Counting"), "06");

  Tap("MoreTimeWatch");
  Seconds(7.f);  // the stand-in advertisement runs, then the reward comes on the main thread
  EXPECT_FALSE(Active("MoreTime"));
  EXPECT_FALSE(Game().PAUSE);
  EXPECT_GT(Clock().TimeCount, 50);
  EXPECT_LE(Clock().TimeCount, 60);
  EXPECT_EQ(Events("Light_lose_game"), 0);
  RunOutOfTime();
  Frames(1);
  EXPECT_TRUE(Active("Lose")) << "the second time-up loses at once";
  auto* sparks = Find("Lose")->GetComponentInChildren<engine::UIParticleSystem>();
  ASSERT_NE(sparks, nullptr) << "the lose panel's particles";
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_FALSE(Active("MoreTime"));
  EXPECT_EQ(Events("Light_lose_game"), 1);
  Seconds(0.8f);

  Tap("LoseReplay");
  Seconds(0.5f);
  EXPECT_FALSE(Active("Lose"));
  EXPECT_EQ(Clock().TimeCount, PuzzleManager::ROW * PuzzleManager::COL * 10) << "a new attempt";
  EXPECT_FALSE(Game().PAUSE);
}

TEST_F(LightFixture, DecliningOrLettingTheOfferRunOutLosesOnce) {
  Returning(2);
  EnterGame();
  Quorvale::AnalyticsSink::WaitForPendingCheck();
  RunOutOfTime();
  Seconds(0.6f);
  ASSERT_TRUE(Active("MoreTime"));
  Tap("MoreTimeSkip");
  Seconds(0.8f);
  EXPECT_TRUE(Active("Lose"));
  EXPECT_EQ(Events("Light_lose_game"), 1);
  Seconds(0.8f);

  Tap("LoseReplay");
  Seconds(0.5f);
  RunOutOfTime();
  Seconds(0.6f);
  ASSERT_TRUE(Active("MoreTime"));
  Seconds(7.8f);  // 2 s held, then 6 s
  EXPECT_FALSE(Active("Lose"));
  Seconds(0.6f);
  EXPECT_TRUE(Active("Lose"));
  EXPECT_EQ(Events("Light_lose_game"), 2);
}

TEST_F(LightFixture, OfflineTheLossComesHalfASecondAfterTheTimeUp) {
  Returning(2);
  EnterGame();
  engine::Network::SetReachable(false);
  while (Clock().TimeCount > 10) Frames(1);
  engine::Audio::ClearPlays();
  RunOutOfTime();
  EXPECT_EQ(LightPlays("clock"), 10) << "one clock clip a second from 9 down to 0";
  EXPECT_EQ(TextOf("Clock"), "<color=red>00:00</color>");
  Seconds(0.4f);
  EXPECT_FALSE(Active("Lose"));
  Seconds(0.2f);
  EXPECT_TRUE(Active("Lose"));
  EXPECT_FALSE(Active("MoreTime"));
  EXPECT_GT(engine::Network::queries(), 0);
}

TEST_F(LightFixture, NoAdvertisementReadyLeavesTheOfferWaiting) {
  Ads("fail=rewarded");
  Returning(2);
  EnterGame();
  RunOutOfTime();
  Seconds(0.6f);
  Tap("MoreTimeWatch");
  Seconds(0.1f);
  ASSERT_TRUE(Quorvale::Toast::Instance());
  EXPECT_EQ(Quorvale::Toast::Instance()->text(), "ADS not available!!");
  Seconds(10.f);
  EXPECT_TRUE(Active("MoreTime")) << "its countdown stays stopped";
  EXPECT_FALSE(Active("Lose"));
  Tap("MoreTimeSkip");
  Seconds(0.8f);
  EXPECT_TRUE(Active("Lose"));
}

// An interstitial shown as the next level is joined covers the board: the new level's clock waits for it
// to close, however long the player holds the card.
TEST_F(LightFixture, TheClockWaitsWhileAnInterstitialCoversTheNextLevel) {
  Ads("close=manual");
  Returning(4);
  engine::Store::SetInt(PuzzleManager::kRateKey, 1);  // no rate popup at level 4
  EnterGame();
  Quorvale::AnalyticsSink::WaitForPendingCheck();
  Manager().TimePerFullAds = 0;  // the next join asks for one
  Seconds(1.f);                  // an interstitial loads
  PlayToWin();
  Seconds(2.f);
  ASSERT_TRUE(Active("Win"));
  Tap("WinNext");
  Seconds(1.f);
  ASSERT_EQ(PuzzleManager::lv, 5);
  ASSERT_TRUE(Showing(Quorvale::AdKind::Interstitial));
  const int full = PuzzleManager::ROW * PuzzleManager::COL * 10;
  Seconds(21.f);
  EXPECT_EQ(Clock().TimeCount, full) << "the clock ran behind the advertisement";
  ASSERT_TRUE(Quorvale::AdService::Close());
  Frames(1);
  EXPECT_EQ(Clock().TimeCount, full);
  Seconds(1.5f);
  EXPECT_EQ(Clock().TimeCount, full - 1) << "and counts again once it closed";
}

}  // namespace lighttest
