/*
 * Pins down on which update a tween starts, moves and finishes, and the value it leaves behind.
 * The fixture owns one manager and one float; tweens read and write that float through lambdas,
 * and time passes only when a test updates the manager. Values on the way are compared with float
 * tolerance, while end values must match exactly. Callbacks and some getters capture a test's
 * locals by reference, so those locals must outlive the last update.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.hpp"

namespace engine {
namespace {

class TweenTiming : public ::testing::Test {
 protected:
  // Leaves the ease at its default, so a test that expects straight-line progress has to set
  // Ease::Linear itself.
  Tween MoveX(float end, float duration) {
    return tweens.To<float>([this] { return x; }, [this](float v) { x = v; }, end, duration);
  }
  // Gives the same dt as scaled and unscaled time; a test that needs them to differ calls Update
  // directly.
  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }

  TweenManager tweens;
  float x = 0;
};

struct FrameCase {
  float duration;
  float dt;
  int frames;  // the update on which the tween must finish
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FrameCase's namespace;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* out) {
  *out << c.duration << " s in steps of " << c.dt << ", ends on update " << c.frames;
}

class TweenFrames : public TweenTiming, public ::testing::WithParamInterface<FrameCase> {};

// Stops one update short to prove the tween is still alive, then takes the last one. Adding 1/60
// in floats 120 times need not give exactly 2, and such rounding must not cost an extra frame.
TEST_P(TweenFrames, FinishesOnTheFrameItsDurationEndsWithTheExactEndValue) {
  const FrameCase c = GetParam();
  int completions = 0;
  Tween t = MoveX(7.3f, c.duration).OnComplete([&] { ++completions; });
  Step(c.dt, c.frames - 1);
  EXPECT_TRUE(t);
  EXPECT_EQ(completions, 0);
  EXPECT_NE(x, 7.3f);
  Step(c.dt);
  EXPECT_FALSE(t);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(x, 7.3f);
  Step(c.dt, 3);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, TweenFrames,
                         ::testing::Values(FrameCase{0.1f, 1.f / 60, 6}, FrameCase{0.1f, 0.02f, 5},
                                           FrameCase{0.1f, 0.05f, 2}, FrameCase{2.f, 1.f / 60, 120},
                                           FrameCase{0.3f, 0.1f, 3}, FrameCase{0.05f, 1.f / 30, 2},
                                           FrameCase{1.f, 0.3f, 4},     // the last step overshoots
                                           FrameCase{0.1f, 0.5f, 1}));  // one step covers it all

TEST_F(TweenTiming, EasesWithOutQuadUnlessToldOtherwise) {
  MoveX(10.f, 1.f);
  float y = 0;
  tweens.To<float>([&] { return y; }, [&](float v) { y = v; }, 10.f, 1.f).SetEase(Ease::Linear);
  Step(0.25f);
  // OutQuad is 1 - (1 - t)^2: a quarter of the way gives 0.4375 of the distance, and half way
  // gives 0.75.
  EXPECT_FLOAT_EQ(x, 4.375f);
  EXPECT_FLOAT_EQ(y, 2.5f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_FLOAT_EQ(y, 5.f);
}

TEST_F(TweenTiming, ReadsItsStartValueWhenTheDelayEnds) {
  std::vector<std::string> events;
  Tween t = MoveX(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
    events.push_back("start at x=" + std::to_string(static_cast<int>(x)));
  });
  Step(0.25f);
  EXPECT_FALSE(t.IsStarted());
  x = 2;  // moved by someone else while the tween waits
  Step(0.25f);
  EXPECT_TRUE(t.IsStarted());
  EXPECT_EQ(events, std::vector<std::string>{"start at x=2"});
  EXPECT_FLOAT_EQ(x, 2.f);
  Step(0.5f);
  // Half way from the 2 read at the start: 2 + (10 - 2) * 0.5 = 6.
  EXPECT_FLOAT_EQ(x, 6.f);
  Step(0.5f);
  EXPECT_EQ(x, 10.f);
  EXPECT_FALSE(t);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTiming, RelativeEndIsAddedToTheStartValue) {
  x = 2;
  MoveX(3.f, 1.f).SetRelative().SetDelay(0.2f);
  Step(0.1f);
  x = 4;
  // Twelve steps in all cover the 0.2 s delay and the 1 s run. The start is read as 4 when the
  // delay ends, so the end is 4 + 3 = 7, not 2 + 3.
  Step(0.1f, 11);
  EXPECT_EQ(x, 7.f);
}

TEST_F(TweenTiming, FromRunsFromTheGivenValueToTheCurrentOne) {
  x = 5;
  MoveX(-30.f, 1.f).SetEase(Ease::Linear).From();
  EXPECT_EQ(x, -30.f);  // shown at once
  Step(0.5f);
  // Half of the 35 units from -30 up to 5.
  EXPECT_FLOAT_EQ(x, -12.5f);
  Step(0.5f);
  EXPECT_EQ(x, 5.f);

  float y = 5;
  // The first argument makes the given value relative, so the run starts at 5 + 10 = 15; the
  // second holds it back until the delay is over.
  tweens.To<float>([&] { return y; }, [&](float v) { y = v; }, 10.f, 1.f).From(true, false).SetDelay(0.5f);
  EXPECT_EQ(y, 5.f);  // not shown until the tween starts
  Step(0.5f);
  EXPECT_EQ(y, 15.f);
  Step(1.f);
  EXPECT_EQ(y, 5.f);
}

TEST_F(TweenTiming, ChainBuiltInCompletionsEndsOnTheSumOfItsDurations) {
  // Only dt and frames are used here. Each total is the two tweens' own updates added up, such as
  // 6 + 120 = 126 at 1/60.
  for (const FrameCase c : {FrameCase{0.f, 1.f / 60, 126}, FrameCase{0.f, 0.02f, 105}, FrameCase{0.f, 0.05f, 42}}) {
    SCOPED_TRACE(c.dt);
    x = 0;
    int frame = 0, secondStartedOn = 0, doneOn = 0;
    MoveX(1.f, 0.1f).OnComplete(
        [&] { MoveX(2.f, 2.f).OnStart([&] { secondStartedOn = frame; }).OnComplete([&] { doneOn = frame; }); });
    while (doneOn == 0 && frame < 1000) {
      // Counted before the step, so callbacks see the number of the update they run in.
      ++frame;
      Step(c.dt);
    }
    EXPECT_EQ(doneOn, c.frames);
    // The first tween's updates, rounded to the nearest whole number because the cast truncates,
    // plus one: at 1/60 it ends on update 6 and the second starts on 7.
    EXPECT_EQ(secondStartedOn, static_cast<int>(0.1f / c.dt + 0.5f) + 1);
    EXPECT_EQ(x, 2.f);
  }
}

TEST_F(TweenTiming, TweenMadeInACallbackCountsFromTheNextUpdate) {
  Tween second;
  MoveX(1.f, 0.1f).OnComplete([&] { second = tweens.DelayedCall(1.f, [] {}); });
  Step(0.15f);  // overshoots the first tween by 0.05 s; that time is not handed on
  ASSERT_TRUE(second);
  EXPECT_FALSE(second.IsStarted());
  EXPECT_EQ(second.Elapsed(), 0.f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(second.Elapsed(), 0.25f);
}

TEST_F(TweenTiming, ScaledTimeStopsOnlyTweensThatFollowIt) {
  float y = 0;
  MoveX(1.f, 1.f).SetEase(Ease::Linear);
  tweens.To<float>([&] { return y; }, [&](float v) { y = v; }, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  // Scaled time stands still while unscaled time runs, as in a paused game.
  tweens.Update(0.f, 0.5f);
  EXPECT_EQ(x, 0.f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.75f);
}

TEST_F(TweenTiming, DelayedCallRunsOnceWhenItsTimeIsUp) {
  int calls = 0;
  Tween call = tweens.DelayedCall(0.5f, [&] { ++calls; });
  Step(0.25f);
  EXPECT_EQ(calls, 0);
  Step(0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(call);
  Step(1.f);
  EXPECT_EQ(calls, 1);

  int ticks = 0;
  tweens.DelayedCall(0.f, [&] { ++ticks; });
  Step(0.f);
  EXPECT_EQ(ticks, 1);  // no time needed, but it still waits for an update
}

TEST_F(TweenTiming, OnUpdateFollowsEveryChangeOfTheValue) {
  std::vector<float> seen;
  MoveX(1.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { seen.push_back(x); });
  Step(0.25f, 3);
  tweens.Update(0.f, 0.f);  // a paused game frame changes nothing
  Step(0.5f, 2);
  // The update at 0.25 s falls inside the delay and reports nothing; the one at 0.5 s starts the
  // tween and reports 0.
  EXPECT_EQ(seen, (std::vector<float>{0.f, 0.25f, 0.75f, 1.f}));
}

TEST_F(TweenTiming, ZeroDurationJumpsToTheEndOnTheFirstUpdate) {
  int completions = 0;
  // Endless loops of no length would never use up the time, so this must still complete, and just
  // once.
  MoveX(3.f, 0.f).SetLoops(-1).OnComplete([&] { ++completions; });
  EXPECT_EQ(x, 0.f);
  Step(1.f / 60);
  EXPECT_EQ(x, 3.f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
