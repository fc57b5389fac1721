// The outcome of an attempt: percentage, lose call, the pig's states and the screens that follow.
#include "../LevelKit.hpp"
#include "../PinPullWorld.hpp"
#include "engine/core/Store.hpp"

namespace pinpulltest {
namespace {

using pp::PB_GameController;
using pp::PB_PigController;

// One candy short already reads 100, so 9 of 10, 2 of 3 and even 0 of 1 are full, as is 0 of 0.
// With two or more left the share is rounded, and exact halves go to the even number: 1 of 8 is
// 12.5 and gives 12, 3 of 8 is 37.5 and gives 38, 5 of 8 is 62.5 and gives 62.
TEST(PercentageTest, RoundsHalfToEvenAndReadsFullWhenOneIsLeft) {
  struct Case {
    int count, origin, expected;
  } cases[] = {{9, 10, 100}, {8, 10, 80}, {7, 9, 78}, {1, 8, 12},  {3, 8, 38}, {5, 8, 62},
               {0, 0, 100},  {0, 1, 100}, {0, 5, 0},  {2, 3, 100}, {1, 3, 33}};
  for (const Case& c : cases)
    EXPECT_EQ(pp::Rules::Percentage(c.count, c.origin), c.expected) << c.count << " of " << c.origin;
}

// Drives an attempt by calling the trigger handlers directly, so no candy has to fall and the
// moment of each event is exact. Tests set gemsOrigin by hand and then run a frame before feeding;
// the delays that follow are measured from the feeding call.
class OutcomeTest : public PinPullWorld {
 protected:
  void SetUp() override {
    PinPullWorld::SetUp();
    shell = MakeShell();
    level = MakeLevel(0);
  }
  // Puts a candy into the mouth as the mouth's trigger reports it.
  void Feed(bool good) {
    // The position does not matter here, since the collider is handed straight to the mouth's
    // handler.
    auto& c = MakeCandy(level.root, {5, 5}, good, false, false);
    level.mouth->OnTriggerEnter2D(*c.object().GetComponent<engine::CircleCollider2D>());
  }
  void FeedTag(const std::string& tag) {
    auto& o = MakeBlock(tag, {8, 8}, {0.5f, 0.5f});
    level.mouth->OnTriggerEnter2D(*o.GetComponent<engine::BoxCollider2D>());
  }
  Shell shell;
  Level level;
};

// The total is four candies in the Spawn group plus the three the big candy will spawn, 7 in all.
// gemsCount starts at 2 so that the 0 afterwards proves that the first frame resets it.
TEST_F(OutcomeTest, CandyGroupsAndBigCandiesMakeTheTotal) {
  auto& group = engine::SceneObject::Create("Group", *level.root);
  for (int i = 0; i < 4; ++i) MakeCandy(&group, {float(i), 2}, true, false, false);
  group.AddComponent<pp::Spawn>();
  auto& bigObj = engine::SceneObject::Create("Big", *level.root);
  bigObj.AddComponent<pp::PB_BigCandy>().numberSpawn = 3;
  level.gc->gemsCount = 2;
  Frames(1);
  EXPECT_EQ(level.gc->gemsOrigin, 7);
  EXPECT_EQ(level.gc->gemsCount, 0);
}

// From the second candy on, the pig is not yet in WIN at 1.9 seconds and is at 2.1, where the
// screen is still shut; at 4.1 it is open. The 20 coins must reach both the running value and the
// Store.
TEST_F(OutcomeTest, WinningOpensTheWinScreenFourSecondsLaterAndPays) {
  level.gc->gemsOrigin = 3;
  Quorvale::GM_Utils::COIN(100);
  Frames(1);
  Feed(true);
  Feed(true);  // 2 of 3: one left, reads 100
  EXPECT_TRUE(level.progress->isCompleted);
  Seconds(1.9f);
  EXPECT_NE(level.pig->currentState, PB_PigController::WIN);
  Seconds(0.2f);
  EXPECT_EQ(level.pig->currentState, PB_PigController::WIN);
  EXPECT_FALSE(shell.win->isShow);
  Seconds(2.f);
  EXPECT_TRUE(shell.win->isShow);
  EXPECT_EQ(Quorvale::GM_Utils::coin, 120);
  EXPECT_EQ(engine::Store::GetInt("GM COIN"), 120);
  EXPECT_FALSE(shell.lose->isShow);
}

TEST_F(OutcomeTest, ALossWithinTwoSecondsOfFullKeepsThePigFromWinningAndTheScreenShut) {
  level.gc->gemsOrigin = 2;
  Frames(1);
  // With a total of 2, a single good candy leaves one over, which already reads 100 and starts the
  // win countdown.
  Feed(true);
  Seconds(1.f);
  // The loss comes at one second, before the pig's change to WIN at two, so the pig is still free
  // to turn angry and the pending win is dropped.
  Feed(false);  // grey candy: lost
  EXPECT_TRUE(level.gc->Lost());
  Seconds(5.f);
  EXPECT_EQ(level.pig->currentState, PB_PigController::ANGRY);
  EXPECT_FALSE(shell.win->isShow);
  EXPECT_TRUE(shell.lose->isShow);
}

TEST_F(OutcomeTest, ALossBetweenTwoAndFourSecondsKeepsWinLockedButShowsOnlyTheLoseScreen) {
  level.gc->gemsOrigin = 2;
  Frames(1);
  Feed(true);
  Seconds(3.f);
  EXPECT_EQ(level.pig->currentState, PB_PigController::WIN);
  FeedTag("Axit");
  Seconds(4.f);
  EXPECT_EQ(level.pig->currentState, PB_PigController::WIN);
  EXPECT_FALSE(shell.win->isShow);
  EXPECT_TRUE(shell.lose->isShow);
}

TEST_F(OutcomeTest, OnceTheWinScreenShowsALaterLoseCallChangesNothing) {
  level.gc->gemsOrigin = 2;
  Frames(1);
  Feed(true);
  Seconds(4.5f);
  ASSERT_TRUE(shell.win->isShow);
  FeedTag("Bomb");
  // Longer than the 3.2 seconds a lose screen takes, so one that was merely late would be caught.
  Seconds(4.f);
  EXPECT_TRUE(level.gc->isWin);
  EXPECT_FALSE(level.gc->isEnd);
  EXPECT_FALSE(shell.lose->isShow);
}

TEST_F(OutcomeTest, OnlyTheFirstLoseCallCountsAndTheLoseScreenFollowsAfterThreePointTwoSeconds) {
  level.gc->gemsOrigin = 5;
  Frames(1);
  // Drops sounds from the setup, so the counts below belong to this attempt alone.
  engine::Audio::ClearPlays();
  auto& second = MakeCandy(level.root, {5, 5}, false, false, false);
  Feed(false);
  EXPECT_EQ(Plays("angry"), 1);
  level.mouth->OnTriggerEnter2D(*second.object().GetComponent<engine::CircleCollider2D>());
  EXPECT_FALSE(second.object().activeSelf());  // still taken away
  EXPECT_EQ(Plays("angry"), 1);
  // 3.1 and then 3.3 seconds after the first loss bracket the 3.2 second delay.
  Seconds(3.1f);
  EXPECT_FALSE(shell.lose->isShow);
  Seconds(0.2f);
  EXPECT_TRUE(shell.lose->isShow);
  EXPECT_EQ(Plays("lose"), 1);
}

TEST_F(OutcomeTest, HazardsInTheMouthSetTheirStates) {
  struct Case {
    const char* tag;
    const char* state;
    bool taken;  // the object is deactivated
  } cases[] = {{"Bomb", PB_PigController::BOMB, false},
               {"Ice", PB_PigController::ICE, true},
               {"Axit", PB_PigController::ANGRY, true},
               {"BigCandy", PB_PigController::ANGRY, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The case before has lost its attempt and may have locked its pig, so every case gets a new
    // level, with a frame run between removing the old one and building the next.
    engine::Destroy(*level.root);
    Frames(1);
    level = MakeLevel(4);
    Frames(1);
    auto& o = MakeBlock(c.tag, {8, 8}, {0.5f, 0.5f});
    level.mouth->OnTriggerEnter2D(*o.GetComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(level.gc->Lost());
    EXPECT_EQ(o.activeSelf(), !c.taken);
    Seconds(1.f);  // the lose sequence turns only unlocked pigs angry
    EXPECT_EQ(level.pig->currentState, c.state);
    engine::Destroy(o);
  }
}

TEST_F(OutcomeTest, LockedStatesRefuseEveryChange) {
  for (const char* locked : {PB_PigController::BOMB, PB_PigController::WIN, PB_PigController::ICE}) {
    // Written straight to the field because SetAnimation would refuse to leave the state locked by
    // the previous pass. The inner loop includes WIN, so a locked WIN refuses even itself.
    level.pig->currentState = PB_PigController::IDLE;
    EXPECT_TRUE(level.pig->SetAnimation(locked));
    for (const char* next :
         {PB_PigController::IDLE, PB_PigController::ANGRY, PB_PigController::WIN, PB_PigController::OPEN})
      EXPECT_FALSE(level.pig->SetAnimation(next)) << locked << " -> " << next;
  }
}

TEST_F(OutcomeTest, TheMouthChewsAfterADelayAndOpensForCandies) {
  level.gc->gemsOrigin = 10;
  Frames(1);
  auto& detectObj = engine::SceneObject::Create("Detect", *level.root);
  auto& detect = detectObj.AddComponent<pp::PB_PigDetectMouth>();
  detect.pigController = level.pig;
  auto& pinObj = MakeBlock("Stick_Barrie", {9, 9}, {1, 1});
  detect.OnTriggerEnter2D(*pinObj.GetComponent<engine::BoxCollider2D>());
  EXPECT_EQ(level.pig->currentState, PB_PigController::IDLE);
  auto& c = MakeCandy(level.root, {5, 5}, true, false, false);
  detect.OnTriggerEnter2D(*c.object().GetComponent<engine::CircleCollider2D>());
  EXPECT_EQ(level.pig->currentState, PB_PigController::OPEN);
  level.mouth->OnTriggerEnter2D(*c.object().GetComponent<engine::CircleCollider2D>());
  EXPECT_EQ(level.gc->gemsCount, 1);
  Seconds(0.2f);
  EXPECT_EQ(level.pig->currentState, PB_PigController::OPEN);
  Seconds(0.2f);
  EXPECT_EQ(level.pig->currentState, PB_PigController::CHEWING);
}

TEST_F(OutcomeTest, CandiesLostOffTheBottomLoseOnceTheWinIsOutOfReach) {
  level.gc->gemsOrigin = 6;
  Frames(1);
  auto& bottomObj = MakeBlock("Bottom", {0, -10}, {20, 1}, true);
  auto& bottom = bottomObj.AddComponent<pp::PB_BottomDeathDetect>();
  auto drop = [&] {
    auto& c = MakeCandy(level.root, {5, 5}, true, false, false);
    bottom.OnTriggerEnter2D(*c.object().GetComponent<engine::CircleCollider2D>());
  };
  drop();  // one may be lost: 5 of 6 still reads 100
  EXPECT_FALSE(level.gc->isEnd);
  // With two of six gone at most four can be eaten, which reads 67, so the win is out of reach and
  // the attempt is lost.
  drop();
  EXPECT_TRUE(level.gc->Lost());
  EXPECT_EQ(level.gc->gemsOut, 2);
}

TEST_F(OutcomeTest, CandiesLostAfterFullChangeNothing) {
  level.gc->gemsOrigin = 3;
  Frames(1);
  Feed(true);
  Feed(true);
  auto& bottomObj = MakeBlock("Bottom", {0, -10}, {20, 1}, true);
  auto& bottom = bottomObj.AddComponent<pp::PB_BottomDeathDetect>();
  // Three drops would put a win out of reach in an unfinished attempt of three, but two eaten
  // already read 100, so drops no longer count. A hazard in the mouth at this stage would still
  // lose.
  for (int i = 0; i < 3; ++i) {
    auto& c = MakeCandy(level.root, {5, 5}, true, false, false);
    bottom.OnTriggerEnter2D(*c.object().GetComponent<engine::CircleCollider2D>());
  }
  EXPECT_FALSE(level.gc->isEnd);
}

}  // namespace
}  // namespace pinpulltest
