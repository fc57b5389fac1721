// The advertisements through the hub's stand-in: a hint with none left and no advertisement, a hint
// paid by an advertisement, the doubled reward twice on one win, and the interstitial that Next asks
// for and a replay does not.
#include "engine/core/Store.hpp"
#include "engine/ui/Text.hpp"
#include "games/numberpath/CN_Config.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/Toast.hpp"
#include "tests/games/numberpath/game/NumberPathFixture.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace numberpathtest {
namespace {

using Quorvale::ChainsNumber::CONFIG;

class NumberPathRewards : public hubtest::WholeAppFixture {
 protected:
  // Level and hint count go into the store before BootToMenu, so the game finds them when the tile
  // opens it. The ASSERT leaves only this helper: after a failure here the calling test still runs
  // on.
  void EnterAt(int level, int hints) {
    engine::Store::SetInt("NUMBER CONNECT", 1);
    engine::Store::SetInt("MAX NUMBERCONNECT", level);
    engine::Store::SetInt("HINT NUMBERCONNECT", hints);
    engine::Store::SetInt("RATE GM", 1);
    BootToMenu();
    Tap("NumberConnect");
    Seconds(3.f);
    ASSERT_NE(Find("NUMBERCHAIN"), nullptr);
  }
  // Gives an empty string while no toast instance exists, so a comparison with the expected text
  // fails instead of dereferencing null.
  std::string Toast() { return Quorvale::Toast::Instance() ? Quorvale::Toast::Instance()->text() : ""; }
};

TEST_F(NumberPathRewards, NoHintsAndNoAdvertisementShowsTheToastAndChangesNothing) {
  Ads("fill=0");
  EnterAt(10, 0);
  ASSERT_NE(Find("AdIcon"), nullptr) << "the advertisement icon replaces the count";
  const std::vector<int> solution = SolutionCells();
  DragThrough(End(), {solution[0], solution[1], solution[2]});
  Tap("Hint");
  Frames(2);
  EXPECT_EQ(Toast(), "ADS is not available");
  // The path must stay as drawn: a granted hint would have set the moves back to 0 and turned
  // isInTutorial on, as the next test shows.
  EXPECT_EQ(Game().MoveCount(), 3);
  EXPECT_FALSE(CONFIG::isInTutorial);
  // The fallback of -1 tells a missing key from a stored count of zero.
  EXPECT_EQ(engine::Store::GetInt("HINT NUMBERCONNECT", -1), 0);
}

TEST_F(NumberPathRewards, AnAdvertisementPaysForAHintAndTheDoubledRewardRepeats) {
  EnterAt(10, 0);
  const int coins = Quorvale::GM_Utils::coin;
  Seconds(1.f);  // a rewarded advertisement has loaded
  const std::vector<int> solution = SolutionCells();
  DragThrough(End(), {solution[0], solution[1]});
  Tap("Hint");
  EXPECT_EQ(Game().MoveCount(), 2) << "nothing until the advertisement has paid";
  // Long enough for the advertisement to run and pay; the hint then clears the two drawn moves and
  // turns the guide on.
  Seconds(6.f);
  EXPECT_TRUE(CONFIG::isInTutorial);
  EXPECT_EQ(Game().MoveCount(), 0);
  EXPECT_EQ(engine::Store::GetInt("HINT NUMBERCONNECT", -1), 0) << "a paid hint spends no count";

  DragThrough(End(), solution);
  Seconds(2.f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 35);
  // The win has paid 35 and each round adds 35 more: coins + 70 after the first, coins + 105 after
  // the second. The label reads "+70" both times, since it shows the win plus one doubling and not
  // the running total.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Seconds(1.f);
    Tap("X2Coin");
    Seconds(6.f);
    EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 35 + 35 * round);
    EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), coins + 35 + 35 * round);
    Seconds(1.f);
    ASSERT_NE(Find("CoinSum"), nullptr);
    EXPECT_EQ(Find("CoinSum")->GetComponent<engine::Text>()->text, "+70");
  }
}

TEST_F(NumberPathRewards, NextAsksForAnInterstitialAndAReplayDoesNot) {
  EnterAt(10, 5);
  DragThrough(End(), SolutionCells());
  Seconds(2.f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  UntilGap(39);
  Tap("ReplayWin");
  Seconds(1.f);
  EXPECT_TRUE(NothingShown()) << "a replay asks for no interstitial";
  EXPECT_EQ(Game().MoveCount(), 0);
  // A replay clears the path but keeps the stored level at 10; only Next, below, raises it to 11.
  EXPECT_EQ(engine::Store::GetInt("MAX NUMBERCONNECT", 0), 10);
  DragThrough(End(), SolutionCells());
  Seconds(2.f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  Tap("Next");
  Seconds(1.f);
  EXPECT_TRUE(Showing(Quorvale::AdKind::Interstitial));
  EXPECT_EQ(engine::Store::GetInt("MAX NUMBERCONNECT", 0), 11);
}

}  // namespace
}  // namespace numberpathtest
