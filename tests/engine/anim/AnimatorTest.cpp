/*
 * Drives an Animator through real frames and judges it from outside: by the state name, the sprite
 * shown, the events a recorder received, and the transform and colour values its curves wrote.
 * Most tests call Make() first, because it fills the pointers to the object and its recorder, then
 * add states and play or trigger one. Animation time moves only through Step, so the expected
 * values follow from frame count times dt. The last test runs no frames and checks the clip text
 * parser alone.
 */
#include "AnimFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/ui/Image.hpp"

namespace animtest {
namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimProperty;

// The pointers are borrowed: the scene holds the object, and both stay null until Make() has run.
class AnimatorTest : public AnimFixture {
 protected:
  // An object with a sprite renderer, an event recorder and an animator.
  Animator& Make(const std::string& name = "Actor") {
    obj = &engine::SceneObject::Create(name);
    obj->AddComponent<engine::SpriteRenderer>();
    recorder = &obj->AddComponent<EventRecorder>();
    return obj->AddComponent<Animator>();
  }
  engine::SceneObject* obj = nullptr;
  EventRecorder* recorder = nullptr;
};

// Six frames at 10 per second; frame 3 shows from 0.3 s to 0.4 s.
AnimationClip SixFrames(const std::string& name, bool loop) {
  AnimationClip c;
  c.name = name;
  // FramePaths also writes the pictures, in a folder named after the clip, so one sprite path such
  // as "pop/f3" tells both clip and frame. Six frames at 10 per second last 0.6 s, the loop length
  // the tests below count with.
  c.Frames(FramePaths(name + "/f", 6), 10).Loop(loop);
  return c;
}

TEST_F(AnimatorTest, EventCallsItsMethodOnceWhenItsTimeIsPassed) {
  Animator& anim = Make();
  AnimationClip clip = SixFrames("pop", false);
  // Both events fall at the same time, but the recorder answers only "Hit". "Unknown" finds no
  // taker, so it must end up in the log and not in the received list.
  clip.Event(0.35f, "Hit", "left").Event(0.35f, "Unknown");
  anim.AddState(clip);
  anim.Play("pop");

  Step(3, 0.1f);  // 0.3 s: not yet
  EXPECT_TRUE(recorder->received.empty());
  Step(1, 0.1f);  // 0.4 s: passed during this frame, while frame 3 was showing
  ASSERT_EQ(recorder->received.size(), 1u);
  EXPECT_EQ(recorder->received[0].argument, "left");
  // At 0.4 s the clip has moved on to frame 4, yet the handler must still see the picture that
  // belongs to the event's own time, 0.35 s.
  EXPECT_EQ(recorder->received[0].spriteShown, "pop/f3");
  Step(5, 0.1f);  // the clip ends and holds its last frame
  EXPECT_EQ(recorder->received.size(), 1u);
  EXPECT_TRUE(anim.isDone());
  EXPECT_EQ(Shown(*obj), "pop/f5");
  EXPECT_TRUE(engine::Log::Contains("'Unknown'")) << "an event nobody answers is reported";
}

TEST_F(AnimatorTest, LoopingStateCallsItsEventsEveryLoopIncludingTimeZero) {
  Animator& anim = Make();
  AnimationClip clip = SixFrames("spin", true);
  // Time zero needs its own check because no frame passes over it on the first play: the clip
  // starts there. It must fire on entry and again at each wrap.
  clip.Event(0.f, "Hit", "start").Event(0.45f, "Hit", "middle");
  anim.AddState(clip);
  anim.Play("spin");
  Step(15, 0.1f);  // 1.5 s: loops start at 0, 0.6 and 1.2; middles at 0.45 and 1.05
  std::vector<std::string> args;
  for (auto& r : recorder->received) args.push_back(r.argument);
  EXPECT_EQ(args, (std::vector<std::string>{"start", "middle", "start", "middle", "start"}));
  // The normalized time keeps counting whole loops: 1.5 s / 0.6 s = 2.5. The half loop left over
  // is 0.3 s, which is frame 3.
  EXPECT_NEAR(anim.normalizedTime(), 2.5f, 1e-3f);
  EXPECT_EQ(Shown(*obj), "spin/f3");
}

TEST_F(AnimatorTest, HandlerThatSwitchesStateStopsTheOldClipsLaterEvents) {
  struct Switcher : engine::Behaviour {
    bool OnAnimationEvent(const std::string& method, const std::string&) override {
      if (method != "Switch") return false;
      object().GetComponent<Animator>()->Play("other");
      return true;
    }
  };
  Animator& anim = Make();
  // The recorder declines "Switch", so the event has to reach this second behaviour as well.
  obj->AddComponent<Switcher>();
  AnimationClip clip = SixFrames("first", false);
  clip.Event(0.1f, "Switch").Event(0.15f, "Hit", "too late");
  anim.AddState(clip);
  anim.AddState(SixFrames("other", true));
  anim.Play("first");
  // One long step passes both events, 0.1 s and 0.15 s. The first handler changes the state in the
  // middle of that step, and the second event must then be dropped although its time has been
  // passed too.
  Step(1, 0.2f);
  EXPECT_EQ(anim.currentStateName(), "other");
  EXPECT_TRUE(recorder->received.empty());
}

TEST_F(AnimatorTest, TriggerTakesTheTransitionFromTheCurrentStateAndExitReturns) {
  Animator& anim = Make();
  anim.AddState(SixFrames("Idle", true));
  // A state with a next moves there by itself once it has played through, without any trigger.
  anim.AddState(SixFrames("Jump", false)).next = "Idle";
  anim.AddTransition("Idle", "Go", "Jump");
  anim.AddTransition("Jump", "Land", "Idle");
  Step(1, 0.1f);
  EXPECT_EQ(anim.currentStateName(), "Idle") << "the first state is the default, entered on enable";

  anim.SetTrigger("Land");  // no transition from Idle: the trigger waits
  Step(1, 0.1f);
  EXPECT_EQ(anim.currentStateName(), "Idle");
  EXPECT_TRUE(anim.IsTriggerSet("Land"));
  // Without this reset the waiting "Land" would match the transition out of Jump and could end the
  // jump as soon as it began.
  anim.ResetTrigger("Land");

  anim.SetTrigger("Go");
  Step(1, 0.1f);
  EXPECT_EQ(anim.currentStateName(), "Jump");
  EXPECT_FALSE(anim.IsTriggerSet("Go")) << "a trigger is used up by its transition";
  // The trigger is taken before the frame's time is added, so the same 0.1 s already carries the
  // jump from f0 to f1.
  EXPECT_EQ(Shown(*obj), "Jump/f1");
  Step(5, 0.1f);  // 0.6 s: the jump has played once
  EXPECT_EQ(anim.currentStateName(), "Idle");
  EXPECT_EQ(Shown(*obj), "Idle/f0");
}

TEST_F(AnimatorTest, AnyStateTransitionAndReenableRestartsTheDefault) {
  Animator& anim = Make();
  anim.AddState(SixFrames("Idle", true));
  anim.AddState(SixFrames("Hurt", true));
  // An empty source name makes the transition apply whatever state is current.
  anim.AddTransition("", "Hit", "Hurt");
  anim.SetTrigger("Hit");
  Step(1, 0.1f);
  EXPECT_EQ(anim.currentStateName(), "Hurt");
  obj->SetActive(false);
  obj->SetActive(true);
  // No frame runs between enabling and this check: the default state is entered by the enabling
  // itself.
  EXPECT_EQ(anim.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, CurvesMoveScaleAndFadeTheObjectAndItsChild) {
  Animator& anim = Make();
  auto& child = engine::SceneObject::Create("Lid", *obj);
  auto& childSprite = child.AddComponent<engine::SpriteRenderer>();
  AnimationClip clip;
  clip.name = "open";
  // A curve without a path drives the animator's own object; "Lid" names the child to drive
  // instead.
  clip.Curve(AnimProperty::Scale, {{0, 1}, {1, 2}})
      .Curve(AnimProperty::PositionY, {{0, 0}, {0.5f, 3}, {1, 3}})
      .Curve(AnimProperty::Alpha, {{0, 1}, {1, 0}}, "Lid")
      .Curve(AnimProperty::Rotation, {{0, 0}, {1, 90}}, "Lid");
  anim.AddState(clip);
  anim.Play("open");
  Step(5, 0.05f);  // 0.25 s
  // Values run linearly between keys. A quarter of the way, scale is 1 + 0.25 = 1.25, alpha 0.75
  // and rotation 90 / 4 = 22.5, while Y is halfway to its key at 0.5 s: 3 / 2 = 1.5.
  EXPECT_NEAR(obj->transform().localScale().x, 1.25f, 1e-3f);
  EXPECT_NEAR(obj->transform().localPosition().y, 1.5f, 1e-3f);
  EXPECT_NEAR(childSprite.color.a, 0.75f, 1e-3f);
  EXPECT_NEAR(child.transform().localRotation(), 22.5f, 1e-3f);
  Step(30, 0.05f);  // past the end: held at the last keys
  EXPECT_NEAR(obj->transform().localScale().y, 2.f, 1e-4f);
  EXPECT_NEAR(childSprite.color.a, 0.f, 1e-4f);
}

TEST_F(AnimatorTest, FramesAlsoShowOnAnInterfaceImage) {
  auto& o = engine::SceneObject::Create("Icon");
  // This object has no sprite renderer, so Shown() would give an empty string; the test reads the
  // image's sprite directly.
  auto& img = o.AddComponent<engine::Image>();
  auto& anim = o.AddComponent<Animator>();
  anim.AddState(SixFrames("blink", true));
  anim.Play("blink");
  Step(8, 0.1f);  // 0.8 s into a 0.6 s loop
  ASSERT_TRUE(img.sprite);
  EXPECT_EQ(img.sprite->path, "blink/f2");
}

TEST(AnimationClipFile, ParsesFramesPatternsCurvesAndEventsAndNamesFaults) {
  const char* text = R"({"fps": 20, "skins": ["red", "blue"],
    "clips": {
      "idle": {"frames": {"pattern": "pig/{skin}/idle_{i}", "count": 4, "start": 1}, "loop": true},
      "angry": {"frames": ["a0", "a1"], "length": 2.0,
                "events": [{"time": 1.5, "method": "Shout", "argument": "loud"}],
                "curves": [{"path": "Eye", "property": "alpha", "keys": [[0, 1], [2, 0]]}]}}})";
  std::string error;
  auto set = engine::AnimationClipSet::Parse(text, "pig.anim", &error);
  ASSERT_TRUE(set) << error;
  const AnimationClip* idle = set->Find("idle");
  ASSERT_TRUE(idle);
  EXPECT_TRUE(idle->loop);
  // Four frames at 20 per second make 0.2 s. At 0.15 s the index is 3, and as numbering starts at
  // 1 the path ends in idle_4.
  EXPECT_FLOAT_EQ(idle->length(), 0.2f);
  EXPECT_EQ(idle->FramePath(idle->FrameAt(0.15f), "blue"), "pig/blue/idle_4");
  // The text has no "setup" entry, so the first frame of idle stands in, with {skin} left open for
  // the skin chosen later.
  EXPECT_EQ(set->setupFrame, "pig/{skin}/idle_1");
  const AnimationClip* angry = set->Find("angry");
  ASSERT_TRUE(angry);
  // The given length overrides the frame rate: two frames share 2 s, so each shows for 1 s and the
  // change comes exactly at 1.0.
  EXPECT_EQ(angry->FrameAt(0.99f), 0);
  EXPECT_EQ(angry->FrameAt(1.0f), 1);
  ASSERT_EQ(angry->events.size(), 1u);
  EXPECT_EQ(angry->events[0].argument, "loud");
  ASSERT_EQ(angry->tracks.size(), 1u);
  EXPECT_FLOAT_EQ(angry->tracks[0].curve.Evaluate(0.5f), 0.75f);

  struct Bad {
    const char* text;
    const char* fault;
  };
  for (const Bad& bad : {Bad{"[1, 2]", "not a JSON object"}, Bad{R"({"clips": 3})", "no \"clips\""},
                         Bad{R"({"clips": {"x": {"fps": 0}}})", "clip \"x\": fps"},
                         Bad{R"({"clips": {"x": {"curves": [{"property": "wobble"}]}}})", "unknown property"},
                         Bad{R"({"clips": {"x": {"frames": {"pattern": "p{i}"}}}})", "positive count"}}) {
    // Cleared for each case, so that a message left by the previous one cannot satisfy the search
    // below.
    error.clear();
    EXPECT_FALSE(engine::AnimationClipSet::Parse(bad.text, "bad.anim", &error)) << bad.text;
    EXPECT_NE(error.find(bad.fault), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace animtest
