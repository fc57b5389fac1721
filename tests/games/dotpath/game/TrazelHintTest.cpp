// Hints: free on levels 1 and 2, then paid with the game's coins, and the offer whose rewarded
// advertisement buys a hint's price.
#include "engine/core/Store.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/AdService.hpp"
#include "tests/games/dotpath/game/TrazelFixture.hpp"

namespace trazeltest {
namespace {

using engine::Store;

class TrazelHint : public TrazelFixture {
 protected:
  void TearDown() override {
    TrazelFixture::TearDown();
    Quorvale::ADSManager::ResetStatics();
    Quorvale::AdService::Reset();
  }
};

TEST_F(TrazelHint, OnLevelThreeWithCoinsTheHintChargesOnceDrawsTheLineAndLoopsTheFinger) {
  Enter(3, 250);
  const size_t dots = Line::Instance()->path.size();
  Tap("Hint");
  EXPECT_EQ(TheGame().coin, 150);
  EXPECT_EQ(Store::GetInt("COIN"), 150) << "stored at once";
  EXPECT_EQ(TheGame().HintCount->text, "1");
  Seconds(0.3f * static_cast<float>(dots) + 0.1f);
  EXPECT_EQ(Line::Instance()->lrHint->positionCount(), static_cast<int>(dots));
  Tap("Hint");
  EXPECT_EQ(TheGame().coin, 150) << "a second press does nothing";
  Seconds(0.3f * static_cast<float>(dots));
  EXPECT_EQ(Line::Instance()->lrHint->positionCount(), static_cast<int>(dots)) << "drawn once";
  EXPECT_TRUE(Line::Instance()->fingerHand->activeSelf()) << "the finger keeps looping";
  // The restart removes it: the next hint is charged again.
  Tap("Restart");
  EXPECT_FALSE(Line::Instance()->isHinted());
  EXPECT_FALSE(Line::Instance()->fingerHand->activeSelf());
  Tap("Hint");
  EXPECT_EQ(TheGame().coin, 50);
}

TEST_F(TrazelHint, HintsOnTheFirstTwoLevelsNeverChargeNorOffer) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    TearDown();
    SetUp();
    Enter(level, level == 1 ? 0 : 500);
    EXPECT_TRUE(Line::Instance()->isHinted()) << "it starts by itself";
    Tap("Restart");
    Tap("Hint");
    EXPECT_TRUE(Line::Instance()->isHinted());
    EXPECT_EQ(TheGame().coin, level == 1 ? 0 : 500);
    EXPECT_FALSE(Active("HintOffer"));
  }
}

TEST_F(TrazelHint, TooFewCoinsOpenTheOfferAndAWatchedAdvertisementPaysAHintsPrice) {
  Quorvale::ADSManager& ads = Quorvale::ADSManager::Create();
  ads.canPassReward = true;
  Enter(3, 40);
  Tap("Hint");
  Seconds(0.8f);
  ASSERT_TRUE(Active("HintOffer"));
  EXPECT_FALSE(TheGame().start);
  EXPECT_FALSE(Line::Instance()->isHinted());
  Tap("Watch");
  Seconds(0.5f);
  EXPECT_EQ(TheGame().coin, 140);
  EXPECT_EQ(Store::GetInt("COIN"), 140);
  EXPECT_TRUE(Active("RewardNotice"));
  Tap("RewardClose");
  Seconds(1.f);
  EXPECT_FALSE(Active("RewardNotice"));
  EXPECT_TRUE(TheGame().start);
  // The reward buys coins, not a hint: the hint button now charges them.
  Tap("Hint");
  EXPECT_EQ(TheGame().coin, 40);
  EXPECT_TRUE(Line::Instance()->isHinted());
}

TEST_F(TrazelHint, WithoutAReadyAdvertisementTheOfferSaysSoAndPaysNothing) {
  Enter(3, 40);  // no advertising manager runs: no advertisement is ready
  Tap("Hint");
  Seconds(0.8f);
  Tap("Watch");
  Seconds(0.8f);
  EXPECT_EQ(TheGame().coin, 40);
  EXPECT_TRUE(Active("NoVideo"));
  EXPECT_FALSE(Active("HintOffer"));
  Tap("NoVideoOK");
  Seconds(1.f);
  EXPECT_FALSE(Active("NoVideo"));
  EXPECT_TRUE(TheGame().start);
}

TEST_F(TrazelHint, ClosingTheOfferGivesInputBack) {
  Enter(3, 40);
  Tap("Hint");
  Seconds(0.8f);
  Tap("OfferClose");
  Seconds(0.5f);
  EXPECT_FALSE(Active("HintOffer"));
  EXPECT_TRUE(TheGame().start);
  EXPECT_EQ(TheGame().coin, 40);
}

// Level 2 starts its hint by itself; winning while the finger walks puts the finger away, so nothing of
// the board's hint shows through the win panel's dim.
TEST_F(TrazelHint, AWinPutsTheWalkingHintFingerAway) {
  Enter(2, 500);
  Seconds(0.5f);
  ASSERT_TRUE(Line::Instance()->fingerHand->activeSelf()) << "the hint walks by itself on level 2";
  WinLevel();
  Seconds(1.f);
  EXPECT_FALSE(Line::Instance()->fingerHand->activeInHierarchy());
}

}  // namespace
}  // namespace trazeltest
