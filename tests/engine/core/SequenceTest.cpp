// Timed sequences: when each awaitable resumes, nesting, and every way a sequence is stopped.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/core/CoreFixture.hpp"

namespace {

using coretest::LiveCounter;
using engine::Behaviour;
using engine::NextFrame;
using engine::SceneObject;
using engine::Sequence;
using engine::SequenceHandle;
using engine::Sequences;
using engine::Time;
using Lines = std::vector<std::string>;

class SequenceTest : public coretest::CoreFixture {};

// Starts one sequence from its Update on the frame it is told, as game code does.
class Host : public Behaviour {
 public:
  // Left empty by tests that call Run themselves; Update then starts nothing.
  std::function<Sequence()> make;
  long long startFrame = 1;
  int lateUpdates = 0;
  SequenceHandle handle;
  void Update() override {
    // The frame number is compared for equality, so the sequence starts once and not again on
    // later frames.
    if (make && Time::frameCount() == startFrame) handle = Run(make());
  }
  // The count lets a sequence tell whether it resumed before or after LateUpdate within a frame.
  void LateUpdate() override { ++lateUpdates; }
};

// A frame of -1 means the sequence has not got past its await; the tests poll and compare against
// that.
struct Resumed {
  long long frame = -1;
  int lateUpdates = -1;  // how many LateUpdates had run by then
};

enum class Await { Seconds, Realtime, Next, Frames, EndOfFrame, Until };

// The meaning of arg depends on kind: seconds for the two timed waits, a whole number of frames
// for Frames, and unused by the others. The sequence writes through host and out after it resumes,
// so both must still exist then.
Sequence AwaitOnce(Await kind, float arg, const Host* host, Resumed* out) {
  switch (kind) {
    case Await::Seconds:
      co_await engine::Wait{arg};
      break;
    case Await::Realtime:
      co_await engine::WaitRealtime{arg};
      break;
    case Await::Next:
      co_await NextFrame{};
      break;
    case Await::Frames:
      co_await engine::WaitFrames{static_cast<int>(arg)};
      break;
    case Await::EndOfFrame:
      co_await engine::EndOfFrame{};
      break;
    case Await::Until:
      // The condition names an absolute frame: started on frame 1, the sequence resumes on frame
      // 4, which the table gives as 3 frames later.
      co_await engine::WaitUntil{[] { return Time::frameCount() >= 4; }};
      break;
  }
  out->frame = Time::frameCount();
  out->lateUpdates = host->lateUpdates;
}

struct AwaitCase {
  const char* name;
  Await kind;
  float arg;
  float dt;
  long long framesLater;  // after the start frame (frame 1)
  bool afterLateUpdate;
};
void PrintTo(const AwaitCase& c, std::ostream* os) { *os << c.name; }

class AwaitTest : public coretest::CoreFixture, public ::testing::WithParamInterface<AwaitCase> {};

TEST_P(AwaitTest, ResumesOnTheExpectedFrame) {
  const AwaitCase c = GetParam();
  Resumed resumed;
  Host& host = SceneObject::Create("Host").AddComponent<Host>();
  // This lambda is not itself a coroutine. AwaitOnce copies its arguments into its own frame, so
  // the sequence does not depend on the closure, only on host and resumed.
  host.make = [&] { return AwaitOnce(c.kind, c.arg, &host, &resumed); };
  // The limit turns a sequence that never resumes into a failed check instead of an endless loop.
  // It must stay above the longest row, which needs 61 frames.
  for (int i = 0; i < 200 && resumed.frame < 0; ++i) StepFrame(c.dt);
  EXPECT_EQ(resumed.frame, 1 + c.framesLater);
  // In frame n, n - 1 LateUpdates have run before that frame's own. NextFrame resumes on frame 2
  // with a count of 1; EndOfFrame resumes on frame 1, also with a count of 1, because that frame's
  // LateUpdate is already done.
  EXPECT_EQ(resumed.lateUpdates, resumed.frame - (c.afterLateUpdate ? 0 : 1));
}

// Timed rows last arg / dt frames: 0.5 s at 0.1 s a frame is 5. The zero rows differ on purpose:
// waiting zero seconds still gives up one frame, while waiting zero frames goes straight on in the
// starting frame.
INSTANTIATE_TEST_SUITE_P(Awaitables, AwaitTest,
                         ::testing::Values(AwaitCase{"OneSecondAt60", Await::Seconds, 1.f, 1.f / 60.f, 60, false},
                                           AwaitCase{"HalfSecondAt10", Await::Seconds, 0.5f, 0.1f, 5, false},
                                           AwaitCase{"ZeroSecondsWaitsAFrame", Await::Seconds, 0.f, 0.1f, 1, false},
                                           AwaitCase{"Realtime", Await::Realtime, 0.5f, 0.1f, 5, false},
                                           AwaitCase{"NextFrame", Await::Next, 0, 0.1f, 1, false},
                                           AwaitCase{"ThreeFrames", Await::Frames, 3, 0.1f, 3, false},
                                           AwaitCase{"ZeroFramesDoesNotSuspend", Await::Frames, 0, 0.1f, 0, false},
                                           AwaitCase{"EndOfFrame", Await::EndOfFrame, 0, 0.1f, 0, true},
                                           AwaitCase{"UntilFrameFour", Await::Until, 0, 0.1f, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealtimeWaits) {
  Host& host = SceneObject::Create("Host").AddComponent<Host>();
  Resumed scaled, real;
  // Started before the first step, so the waits count from frame 0 here, not from frame 1 as in
  // the table above.
  host.Run(AwaitOnce(Await::Seconds, 0.5f, &host, &scaled));
  host.Run(AwaitOnce(Await::Realtime, 0.5f, &host, &real));
  Time::SetTimeScale(0);
  StepFrames(10, 0.1f);
  EXPECT_EQ(real.frame, 5);
  EXPECT_EQ(scaled.frame, -1);
  Time::SetTimeScale(1);
  StepFrames(5, 0.1f);
  // Frames 1 to 10 add no game time, so the 0.5 s only begin to pass at frame 11 and are used up
  // on frame 15.
  EXPECT_EQ(scaled.frame, 15);
}

// With suspend false it finishes without ever pausing, which covers awaiting a child that is
// already done when control returns to the parent.
Sequence Child(Lines* log, bool suspend) {
  log->push_back("child begins");
  if (suspend) co_await NextFrame{};
  log->push_back("child ends @" + std::to_string(Time::frameCount()));
}

Sequence Parent(Lines* log, bool suspend) {
  log->push_back("parent begins");
  co_await Child(log, suspend);
  log->push_back("parent goes on @" + std::to_string(Time::frameCount()));
  co_await NextFrame{};
  log->push_back("parent ends @" + std::to_string(Time::frameCount()));
}

TEST_F(SequenceTest, AwaitingASubSequenceRunsItToItsEndAndThenGoesOnInTheSameFrame) {
  Host& host = SceneObject::Create("Host").AddComponent<Host>();
  Lines log;
  SequenceHandle h = host.Run(Parent(&log, true));
  // Run carries the sequence, and the child it awaits, up to the first suspension before it
  // returns; no frame has been stepped yet.
  EXPECT_EQ(log, (Lines{"parent begins", "child begins"}));
  StepFrame();
  EXPECT_EQ(log, (Lines{"parent begins", "child begins", "child ends @1", "parent goes on @1"}));
  // The child has ended but the parent waits for another frame, so the handle stays true until the
  // outermost sequence is finished.
  EXPECT_TRUE(h);
  StepFrame();
  EXPECT_EQ(log.back(), "parent ends @2");
  EXPECT_FALSE(h);

  log.clear();
  host.Run(Parent(&log, false));
  // No frame is stepped after this Run: a child that does not suspend ends and hands back to its
  // parent within the call, still on frame 2.
  EXPECT_EQ(log, (Lines{"parent begins", "child begins", "child ends @2", "parent goes on @2"}));
}

// The loop has no exit, so it ends only when it is stopped from outside. The local counter keeps
// live raised for as long as the coroutine frame exists, so live falling back shows that its
// locals were destroyed.
Sequence Forever(int* live, int* ticks) {
  LiveCounter alive(*live);
  for (;;) {
    co_await NextFrame{};
    ++*ticks;
  }
}

// Adds a second counted frame around Forever, so live is 2 while both exist and returns to 0 only
// if parent and child are both destroyed.
Sequence Nested(int* live, int* ticks) {
  LiveCounter alive(*live);
  co_await Forever(live, ticks);
}

// Every stopper gets the same four arguments and uses the one it needs. The ticks are a total that
// includes the one made before the stop.
struct StopCase {
  const char* name;
  int ticks;  // a destruction waits for the end of the frame, so the sequence ticks once more
  std::function<void(SceneObject& root, SceneObject& owner, Host& host, SequenceHandle h)> stop;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopTest : public coretest::CoreFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StopsTheSequenceAndDestroysItsLocals) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& owner = SceneObject::Create("Owner", root);
  Host& host = owner.AddComponent<Host>();
  int live = 0, ticks = 0;
  SequenceHandle h = host.Run(Nested(&live, &ticks));
  StepFrame();
  // Confirms that both frames are alive and have ticked once; without this the zero checked below
  // would prove nothing.
  ASSERT_EQ(live, 2);
  ASSERT_EQ(ticks, 1);

  GetParam().stop(root, owner, host, h);
  // Three frames are enough to show a sequence that was not stopped: it would reach 4 ticks,
  // against the 1 or 2 expected.
  StepFrames(3);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(ticks, GetParam().ticks);
  EXPECT_FALSE(h);
  EXPECT_EQ(Sequences::Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Stoppers, StopTest,
    ::testing::Values(StopCase{"Deactivate", 1, [](auto&, auto& o, auto&, auto) { o.SetActive(false); }},
                      StopCase{"DeactivateParent", 1, [](auto& r, auto&, auto&, auto) { r.SetActive(false); }},
                      StopCase{"DestroyObject", 2, [](auto&, auto& o, auto&, auto) { engine::Destroy(o); }},
                      StopCase{"DestroyParent", 2, [](auto& r, auto&, auto&, auto) { engine::Destroy(r); }},
                      StopCase{"DestroyBehaviour", 2, [](auto&, auto&, auto& b, auto) { engine::Destroy(b); }},
                      StopCase{"StopHandle", 1, [](auto&, auto&, auto& b, auto h) { b.Stop(h); }},
                      StopCase{"StopAll", 1, [](auto&, auto&, auto& b, auto) { b.StopAllSequences(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Completes without suspending, so awaiting it shows whether a sequence may still enter a child
// after it has ended its own object.
Sequence Step(int* steps) {
  ++*steps;
  co_return;
}

// Ends its own object mid-run, then goes on: a deactivated sequence ends at its next suspension,
// a destroyed one at the end of the frame.
Sequence EndsItsObject(Behaviour* self, bool destroy, int* live, int* steps) {
  LiveCounter alive(*live);
  co_await NextFrame{};
  if (destroy)
    engine::Destroy(self->object());
  else
    self->object().SetActive(false);
  // Awaiting a child already counts as a suspension. After SetActive(false) the sequence ends here
  // and Step never runs, leaving steps at 0; after Destroy, Step runs and makes it 1, and the wait
  // below is never resumed.
  co_await Step(steps);
  co_await NextFrame{};
  ++*steps;
}

// Here the object is ended from inside an awaited child. The parent must be stopped along with it,
// so the increment after the await must not be reached.
Sequence ChildEndsItsObject(Behaviour* self, bool destroy, int* live, int* steps) {
  LiveCounter alive(*live);
  co_await EndsItsObject(self, destroy, live, steps);
  ++*steps;
}

TEST_F(SequenceTest, SequenceThatEndsItsOwnObjectStopsCleanly) {
  for (bool destroy : {false, true})
    for (bool nested : {false, true}) {
      SCOPED_TRACE(std::string(destroy ? "destroy" : "deactivate") + (nested ? ", from a child" : ""));
      // A bystander keeps running: what the stopped sequence leaves behind must not reach it.
      int bystanderLive = 0, bystanderTicks = 0;
      Host& bystander = SceneObject::Create("Bystander").AddComponent<Host>();
      bystander.Run(Forever(&bystanderLive, &bystanderTicks));

      Host& host = SceneObject::Create("Host").AddComponent<Host>();
      int live = 0, steps = 0;
      host.Run(nested ? ChildEndsItsObject(&host, destroy, &live, &steps)
                      : EndsItsObject(&host, destroy, &live, &steps));
      StepFrames(4);
      EXPECT_EQ(live, 0);
      EXPECT_EQ(steps, destroy ? 1 : 0);
      // One tick for each of the four frames: the bystander neither missed a turn nor got an extra
      // one.
      EXPECT_EQ(bystanderTicks, 4);
      EXPECT_EQ(Sequences::Count(), 1u);
      // Clears the bystander's endless sequence before the next round, which again expects a count
      // of 1. It also has to happen while bystanderLive and bystanderTicks are in scope, because
      // that sequence holds pointers to them.
      ResetStatics();
    }
}

TEST_F(SequenceTest, RunOnAnInactiveObjectIsRefused) {
  SceneObject& o = SceneObject::Create("Off");
  Host& host = o.AddComponent<Host>();
  o.SetActive(false);
  int live = 0, ticks = 0;
  engine::Log::StartCapture();
  // A refused Run returns a handle that tests false, and the checks below require that no locals
  // stay alive and nothing stays registered with the runner.
  EXPECT_FALSE(host.Run(Forever(&live, &ticks)));
  EXPECT_TRUE(engine::Log::Contains("Sequence not started"));
  EXPECT_EQ(live, 0);
  EXPECT_EQ(Sequences::Count(), 0u);
}

}  // namespace
