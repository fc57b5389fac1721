// The level flow's arithmetic: the stored highest level, the interstitial rule, hint prices and the
// level select's pages.
#include <gtest/gtest.h>

#include "games/dotpath/rules/LevelFlow.hpp"

namespace Trazel {
namespace {

// HighestReached is held to three rules at once: the larger of the stored and played level wins,
// 350 is the ceiling, and 1 is the floor even for a stored 0.
TEST(TrazelLevelFlow, TheHighestLevelNeverFallsAndNeverPassesTheLast) {
  struct Case {
    int stored, level, expected;
  };
  // The pair 349 and 351 gives 350, so a level past the end is capped, not ignored; ignoring it
  // would leave 349.
  const Case cases[] = {
      {1, 1, 1},       {5, 5, 5},       {5, 6, 6},        {20, 4, 20},  // replaying 4 keeps 20
      {350, 351, 350}, {349, 351, 350}, {350, 9999, 350}, {0, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelFlow::HighestReached(c.stored, c.level, 350), c.expected) << c.stored << " " << c.level;
}

// Levels 2 and 4 with the same false flag pin both sides of the exception, so it cannot widen into
// a range of levels.
TEST(TrazelLevelFlow, NoInterstitialIntoLevelThreeForPlayersWhoHaveNotRated) {
  EXPECT_FALSE(LevelFlow::AsksInterstitial(3, false));
  EXPECT_TRUE(LevelFlow::AsksInterstitial(3, true));
  EXPECT_TRUE(LevelFlow::AsksInterstitial(2, false));
  EXPECT_TRUE(LevelFlow::AsksInterstitial(4, false));
}

TEST(TrazelLevelFlow, HintsAreFreeOnTheFirstTwoLevelsThenCostCoins) {
  struct Case {
    int level, coin;
    bool offer;
    int after;
  };
  // Coins equal to the price are enough: 100 pays and leaves 0, while 99 brings the offer and
  // stays untouched. Level 1 needs no offer even with 0 coins, and level 2 leaves its 500 alone.
  const Case cases[] = {
      {1, 0, false, 0}, {2, 500, false, 500}, {3, 100, false, 0}, {3, 99, true, 99}, {200, 250, false, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.coin);
    EXPECT_EQ(LevelFlow::HintNeedsOffer(c.level, c.coin, 100), c.offer);
    EXPECT_EQ(LevelFlow::AfterHintPay(c.level, c.coin, 100), c.after);
  }
  // Only whole hints count, so 250 coins at 100 give 2 with 50 left over. A price of 0 must return
  // 0 and not reach a division.
  EXPECT_EQ(LevelFlow::HintsPaidFor(250, 100), 2);
  EXPECT_EQ(LevelFlow::HintsPaidFor(250, 0), 0);
}

// Pages and slots count from 0 but levels from 1, so level 30 closes page 0 and level 31 opens
// page 1. Page 11 runs from 331 to 360; with 350 levels its last ten slots have no level, which is
// why Shown is asked for each number.
TEST(TrazelLevelPages, PagesOfThirtyWrapAndHideWhatIsBeyondTheLast) {
  EXPECT_EQ(LevelPages::PageOf(30), 0);
  EXPECT_EQ(LevelPages::PageOf(31), 1);
  EXPECT_EQ(LevelPages::PageOf(350), 11);
  EXPECT_EQ(LevelPages::PageOf(1), 0);
  EXPECT_EQ(LevelPages::Next(11), 0);
  EXPECT_EQ(LevelPages::Previous(0), 11);
  EXPECT_EQ(LevelPages::Next(3), 4);
  EXPECT_EQ(LevelPages::LevelOn(11, 0), 331);
  EXPECT_EQ(LevelPages::LevelOn(11, 29), 360);
  EXPECT_TRUE(LevelPages::Shown(350, 350));
  EXPECT_FALSE(LevelPages::Shown(351, 350));
  // "C" = 31: 31 is current, 30 open, 32 locked.
  EXPECT_EQ(LevelPages::Look(31, 31), LevelButtonLook::Current);
  EXPECT_EQ(LevelPages::Look(30, 31), LevelButtonLook::Opened);
  EXPECT_EQ(LevelPages::Look(32, 31), LevelButtonLook::Locked);
  EXPECT_TRUE(LevelPages::Opens(31, 31));
  EXPECT_FALSE(LevelPages::Opens(32, 31));
}

}  // namespace
}  // namespace Trazel
