/*
 * Checks what remains of a tween after it is killed, completed early, paused or outlived by its
 * owner: the value it last wrote, the callbacks that ran, the handle and the counts returned. The
 * fixture tests step a manager of their own by hand, and since moves are linear, each expected
 * value is simply elapsed time over duration. Callbacks write to locals or fixture members by
 * reference, so each test drives its tweens to an end before those go. The last test works on
 * scene objects through the shared main manager instead, so it resets engine state before and
 * after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

namespace engine {
namespace {

class TweenKill : public tweentest::TweenFixture {
 protected:
  // GoogleTest builds a new fixture for each test, so this starts at 0 every time; only a test
  // that loops has to clear it itself.
  int completions = 0;
  // Only the addresses serve as keys, so the two stay distinct although both hold 0.
  const int ownerA = 0, ownerB = 0;  // target keys
};

TEST_F(TweenKill, KillTargetStopsWhereItIsOrJumpsToTheEnd) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    x = y = 0;
    completions = 0;
    Tween a = Move(x, 4.f, 1.f).SetTarget(&ownerA).OnComplete([&] { ++completions; });
    Move(y, 4.f, 1.f).SetTarget(&ownerB);
    Step(0.25f);
    EXPECT_TRUE(tweens.IsTweening(&ownerA));
    EXPECT_EQ(tweens.KillTarget(&ownerA, complete), 1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(tweens.IsTweening(&ownerA));
    // A quarter of the way from 0 to 4 is 1; killing with completion writes the end value and runs
    // OnComplete once.
    EXPECT_EQ(x, complete ? 4.f : 1.f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    Step(0.25f);
    EXPECT_EQ(x, complete ? 4.f : 1.f);
    EXPECT_FLOAT_EQ(y, 2.f);  // the other target's tween runs on
    // The ownerB tween is only half done here and would go on writing y during the second pass.
    tweens.KillAll();
  }
}

TEST_F(TweenKill, KillingACompletedOrUnknownHandleDoesNothing) {
  Tween done = Move(x, 1.f, 0.1f);
  Step(0.1f);
  EXPECT_FALSE(done);
  Tween reused = Move(y, 1.f, 1.f);  // may take the finished tween's slot
  EXPECT_FALSE(tweens.Kill(done));
  EXPECT_FALSE(tweens.Kill(Tween{}));
  EXPECT_TRUE(reused);
  // Even if the slot is shared, the old handle must not compare equal to the new one, or killing
  // it would end a stranger's tween.
  EXPECT_FALSE(done == reused);
}

TEST_F(TweenKill, KillInsideItsOwnCallbacksIsSafe) {
  // Declared before the tween is made, so that the callback can capture the handle it will later
  // kill.
  Tween self;
  int updates = 0;
  self = Move(x, 1.f, 1.f).OnUpdate([&] {
    if (++updates == 2) self.Kill();
  });
  self.OnComplete([&] { ++completions; });
  Move(y, 1.f, 1.f);
  // The second update kills at 0.5 s, so x stays at 0.5 while y runs its full second.
  Step(0.25f, 4);
  EXPECT_EQ(updates, 2);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(y, 1.f);

  // Completing itself from its completion callback, and killing with completion from there.
  Tween again;
  // Both calls re-enter the manager while this tween is already completing; a count of 1 proves
  // the callback isn't run again.
  again = Move(x, 2.f, 0.5f).OnComplete([&] {
    ++completions;
    again.Complete();
    tweens.KillAll(true);
  });
  Step(0.5f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(x, 2.f);
}

TEST_F(TweenKill, KillAllFromACallbackStopsTheRestOfTheFrame) {
  float z = 0;
  // Created first, so it is updated first: its kill at 0.5 s comes before y and z take their
  // second step, leaving both at 0.25.
  Move(x, 1.f, 0.5f).OnComplete([&] { tweens.KillAll(); });
  Tween later = Move(y, 1.f, 1.f);
  TweenSequence s = tweens.Sequence().Append(Move(z, 1.f, 1.f));
  Step(0.25f);
  Step(0.25f);  // x completes first in this update and kills the others before they move
  EXPECT_EQ(x, 1.f);
  EXPECT_FLOAT_EQ(y, 0.25f);
  EXPECT_FLOAT_EQ(z, 0.25f);
  EXPECT_FALSE(later);
  EXPECT_FALSE(s);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenKill, SequenceKilledFromItsOwnCallbackStopsThere) {
  std::vector<std::string> log;
  TweenSequence s;
  s = tweens.Sequence()
          .Append(Move(x, 1.f, 0.5f))
          .AppendCallback([&] {
            log.push_back("callback");
            s.Kill();
          })
          .Append(Move(y, 1.f, 0.5f).OnStart([&] { log.push_back("y start"); }))
          .OnComplete([&] { log.push_back("sequence"); });
  // One step of 2 s spans the whole 1 s sequence, so the kill at 0.5 s has to stop it in the
  // middle of an update.
  Step(2.f);
  EXPECT_EQ(log, std::vector<std::string>{"callback"});
  EXPECT_EQ(x, 1.f);
  EXPECT_EQ(y, 0.f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenKill, KillAllWithCompletionFinishesEverythingInCreationOrder) {
  std::vector<std::string> log;
  Move(x, 1.f, 5.f).OnComplete([&] { log.push_back("x"); });
  tweens.Sequence()
      .Append(Move(y, 1.f, 1.f).OnComplete([&] { log.push_back("y"); }))
      .AppendCallback([&] { log.push_back("callback"); })
      .OnComplete([&] { log.push_back("sequence"); });
  tweens.DelayedCall(3.f, [&] { log.push_back("delayed"); });
  Step(0.1f);
  // The count is 3 because the sequence counts once, without its nested tween or its callback.
  EXPECT_EQ(tweens.KillAll(true), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"x", "y", "callback", "sequence", "delayed"}));
  EXPECT_EQ(x, 1.f);
  EXPECT_EQ(y, 1.f);
}

TEST_F(TweenKill, NestedTweenKilledByTargetDropsOutOfItsSequence) {
  std::vector<std::string> log;
  tweens.Sequence()
      .Append(Move(x, 1.f, 1.f).SetTarget(&ownerA).OnComplete([&] { log.push_back("x"); }))
      .Join(Move(y, 1.f, 1.f))
      .OnComplete([&] { log.push_back("sequence"); });
  Step(0.5f);
  // A nested tween is still found by its own target, and killing it leaves the sequence to run on
  // to its end at 1 s.
  EXPECT_EQ(tweens.KillTarget(&ownerA), 1);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(y, 1.f);
  EXPECT_EQ(log, std::vector<std::string>{"sequence"});
}

TEST_F(TweenKill, ExpiredLifeKillsSilentlyAndNeverWritesAgain) {
  auto owner = std::make_shared<int>(0);
  Tween t = Move(x, 1.f, 1.f).BindLife(owner).OnComplete([&] { ++completions; });
  Step(0.25f);
  owner.reset();
  x = -1;  // what the dead owner left behind must stay untouched
  Step(0.25f);
  EXPECT_FALSE(t);
  EXPECT_EQ(x, -1.f);
  // The tween has already gone, so killing with completion finds nothing to finish and OnComplete
  // stays silent.
  EXPECT_EQ(tweens.KillAll(true), 0);
  EXPECT_EQ(completions, 0);

  // Dying inside its own callback: the loop's remaining writes and the completion are skipped.
  auto looped = std::make_shared<int>(0);
  int steps = 0;
  // The single 5 s step would cover all three loops, but the life ends at the close of the first,
  // so y keeps the -1 written there.
  Move(y, 1.f, 1.f)
      .SetLoops(3)
      .BindLife(looped)
      .OnStepComplete([&] {
        ++steps;
        looped.reset();
        y = -1;
      })
      .OnComplete([&] { ++completions; });
  Step(5.f);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(y, -1.f);
  EXPECT_EQ(completions, 0);

  // A delayed call whose owner goes while it waits never runs.
  auto waiting = std::make_shared<int>(0);
  tweens.DelayedCall(1.f, [&] { ++completions; }).BindLife(waiting);
  // The owner goes at 0.5 s, before the call is due at 1 s; the next step carries time past that
  // point.
  Step(0.5f);
  waiting.reset();
  Step(1.f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenKill, NestedTweenWithExpiredLifeIsSkippedAndTheSequenceGoesOn) {
  auto owner = std::make_shared<int>(0);
  std::vector<std::string> log;
  tweens.Sequence()
      .Append(Move(x, 1.f, 1.f).BindLife(owner).OnComplete([&] { log.push_back("x"); }))
      .Append(Move(y, 1.f, 1.f))
      .OnComplete([&] { log.push_back("sequence"); });
  Step(0.5f);
  owner.reset();
  // The dead tween's x stays at 0.5, yet y after it still gets its full turn within this step.
  Step(2.f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(y, 1.f);
  EXPECT_EQ(log, std::vector<std::string>{"sequence"});

  // A sequence bound to a life of its own goes with it, nested tweens and callbacks included.
  auto panel = std::make_shared<int>(0);
  x = y = 0;
  log.clear();
  // Here the life is bound to the sequence itself rather than to one nested tween, so nothing
  // after the first half second runs.
  tweens.Sequence()
      .Append(Move(x, 1.f, 1.f))
      .AppendCallback([&] { log.push_back("callback"); })
      .Append(Move(y, 1.f, 1.f))
      .BindLife(panel);
  Step(0.5f);
  panel.reset();
  Step(2.f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(y, 0.f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenKill, PauseHoldsATweenAndPlayResumesIt) {
  Tween a = Move(x, 1.f, 1.f).SetTarget(&ownerA);
  Move(y, 1.f, 1.f).SetTarget(&ownerA);
  Step(0.25f);
  a.Pause();
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(a.IsActive());
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  // The count includes the tween already paused through its handle, and PlayTarget below resumes
  // both.
  EXPECT_EQ(tweens.PauseTarget(&ownerA), 2);
  Step(0.25f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(tweens.PlayTarget(&ownerA), 2);
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.75f);
}

TEST_F(TweenKill, CompletingBeforeTheStartRunsTheWholeTween) {
  std::vector<std::string> log;
  x = 3;
  Tween t = Move(x, 1.f, 1.f).SetDelay(2.f).OnStart([&] { log.push_back("start"); }).OnComplete([&] {
    log.push_back("done");
  });
  Step(0.5f);
  // At 0.5 s the tween is still in its 2 s delay; completing it skips the wait, yet OnStart still
  // runs ahead of OnComplete.
  EXPECT_TRUE(tweens.Complete(t));
  EXPECT_EQ(log, (std::vector<std::string>{"start", "done"}));
  EXPECT_EQ(x, 1.f);
  EXPECT_FALSE(tweens.Complete(t));
}

}  // namespace
}  // namespace engine

// Killing the tweens of one object tree leaves those of every other object running.
#include "engine/app/Systems.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"

namespace engine {
namespace {

TEST(TweenKillTree, EndsTheTweensOfAnObjectAndItsChildrenOnly) {
  ResetEngineState();
  TweenManager::Main().KillAll();
  SceneObject& popup = SceneObject::Create("Popup");
  SceneObject& star = SceneObject::Create("Star", popup);
  SceneObject& deep = SceneObject::Create("Deep", star);
  SceneObject& other = SceneObject::Create("Toast");
  int calls = 0;
  Tweens::Scale(popup.transform(), 2.f, 1.f);
  Tweens::Scale(star.transform(), 2.f, 1.f);
  Tweens::MoveX(deep.transform(), 3.f, 1.f);
  Tweens::DelayedCall(deep, 0.5f, [&] { ++calls; });
  Tweens::Scale(other.transform(), 2.f, 1.f);
  // Adds 10 where the other call adds 1, so the total shows which of them ran: 10 for this one
  // alone, 11 for both.
  Tweens::DelayedCall(other, 0.5f, [&] { calls += 10; });

  // Two scales, one move and one delayed call, gathered from the popup, its child and its
  // grandchild.
  EXPECT_EQ(Tweens::KillTree(popup), 4);
  EXPECT_FALSE(Tweens::IsTweening(&star.transform()));
  EXPECT_FALSE(Tweens::IsTweening(&deep.transform()));
  EXPECT_TRUE(Tweens::IsTweening(&other.transform()));
  // One second is enough for the call due at 0.5 s and for the remaining scale to reach 2.
  TweenManager::Main().Update(1.f, 1.f);
  EXPECT_EQ(calls, 10) << "only the other object's call runs";
  EXPECT_EQ(other.transform().localScale().x, 2.f);
  EXPECT_EQ(star.transform().localScale().x, 1.f);
  ResetEngineState();
}

}  // namespace
}  // namespace engine
