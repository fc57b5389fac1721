// The colouring game's tweens on a fake wall clock stepped by hand, through real frames of the engine:
// easing, ends, loops, re-targeting of a running tween, the registry, the pivot turn, and each type
// writing its own property. One run on the frame-following clock shows headless runs are repeatable.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pixel/Tween.hpp"

namespace Quorvale::PixelArt {
namespace {

using engine::SceneObject;
using engine::Vec3;
using Style = Tween::TweenStyle;
using Loop = Tween::LoopType;
using Type = Tween::TweenType;

class TweenClock : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineState();
    engine::InstallDefaultSystems(false);
    engine::Clock::FollowFrames(false);
    engine::Clock::Set([this] {
      return engine::Clock::TimePoint(std::chrono::duration_cast<engine::Clock::TimePoint::duration>(
          std::chrono::duration<double, std::milli>(nowMs_)));
    });
  }
  void TearDown() override {
    engine::ResetEngineState();
    engine::Clock::Reset();
    engine::FrameLoop::ClearHooks();
  }
  // One frame after moving the fake clock on; the game's frame length plays no part.
  void FrameAt(double ms) {
    nowMs_ = kStart + ms;
    engine::FrameLoop::Frame(1.f / 60.f, false);
  }
  SceneObject& Object(const std::string& name = "target") { return SceneObject::Create(name); }
  static int LiveTweens(SceneObject& o) { return static_cast<int>(o.GetComponents<Tween>().size()); }

  static constexpr double kStart = 1.8e12;  // late 2027, in milliseconds
  double nowMs_ = kStart;
};

struct EaseCase {
  Style style;
  float at175;
};

TEST_F(TweenClock, HalfWayThroughEachStyleAndTheEndValueAfterALateFrame) {
  for (EaseCase c :
       {EaseCase{Style::Linear, 0.5f}, EaseCase{Style::EaseIn, 0.125f}, EaseCase{Style::EaseOut, 0.875f}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    SceneObject& o = Object();
    o.transform().SetLocalScale(Vec3{7, 7, 7});
    FrameAt(0);
    Tween* t = Tween::ScaleX(&o, c.style, 0, 1, 350);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 7) << "nothing is written at creation";
    FrameAt(0);  // starts: the clock runs from here
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 0);
    FrameAt(175);
    EXPECT_NEAR(o.transform().localScale().x, c.at175, 1e-5);
    EXPECT_EQ(Tween::GetTween(&o, Type::ScaleX), t);
    FrameAt(900);  // long past the end: exactly the end value, and the tween is gone
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1);
    EXPECT_EQ(Tween::GetTween(&o, Type::ScaleX), nullptr);
    FrameAt(901);
    EXPECT_EQ(LiveTweens(o), 0);
    engine::Destroy(o);
    FrameAt(902);
  }
}

TEST_F(TweenClock, ACurveReplacesTheStyleAndIsHeldWithinTheEnds) {
  SceneObject& o = Object();
  Tween* t = Tween::PositionX(&o, Style::EaseOut, 0, 10, 100);
  t->SetAnimationCurve(engine::AnimationCurve{{{0, 0}, {0.5f, 1.6f}, {1, 1}}});
  FrameAt(0);
  FrameAt(25);
  EXPECT_NEAR(o.transform().position().x, 8, 1e-4);  // curve 0.8, not the style's 0.58
  FrameAt(50);
  EXPECT_FLOAT_EQ(o.transform().position().x, 10) << "a curve above 1 does not overshoot";
}

TEST_F(TweenClock, AZeroDurationEndsInItsFirstFrameAndCallsBack) {
  SceneObject& o = Object();
  std::vector<SceneObject*> called;
  Tween* t = Tween::PositionY(&o, Style::Linear, 3, 9, 0);
  t->SetFinishCallback([&](SceneObject& s) { called.push_back(&s); });
  FrameAt(0);
  EXPECT_FLOAT_EQ(o.transform().position().y, 9);
  ASSERT_EQ(called.size(), 1u);
  EXPECT_EQ(called[0], &o);
  EXPECT_EQ(Tween::GetTween(&o, Type::PositionY), nullptr);
  FrameAt(10);
  EXPECT_EQ(called.size(), 1u);
}

TEST_F(TweenClock, ARetargetedTweenKeepsItsTimesAndCallback) {
  SceneObject& o = Object();
  int first = 0, second = 0;
  FrameAt(0);
  Tween* t = Tween::ScaleY(&o, Style::Linear, 0, 1, 350);
  engine::Ref<Tween> old(t);
  t->SetFinishCallback([&](SceneObject&) { ++first; });
  FrameAt(0);
  FrameAt(100);
  // The same type again: same component, new ends and style at once, old times and old callback.
  Tween* again = Tween::ScaleY(&o, Style::Linear, 1, 0, 1000);
  EXPECT_EQ(again, t);
  EXPECT_EQ(LiveTweens(o), 1);
  EXPECT_DOUBLE_EQ(again->endTime, kStart + 350);
  FrameAt(175);
  EXPECT_NEAR(o.transform().localScale().y, 1 - 0.175f, 1e-5);  // (175 − 0) / 1000 of the new path
  FrameAt(349);
  EXPECT_EQ(first, 0);
  FrameAt(350);
  EXPECT_EQ(first, 1);
  EXPECT_FLOAT_EQ(o.transform().localScale().y, 0);
  // Once ended, a new request gets a new component with a fresh clock.
  Tween* fresh = Tween::ScaleY(&o, Style::Linear, 0, 2, 100);
  fresh->SetFinishCallback([&](SceneObject&) { ++second; });
  EXPECT_FALSE(old) << "the ended tween's component is gone";
  FrameAt(360);
  EXPECT_DOUBLE_EQ(fresh->startTime, kStart + 360);
  FrameAt(410);
  EXPECT_NEAR(o.transform().localScale().y, 1, 1e-5);
  FrameAt(460);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(TweenClock, ReverseRunsBackAndForthAndResetJumpsBack) {
  SceneObject& a = Object("a");
  SceneObject& b = Object("b");
  int turns = 0;
  Tween::PositionX(&a, Style::Linear, 0, 10, 100, false, Loop::Reverse)->SetFinishCallback([&](SceneObject&) {
    ++turns;
  });
  Tween::PositionX(&b, Style::Linear, 0, 10, 100, false, Loop::Reset);
  FrameAt(0);
  struct Step {
    double ms;
    float a, b;
    int turns;
  };
  for (Step s : {Step{50, 5, 5, 0}, Step{100, 10, 0, 1}, Step{150, 5, 5, 1}, Step{200, 0, 0, 2},
                 Step{225, 2.5f, 2.5f, 2}, Step{300, 10, 0, 3}}) {
    FrameAt(s.ms);
    EXPECT_NEAR(a.transform().position().x, s.a, 1e-4) << s.ms;
    EXPECT_NEAR(b.transform().position().x, s.b, 1e-4) << s.ms;
    EXPECT_EQ(turns, s.turns) << s.ms;
  }
  EXPECT_NE(Tween::GetTween(&a, Type::PositionX), nullptr) << "looping tweens run until destroyed";
  Tween::RemoveAllTweens(&a);
  Tween::RemoveTween(&b, Type::PositionX);
  EXPECT_EQ(Tween::GetTween(&a, Type::PositionX), nullptr);
  FrameAt(350);
  EXPECT_FLOAT_EQ(a.transform().position().x, 10);
  EXPECT_EQ(LiveTweens(a) + LiveTweens(b), 0);
}

TEST_F(TweenClock, OneLiveTweenPerTypeOnAnObjectAndDestroyedOnesAreNotFound) {
  SceneObject& o = Object();
  Tween* x = Tween::PositionX(&o, Style::Linear, 0, 1, 100);
  Tween* y = Tween::PositionY(&o, Style::Linear, 0, 1, 100);
  EXPECT_NE(x, y);
  EXPECT_EQ(Tween::GetTween(&o, Type::PositionX), x);
  EXPECT_EQ(Tween::GetTween(&o, Type::PositionY), y);
  EXPECT_EQ(Tween::GetTween(nullptr, Type::PositionX), nullptr);
  x->DestroyTween();
  EXPECT_TRUE(x->isDestroyed);
  EXPECT_EQ(Tween::GetTween(&o, Type::PositionX), nullptr);
  // Two requests in the frame the old one is still being let go of: one new tween, not two.
  Tween* n1 = Tween::PositionX(&o, Style::Linear, 0, 2, 100);
  Tween* n2 = Tween::PositionX(&o, Style::Linear, 0, 3, 100);
  EXPECT_EQ(n1, n2);
  FrameAt(0);
  EXPECT_EQ(LiveTweens(o), 2);
  // Destroying the object takes its tweens with it.
  engine::Destroy(o);
  FrameAt(50);
}

TEST_F(TweenClock, RotationTurnsAboutItsPivotAndAPivotTweenMovesIt) {
  SceneObject& o = Object();
  o.transform().SetPosition({10, 0, 0});
  Tween* r = Tween::RotateAround(&o, Style::Linear, Vec3{0, 0, 0}, Vec3{0, 0, 1}, 90, 100);
  FrameAt(0);
  FrameAt(50);
  EXPECT_NEAR(o.transform().position().x, 10 * std::cos(3.14159265f / 4), 1e-3);
  EXPECT_NEAR(o.transform().position().y, 10 * std::sin(3.14159265f / 4), 1e-3);
  EXPECT_NEAR(o.transform().rotation(), 45, 1e-3);
  EXPECT_NEAR(r->angleSoFar, 45, 1e-3);  // the clock's double holds 1970-based ms to a 4000th
  FrameAt(100);
  EXPECT_NEAR(o.transform().position().x, 0, 1e-3);
  EXPECT_NEAR(o.transform().position().y, 10, 1e-3);
  EXPECT_NEAR(o.transform().rotation(), 90, 1e-3);

  // A moving pivot: the turn follows it; its point tween writes the rotation's fixed point.
  SceneObject& p = Object("pivot");
  SceneObject& m = Object("moon");
  p.transform().SetPosition({100, 0, 0});
  m.transform().SetPosition({110, 0, 0});
  Tween* mr = Tween::RotateAround(&m, Style::Linear, &p, Vec3{0, 0, -1}, 180, 100);
  EXPECT_EQ(Tween::GetTween(&m, Type::Rotation), mr);
  EXPECT_EQ(Tween::ScaleX(&m, Style::Linear, 1, 1, 1)->TweenRotationPoint(Style::Linear, {}, {}, 1), nullptr);
  Tween* point = mr->TweenRotationPoint(Style::Linear, Vec3{0, 0, 0}, Vec3{4, 0, 0}, 100);
  ASSERT_NE(point, nullptr);
  FrameAt(110);
  FrameAt(210);
  EXPECT_NEAR(m.transform().position().x, 90, 1e-3);
  EXPECT_NEAR(m.transform().position().y, 0, 1e-3);
  EXPECT_NEAR(mr->Point().x, 4, 1e-4);

  // Without a rotation to steer, a pivot tween destroys itself in its first frame.
  SceneObject& lone = Object("lone");
  Tween* lost = Tween::RotateAround(&lone, Style::Linear, Vec3{}, Vec3{0, 0, 1}, 10, 1000);
  lost->TweenRotationPoint(Style::Linear, Vec3{}, Vec3{1, 1, 0}, 1000);
  lost->DestroyTween();
  FrameAt(220);
  FrameAt(221);
  EXPECT_EQ(LiveTweens(lone), 0);
}

TEST_F(TweenClock, EachTypeWritesItsOwnProperty) {
  SceneObject& parent = Object("parent");
  parent.transform().SetPosition({100, 200, 0});
  SceneObject& ui = SceneObject::Create("ui", parent);
  auto& rect = ui.AddComponent<engine::RectTransform>();
  auto& image = ui.AddComponent<engine::Image>();
  auto& group = ui.AddComponent<engine::CanvasGroup>();
  SceneObject& sprite = Object("sprite");
  auto& sr = sprite.AddComponent<engine::SpriteRenderer>();
  SceneObject& local = SceneObject::Create("local", parent);
  SceneObject& world = SceneObject::Create("world", parent);

  Tween::PositionX(&ui, Style::Linear, 0, 30, 10)->SetUseRectTransform(true);
  Tween::PositionY(&local, Style::Linear, 0, 7, 10, true);
  Tween* worldX = Tween::PositionX(&world, Style::Linear, 0, 5, 10);
  worldX->SetUseRectTransform(true);  // no rectangle: the world position
  Tween::PivotY(&rect, Style::Linear, 0.5f, 1, 10);
  Tween::RectTransformWidth(&rect, Style::Linear, 0, 320, 10);
  Tween::CanvasGroupAlpha(&group, Style::Linear, 1, 0.25f, 10);
  Tween::Colour(&image, Style::Linear, engine::Color(1, 1, 1, 0), engine::Color(0, 0, 0, 0.7f), 10);
  Tween::Colour(&sr, Style::Linear, engine::Color(1, 0, 0), engine::Color(0, 0, 1), 10);
  Tween::RotateZ(&sprite, Style::Linear, 0, 30, 10);
  FrameAt(0);
  FrameAt(20);

  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 30);
  EXPECT_FLOAT_EQ(local.transform().localPosition().y, 7);
  EXPECT_NEAR(local.transform().position().y, 207, 1e-4);
  EXPECT_NEAR(world.transform().position().x, 5, 1e-4);
  EXPECT_FLOAT_EQ(rect.pivot.y, 1);
  EXPECT_FLOAT_EQ(rect.pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(rect.sizeDelta.x, 320);
  EXPECT_FLOAT_EQ(group.alpha, 0.25f);
  EXPECT_EQ(image.color, engine::Color(0, 0, 0, 0.7f));
  EXPECT_EQ(sr.color, engine::Color(0, 0, 1));
  EXPECT_NEAR(sprite.transform().rotation(), 30, 1e-4);
  // Ten types on one object are ten components; all ended.
  EXPECT_EQ(LiveTweens(ui) + LiveTweens(sprite), 0);
}

// Headless, the millisecond clock follows the frames: a 350 ms tween ends on the same frame every run.
TEST(TweenFrames, AHeadlessRunEndsOnTheSameFrame) {
  std::vector<int> endFrames;
  for (int run = 0; run < 2; ++run) {
    engine::ResetEngineState();
    engine::InstallDefaultSystems(false);
    engine::Clock::SetFixed(engine::Clock::FromUnixSeconds(1'800'000'000 + run * 3));
    engine::Clock::FollowFrames(true);
    engine::Clock::Reset();  // the system clock again: frames alone move the millisecond clock
    SceneObject& o = SceneObject::Create("o");
    int frames = 0, ended = -1;
    Tween::ScaleX(&o, Style::EaseOut, 0, 1, 350)->SetFinishCallback([&](SceneObject&) { ended = frames; });
    for (frames = 1; frames <= 40 && ended < 0; ++frames) engine::FrameLoop::Frame(1.f / 60.f, false);
    endFrames.push_back(ended);
  }
  engine::ResetEngineState();
  engine::FrameLoop::ClearHooks();
  EXPECT_EQ(endFrames[0], endFrames[1]);
  EXPECT_GE(endFrames[0], 21);
  EXPECT_LE(endFrames[0], 23);
}

}  // namespace
}  // namespace Quorvale::PixelArt
