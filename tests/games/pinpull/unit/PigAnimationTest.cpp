// The pig's skeleton: reaction animations are cut short and then loop a window of themselves.
#include "../LevelKit.hpp"
#include "../PinPullWorld.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_Utils.hpp"
#include "hub/services/ADSManager.hpp"

namespace pinpulltest {
namespace {

using pp::PB_PigController;

class PigAnimationTest : public PinPullWorld {
 protected:
  // A pig on its own object, driving the shipped skeleton; null when the skeleton could not be read.
  PB_PigController* MakePig() {
    auto& o = engine::SceneObject::Create("Pig");
    o.AddComponent<engine::SpriteRenderer>();
    auto& skel = o.AddComponent<engine::SkeletonAnimation>();
    // Leaves before the controller is added, so the caller's null check ends the test instead of
    // driving a pig without a skeleton.
    if (!skel.LoadSkeletonData("pinpull/pig.anim")) return nullptr;
    auto& pig = o.AddComponent<PB_PigController>();
    // The controller is handed a plain pointer. Both components sit on one object, so they go away
    // together.
    pig.skeleton = &skel;
    return &pig;
  }
};

// A reaction is two track entries of the same animation: one that does not loop and stops at
// firstEnd, then a looping one confined to loopStart and loopEnd. ANGRY runs to 3.97 seconds once
// and then repeats 4.0 to 5.33.
TEST_F(PigAnimationTest, ReactionsPlayOnceCutThenLoopTheirWindow) {
  struct Case {
    const char* state;
    // In these rows the window opens a thirtieth of a second after the cut: 3.9666667 is 119/30
    // and 4.0 is 120/30.
    float firstEnd, loopStart, loopEnd;
  } cases[] = {{PB_PigController::ANGRY, 3.9666667f, 4.0f, 5.3333335f},
               {PB_PigController::BOMB, 1.9666667f, 2.0f, 4.0f},
               {PB_PigController::WIN, 2.6333334f, 2.6666667f, 5.3333335f},
               {PB_PigController::ICE, 1.3f, 1.3333334f, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    PB_PigController* made = MakePig();
    ASSERT_NE(made, nullptr);
    PB_PigController& pig = *made;
    engine::SkeletonAnimation& skel = *pig.skeleton;
    Frames(1);  // the pig starts in "idle"
    ASSERT_TRUE(pig.SetAnimation(c.state));
    auto first = skel.animationState().GetCurrent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->animationName, c.state);
    EXPECT_FALSE(first->loop);
    EXPECT_FLOAT_EQ(first->animationEnd, c.firstEnd);
    // A tenth of a second past the cut is enough for the swap and well inside the first round of
    // the window, the shortest of which lasts 1.33 seconds.
    Seconds(c.firstEnd + 0.1f);
    auto window = skel.animationState().GetCurrent(0);
    ASSERT_NE(window, nullptr);
    // Both entries carry the same animation name, so comparing the entries themselves shows that a
    // second one took over.
    EXPECT_NE(window, first);
    EXPECT_TRUE(window->loop);
    EXPECT_FLOAT_EQ(window->animationStart, c.loopStart);
    EXPECT_FLOAT_EQ(window->animationEnd, c.loopEnd);
    // Removed at once, so that the next case does not run beside this pig.
    engine::DestroyImmediate(pig.object());
  }
}

TEST_F(PigAnimationTest, PlainStatesLoopAtOnce) {
  PB_PigController* made = MakePig();
  ASSERT_NE(made, nullptr);
  PB_PigController& pig = *made;
  engine::SkeletonAnimation& skel = *pig.skeleton;
  // No frame runs between this call and the check, so the looping entry must be in place when
  // SetAnimation returns.
  ASSERT_TRUE(pig.SetAnimation(PB_PigController::CHEWING, false));
  auto e = skel.animationState().GetCurrent(0);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->loop);  // whatever the loop argument
}

// The size is half the visible height. At 1080x1920, 9.6 shows a width of 2 * 9.6 * 1080 / 1920 =
// 10.8 units. A 1080x2400 screen keeps those 10.8 by growing to 5.4 * 2400 / 1080 = 12, while
// 1536x2048 stays at 9.6 and sees 14.4 across.
TEST(CameraScreenTest, NarrowScreensKeepTheWidthWiderOnesTheHeight) {
  EXPECT_FLOAT_EQ(pp::PB_CameraScreen::OrthographicSize(1080, 2400), 12.f);
  EXPECT_FLOAT_EQ(pp::PB_CameraScreen::OrthographicSize(1080, 1920), 9.6f);
  EXPECT_FLOAT_EQ(pp::PB_CameraScreen::OrthographicSize(1536, 2048), 9.6f);
}

// Adds nothing to the world; it gives the win screen's tests a suite name of their own.
class WinVideoTest : public PinPullWorld {};

// The coin text says what this win paid: 20, and 20 more for each video watched on it; the next win
// starts again at 20.
TEST_F(WinVideoTest, EachVideoPaysTwentyMoreAndTheTextSaysWhatTheWinPaid) {
  auto& ads = Quorvale::ADSManager::Create();
  ads.canPassReward = true;
  Shell shell = MakeShell();
  auto& coinObj = engine::SceneObject::Create("Coin", shell.win->object());
  auto& coin = coinObj.AddComponent<engine::Text>();
  shell.win->coin = &coin;
  Frames(1);
  // Starting from an empty balance lets the sums be read directly: 20 for the win and 20 for each
  // of two videos make 60, the next win makes 80 and its video 100.
  Quorvale::GM_Utils::COIN(0);
  shell.win->OnShow();
  shell.win->OnShow();  // already shown: pays nothing more
  EXPECT_EQ(Quorvale::GM_Utils::coin, 20);
  shell.win->PlayVideo();
  // The reward is not checked right after the call; the wait lets one video pay out before the
  // next starts.
  Seconds(0.2f);
  shell.win->PlayVideo();
  Seconds(0.2f);
  EXPECT_EQ(Quorvale::GM_Utils::coin, 60);
  EXPECT_EQ(coin.text, "x60");
  // Closing is what makes the next OnShow a new win. Without it that call would be a repeat, which
  // pays nothing and leaves the text at x60.
  shell.win->OnClose();
  shell.win->OnShow();
  EXPECT_EQ(Quorvale::GM_Utils::coin, 80);
  EXPECT_EQ(coin.text, "x20");
  shell.win->PlayVideo();
  Seconds(0.2f);
  EXPECT_EQ(Quorvale::GM_Utils::coin, 100);
  EXPECT_EQ(coin.text, "x40");
}

// The helpers hang the pig and the labels under the screen, so destroying the shell's UI removes
// them too.
class EndScreenPigTest : public PinPullWorld {
 protected:
  engine::SkeletonAnimation& PigOn(engine::SceneObject& screen) {
    auto& o = engine::SceneObject::Create("Pig", screen);
    o.AddComponent<engine::Image>();
    auto& skel = o.AddComponent<engine::SkeletonAnimation>();
    // An EXPECT, because GoogleTest's fatal ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(skel.LoadSkeletonData("pinpull/pig.anim"));
    return skel;
  }
  engine::Text& LabelOn(engine::SceneObject& screen, const char* name) {
    return engine::SceneObject::Create(name, screen).AddComponent<engine::Text>();
  }
};

// The lose screen shows the pig in the state the attempt ended in, says why, and names the level.
TEST_F(EndScreenPigTest, LoseScreenShowsThePigsStateAndTheLevel) {
  struct Case {
    const char* state;
    bool loops;  // a reaction loops its window; anything else plays once
    const char* reason;
  };
  const Case cases[] = {{PB_PigController::ANGRY, true, "The pig is still hungry!"},
                        {PB_PigController::BOMB, true, "Boom! Keep bombs away from the pig."},
                        {PB_PigController::ICE, true, "Brrr! Ice froze the pig."},
                        {PB_PigController::CHEWING, false, "The pig is still hungry!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Shell shell = MakeShell();
    Level level = MakeLevel(4);
    level.gc->pig = level.pig;
    // The state is written by hand, so the screen can be tested without playing an attempt to that
    // end.
    level.pig->currentState = c.state;
    auto& skel = PigOn(shell.lose->object());
    shell.lose->skeletonGraphic = &skel;
    auto& levelText = LabelOn(shell.lose->object(), "Level");
    auto& reason = LabelOn(shell.lose->object(), "Reason");
    shell.lose->levelLabel = &levelText;
    shell.lose->reasonLabel = &reason;
    // A static that outlives the case, and it has to be set before OnShow, which writes the label.
    pp::PB_Utils::levelName = 37;
    shell.lose->OnShow();
    auto first = skel.animationState().GetCurrent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->animationName, c.state);
    EXPECT_FALSE(first->loop);
    // The longest first pass here, ANGRY, is over after about 3.97 seconds, so after 6 the three
    // reactions must be in their windows. For CHEWING nothing is asked of the track by then: it
    // plays once here, although the pig in the level loops it.
    Seconds(6.f);
    auto later = skel.animationState().GetCurrent(0);
    if (c.loops) {
      ASSERT_NE(later, nullptr);
      EXPECT_EQ(later->animationName, c.state);
      EXPECT_TRUE(later->loop);
      EXPECT_NE(later, first);
    }
    EXPECT_EQ(reason.text, c.reason);
    EXPECT_EQ(levelText.text, "LEVEL 37");
    // The next case builds its own shell and level, so these go first and a frame passes before it
    // starts.
    engine::DestroyImmediate(shell.ui->object());
    engine::DestroyImmediate(*level.root);
    Frames(1);
  }
}

TEST_F(EndScreenPigTest, WinScreenPlaysTheWinAndNamesTheLevel) {
  Shell shell = MakeShell();
  auto& skel = PigOn(shell.win->object());
  shell.win->skeletonGraphic = &skel;
  auto& levelText = LabelOn(shell.win->object(), "Level");
  shell.win->levelLabel = &levelText;
  pp::PB_Utils::levelName = 5;
  // The checks follow without a frame between, so OnShow itself has to start the animation and
  // fill in the label.
  shell.win->OnShow();
  auto e = skel.animationState().GetCurrent(0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->animationName, PB_PigController::WIN);
  EXPECT_EQ(levelText.text, "LEVEL 5");
}

}  // namespace
}  // namespace pinpulltest
