#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {
namespace {

class TweenLoops : public ::testing::Test {
 protected:
  Tween MoveX(float end, float duration) {
    return tweens.To<float>([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
  }
  // The value after each of `frames` updates of `dt`.
  std::vector<float> Record(float dt, int frames) {
    std::vector<float> values;
    for (int i = 0; i < frames; ++i) {
      tweens.Update(dt, dt);
      values.push_back(x);
    }
    return values;
  }

  TweenManager tweens;
  float x = 0;
  int steps = 0;
  int completions = 0;
};

TEST_F(TweenLoops, RestartRunsEveryLoopFromTheStart) {
  MoveX(1.f, 1.f).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completions; });
  EXPECT_EQ(Record(0.25f, 12),
            (std::vector<float>{0.25f, 0.5f, 0.75f, 0.f, 0.25f, 0.5f, 0.75f, 0.f, 0.25f, 0.5f, 0.75f, 1.f}));
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenLoops, YoyoPlaysOddLoopsBackInReversedTime) {
  MoveX(1.f, 1.f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  EXPECT_EQ(Record(0.25f, 8), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f}));
  EXPECT_EQ(completions, 1);

  // Played back, an out-ease retraces its own curve: slow near the end value, fast near the start.
  x = 0;
  MoveX(1.f, 1.f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
  const std::vector<float> v = Record(0.25f, 8);
  EXPECT_FLOAT_EQ(v[4], Evaluate(Ease::OutQuad, 0.75f));
  EXPECT_FLOAT_EQ(v[6], Evaluate(Ease::OutQuad, 0.25f));
  EXPECT_EQ(v[7], 0.f);  // an even number of yoyo loops ends exactly on the start value
}

TEST_F(TweenLoops, IncrementalLoopsKeepGoing) {
  x = 1;
  MoveX(3.f, 1.f).SetLoops(3, LoopType::Incremental);
  EXPECT_EQ(Record(0.5f, 6), (std::vector<float>{2.f, 3.f, 4.f, 5.f, 6.f, 7.f}));
}

TEST_F(TweenLoops, EndlessLoopsRunUntilKilledAndCompleteAtTheEndOfTheCurrentLoop) {
  Tween t =
      MoveX(1.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completions; });
  Record(0.25f, 41);  // 10.25 s
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(t.CompletedLoops(), 10);
  EXPECT_EQ(steps, 10);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_TRUE(std::isinf(t.Duration()));
  t.Complete();
  EXPECT_EQ(x, 1.f);  // loop 11 plays forward and ends on the end value
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t);

  x = 0;
  Tween back = MoveX(1.f, 1.f).SetLoops(-1, LoopType::Yoyo);
  Record(0.25f, 5);  // into the second loop, which plays back
  back.Complete();
  EXPECT_EQ(x, 0.f);
}

TEST_F(TweenLoops, OneLargeStepFiresEveryLoopItCrosses) {
  std::vector<float> atSteps;
  MoveX(1.f, 1.f).SetLoops(5).OnStepComplete([&] { atSteps.push_back(x); });
  tweens.Update(2.5f, 2.5f);
  EXPECT_EQ(atSteps, (std::vector<float>{1.f, 1.f}));  // each loop's end is shown to its callback
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenLoops, DelayComesOnceBeforeTheFirstLoop) {
  Tween t = MoveX(1.f, 1.f).SetDelay(0.5f).SetLoops(2).OnComplete([&] { ++completions; });
  EXPECT_FLOAT_EQ(t.Duration(), 2.5f);
  Record(0.5f, 4);
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Record(0.5f, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenLoops, LoopedDelayedCallIsARepeatingTimer) {
  int ticks = 0;
  tweens.DelayedCall(1.f, [&] { ++completions; }).SetLoops(3).OnStepComplete([&] { ++ticks; });
  Record(0.5f, 5);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(completions, 0);
  Record(0.5f, 1);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace engine
