#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

namespace engine {
namespace {

class TweenSequences : public tweentest::TweenFixture {
 protected:
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }

  std::vector<std::string> log;
};

TEST_F(TweenSequences, AppendedTweensStartWhenReachedAndLeftoverTimeCarriesOn) {
  TweenSequence s = tweens.Sequence().Append(Move(x, 1.f, 1.f)).Append(Move(y, 1.f, 1.f));
  EXPECT_FLOAT_EQ(s.Duration(), 2.f);
  Step(0.75f);
  EXPECT_FLOAT_EQ(x, 0.75f);
  EXPECT_EQ(y, 0.f);
  y = 0.2f;  // the second tween has not read its start yet
  Step(0.75f);
  EXPECT_EQ(x, 1.f);
  EXPECT_FLOAT_EQ(y, 0.2f + 0.8f * 0.5f);  // 0.25 s of this frame went to the first tween
  Step(0.75f);
  EXPECT_EQ(y, 1.f);
  EXPECT_FALSE(s);
}

TEST_F(TweenSequences, LaterTweenOfTheSameValueStartsWhereTheEarlierEnded) {
  tweens.Sequence().Append(Move(x, 5.f, 1.f)).Append(Move(x, 10.f, 1.f));
  Step(1.5f);  // one step over the join
  EXPECT_FLOAT_EQ(x, 7.5f);
  Step(1.f);
  EXPECT_EQ(x, 10.f);
}

TEST_F(TweenSequences, JoinRunsWithTheLastAppendedItemAndInsertGoesAtItsTime) {
  float z = 0;
  TweenSequence s = tweens.Sequence()
                        .Append(Move(x, 1.f, 1.f))
                        .Append(Move(y, 1.f, 0.5f))
                        .Join(Move(z, 1.f, 1.f))  // with y, at 1 s
                        .Insert(0.25f, tweens.DelayedCall(0.f, Note("inserted")));
  EXPECT_FLOAT_EQ(s.Duration(), 2.f);
  Step(0.25f);
  EXPECT_EQ(log, std::vector<std::string>{"inserted"});
  Step(1.f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_FLOAT_EQ(z, 0.25f);
  Step(0.75f);
  EXPECT_EQ(z, 1.f);
  EXPECT_FALSE(s);
}

TEST_F(TweenSequences, IntervalsShiftWhatFollowsOrWhatCameBefore) {
  TweenSequence s =
      tweens.Sequence().Append(Move(x, 1.f, 1.f)).AppendInterval(0.5f).Append(Move(y, 1.f, 1.f)).PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(s.Duration(), 3.f);
  Step(0.5f);
  EXPECT_EQ(x, 0.f);
  Step(1.f);
  EXPECT_EQ(x, 1.f);
  Step(0.5f);
  EXPECT_EQ(y, 0.f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
}

// The same timeline gives the same order of events whatever the frame steps, even one step
// over the whole of it (as when it is completed at once).
TEST_F(TweenSequences, EventsFireInTimelineOrderForAnyStep) {
  for (float dt : {1.f / 60, 0.1f, 0.3f, 5.f}) {
    SCOPED_TRACE(dt);
    log.clear();
    x = y = 0;
    float z = 0;
    tweens.Sequence()
        .Append(Move(x, 1.f, 1.f).OnStart(Note("A start")).OnComplete(Note("A done")))
        .AppendCallback(Note("callback at 1"))
        .Join(Move(y, 1.f, 0.5f).OnStart(Note("B start")).OnComplete(Note("B done")))
        .Insert(0.25f, Move(z, 1.f, 0.25f).OnComplete(Note("C done")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("callback at 2"))
        .OnStart(Note("sequence start"))
        .OnComplete(Note("sequence done"));
    for (int i = 0; i < 1000 && tweens.ActiveCount() > 0; ++i) Step(dt);
    EXPECT_EQ(log, (std::vector<std::string>{"sequence start", "A start", "C done", "A done", "callback at 1",
                                             "B start", "B done", "callback at 2", "sequence done"}));
  }
}

TEST_F(TweenSequences, NestedDelayCountsInsideTheTimeline) {
  std::vector<float> startedAt;
  float clock = 0;
  TweenSequence s =
      tweens.Sequence().Append(Move(x, 1.f, 1.f).SetDelay(0.5f).OnStart([&] { startedAt.push_back(clock); }));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  for (int i = 0; i < 6; ++i) {
    clock += 0.25f;
    Step(0.25f);
  }
  EXPECT_EQ(startedAt, std::vector<float>{0.5f});
  EXPECT_EQ(x, 1.f);
}

TEST_F(TweenSequences, RestartLoopsReplayFromTheStartValues) {
  int doneA = 0;
  tweens.Sequence().Append(Move(x, 5.f, 1.f).OnComplete([&] { ++doneA; })).Append(Move(x, 10.f, 1.f)).SetLoops(2);
  Step(0.5f, 3);
  EXPECT_FLOAT_EQ(x, 7.5f);
  Step(0.5f);  // 2 s: the second loop begins from the first tween's start value
  EXPECT_EQ(x, 0.f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_EQ(doneA, 1);
  Step(0.5f, 3);
  EXPECT_EQ(x, 10.f);
  EXPECT_EQ(doneA, 2);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSequences, YoyoLoopsPlayTheTimelineBack) {
  std::vector<float> seen;
  tweens.Sequence()
      .Append(Move(x, 5.f, 1.f))
      .Append(Move(x, 10.f, 1.f))
      .AppendCallback(Note("end"))
      .InsertCallback(1.f, Note("middle"))
      .SetLoops(3, LoopType::Yoyo)
      .OnUpdate([&] { seen.push_back(x); });
  Step(0.5f, 12);
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 5.f, 7.5f, 10.f, 7.5f, 5.f, 2.5f, 0.f, 2.5f, 5.f, 7.5f, 10.f}));
  // Callbacks fire on the loops that play forward only.
  EXPECT_EQ(log, (std::vector<std::string>{"middle", "end", "middle", "end"}));
}

TEST_F(TweenSequences, SequencesNestAndLoopAsOneItem) {
  TweenSequence inner = tweens.Sequence().Append(Move(x, 1.f, 0.5f)).AppendCallback(Note("inner end"));
  TweenSequence outer = tweens.Sequence().Append(inner).Append(Move(y, 1.f, 0.5f)).SetLoops(2);
  // Once nested, the inner timeline is fixed: its place in the outer one depends on it.
  inner.AppendInterval(5.f).SetDelay(1.f).SetLoops(3);
  EXPECT_FLOAT_EQ(inner.Duration(), 0.5f);
  EXPECT_FLOAT_EQ(outer.Duration(), 2.f);
  Step(0.75f);
  EXPECT_EQ(x, 1.f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(log.size(), 1u);
  Step(0.5f);  // 1.25 s: the second loop, inner half way
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(y, 0.f);
  Step(0.75f);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(outer);
  EXPECT_FALSE(inner);
}

TEST_F(TweenSequences, NestedTweenIsRunByItsSequenceOnly) {
  Tween t = Move(x, 1.f, 1.f);
  TweenSequence s = tweens.Sequence().AppendInterval(1.f).Append(t);
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Step(0.5f);
  EXPECT_EQ(x, 0.f);
  EXPECT_TRUE(t.IsPlaying());
  s.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Step(1.f);
  EXPECT_EQ(x, 0.f);
  s.Play();
  Step(1.f);
  EXPECT_FLOAT_EQ(x, 0.5f);

  // A tween that is running, or already in a sequence, is not taken again.
  Tween running = Move(y, 1.f, 1.f);
  Step(0.1f);
  TweenSequence other = tweens.Sequence().Append(running).Append(t);
  EXPECT_FLOAT_EQ(other.Duration(), 0.f);
}

TEST_F(TweenSequences, EmptySequenceCompletesOnItsFirstUpdate) {
  TweenSequence s = tweens.Sequence().OnStart(Note("start")).OnComplete(Note("done"));
  Step(1.f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "done"}));
  EXPECT_FALSE(s);
}

}  // namespace
}  // namespace engine
