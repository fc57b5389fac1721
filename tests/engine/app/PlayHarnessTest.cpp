// The headless play harness on a small scene: a camera away from the origin, a world target the
// picker finds, a finger log that reads the input back into world points, and an interface button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/PlayHarness.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PointerPicker2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace apptest {
namespace {

using namespace engine;

struct FingerEvent {
  PointerPhase phase;
  Vec2 world;
  int frame;
};

// Reads the pointer as a game component does, back into world points through the camera.
class FingerLog : public Behaviour {
 public:
  std::vector<FingerEvent> events;
  void Update() override {
    Camera* cam = Camera::main();
    const Vec2 w = cam->ScreenToWorldPoint(Input::mousePosition());
    const int f = static_cast<int>(Time::frameCount());
    if (Input::GetMouseButtonDown(0)) events.push_back({PointerPhase::Press, w, f});
    if (Input::GetMouseButtonUp(0)) events.push_back({PointerPhase::Release, w, f});
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0) && Input::pointerDelta() != Vec2{})
      events.push_back({PointerPhase::Move, w, f});
  }
};

class Target : public Behaviour, public IPointerTarget2D {
 public:
  int downs = 0, ups = 0;
  void OnPointerDown2D() override { ++downs; }
  void OnPointerUp2D() override { ++ups; }
};

class Dice : public Behaviour {
 public:
  std::vector<float> draws;
  void Start() override {
    for (int i = 0; i < 3; ++i) draws.push_back(Random::value());
  }
};

int staticResets = 0;
int buttonClicks = 0;

// The scene: camera at (3, -2) showing 8 units of height; a 1 x 1 target at (4, -1); a button in the
// top quarter of the screen with a second target in the world right behind it.
void BuildScene() {
  SceneObject& camObj = SceneObject::Create("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.transform().SetPosition({3, -2, -10});
  camObj.AddComponent<Camera>().orthographicSize = 4;
  camObj.AddComponent<FingerLog>();
  camObj.AddComponent<Dice>();
  for (auto [name, pos] : {std::pair{"Target", Vec3{4, -1, 0}}, std::pair{"Hidden", Vec3{3, 1.3f, 0}}}) {
    SceneObject& t = SceneObject::Create(name);
    t.transform().SetPosition(pos);
    t.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    t.AddComponent<BoxCollider2D>().SetSize({1, 1});
    t.AddComponent<Target>();
  }
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& button = SceneObject::Create("Button", canvas);
  auto& rt = button.AddComponent<RectTransform>();
  rt.sizeDelta = {600, 300};
  rt.anchoredPosition = {0, 792};  // 1080 x 1920 units: the upper part, world y 0.7 to 1.9
  button.AddComponent<Image>();
  button.AddComponent<Button>().onClick.AddListener([] { ++buttonClicks; });
}

class PlayHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetResourceDir(HUB_TEST_RESOURCES);
    staticResets = buttonClicks = 0;
    StaticResets::Add("play-harness-test", [] { ++staticResets; });
    SceneManager::Register("HarnessScene", [](Scene&) { BuildScene(); });
  }
  void TearDown() override {
    ResetEngineState();
    StaticResets::Clear();
    Paths::Reset();
  }
  static Target& TargetNamed(const char* name) { return *SceneManager::Find(name)->GetComponent<Target>(); }
  static FingerLog& Finger() { return *SceneManager::Find("Main Camera")->GetComponent<FingerLog>(); }
};

TEST_F(PlayHarnessTest, WorldPointsReachTheGameThroughTheCameraAndTheRealInputPath) {
  PlayHarness play;
  SceneManager::LoadSceneNow("HarnessScene");
  play.Frame();

  // The camera is off the origin and zoomed: the point the game reads back is the one pressed.
  const auto s = PlayHarness::ScreenPoint({3, -2});
  ASSERT_TRUE(s.has_value());
  EXPECT_NEAR(s->x, 270, 0.5f);
  EXPECT_NEAR(s->y, 480, 0.5f);
  const auto script = PlayHarness::ScriptPoint({4, -1});  // 120 pixels a unit, y down in scripts
  ASSERT_TRUE(script.has_value());
  EXPECT_NEAR(script->x, 390, 0.5f);
  EXPECT_NEAR(script->y, 360, 0.5f);

  ASSERT_TRUE(play.Press({4, -1}));
  ASSERT_TRUE(play.DragTo({5, -3}, 0.05f));  // three moves at 1/60 s
  ASSERT_TRUE(play.Release());
  const auto& ev = Finger().events;
  ASSERT_EQ(ev.size(), 5u);
  const PointerPhase phases[] = {PointerPhase::Press, PointerPhase::Move, PointerPhase::Move, PointerPhase::Move,
                                 PointerPhase::Release};
  const Vec2 points[] = {{4, -1}, {4.3333f, -1.6667f}, {4.6667f, -2.3333f}, {5, -3}, {5, -3}};
  for (std::size_t i = 0; i < ev.size(); ++i) {
    EXPECT_EQ(ev[i].phase, phases[i]) << i;
    EXPECT_NEAR(ev[i].world.x, points[i].x, 0.02f) << i;
    EXPECT_NEAR(ev[i].world.y, points[i].y, 0.02f) << i;
    if (i) {
      EXPECT_EQ(ev[i].frame, ev[i - 1].frame + 1) << "one event a frame";
    }
  }
  EXPECT_EQ(play.pointer(), (Vec2{5, -3}));
  // The world picker found the target under the press; the release went to it too.
  EXPECT_EQ(TargetNamed("Target").downs, 1);
  EXPECT_EQ(TargetNamed("Target").ups, 1);

  // Over the interface the button takes the tap, and the object behind it hears nothing.
  ASSERT_TRUE(play.Tap({3, 1.3f}));
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_EQ(TargetNamed("Hidden").downs, 0);
  // Beside everything, nothing.
  ASSERT_TRUE(play.Tap({1, -5}));
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_EQ(TargetNamed("Target").downs, 1);
}

TEST_F(PlayHarnessTest, TimedStepsLandOnTheFramesOfTheirTimes) {
  PlayHarness play({.dt = 0.02f});
  SceneManager::LoadSceneNow("HarnessScene");
  play.Frame();
  const int start = static_cast<int>(Time::frameCount()) + 1;  // the first frame Play runs
  ASSERT_TRUE(play.Play({{0, PointerPhase::Press, {4, -1}},
                         {0.1f, PointerPhase::Move, {4.5f, -1}},
                         {0.1f, PointerPhase::Move, {5, -1}},  // same frame: the last position counts
                         {0.3f, PointerPhase::Release, {5, -1}}}));
  const auto& ev = Finger().events;
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].frame - start, 0);
  EXPECT_EQ(ev[1].phase, PointerPhase::Move);
  EXPECT_EQ(ev[1].frame - start, 5);
  EXPECT_NEAR(ev[1].world.x, 5, 0.02f);
  EXPECT_EQ(ev[2].phase, PointerPhase::Release);
  EXPECT_EQ(ev[2].frame - start, 15);
  EXPECT_NEAR(play.time(), 0.02f * 17, 1e-5f);  // the set-up frame, 0 .. 0.3 s, and nothing after

  // A stop condition ends the play before its remaining steps.
  int calls = 0;
  ASSERT_TRUE(
      play.Play({{0, PointerPhase::Press, {4, -1}}, {1, PointerPhase::Release, {4, -1}}}, [&] { return ++calls > 3; }));
  EXPECT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev.back().phase, PointerPhase::Press);
}

TEST_F(PlayHarnessTest, ResetStartsAFreshSeededSessionAndRunUntilStopsAtItsTimeout) {
  PlayHarness play({.seed = 7});
  EXPECT_EQ(staticResets, 1);
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
  SceneManager::LoadSceneNow("HarnessScene");
  play.Frames(3);
  const std::vector<float> first = SceneManager::FindObjectOfType<Dice>()->draws;
  ASSERT_EQ(first.size(), 3u);
  Ref<SceneObject> old(*SceneManager::Find("Target"));

  play.Reset({.seed = 7, .gravity = {0, -2}});
  EXPECT_FALSE(old);  // the scene is gone
  EXPECT_EQ(play.frames(), 0);
  EXPECT_EQ(play.time(), 0.f);
  EXPECT_EQ(staticResets, 2);
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -2}));
  SceneManager::LoadSceneNow("HarnessScene");
  play.Frame();
  EXPECT_EQ(SceneManager::FindObjectOfType<Dice>()->draws, first) << "the same seed, the same draws";

  play.Reset({.seed = 8});
  SceneManager::LoadSceneNow("HarnessScene");
  play.Frame();
  EXPECT_NE(SceneManager::FindObjectOfType<Dice>()->draws, first);

  // A body falls under the harness's gravity, in real fixed steps, until it is low enough.
  SceneObject& ball = SceneObject::Create("Ball");
  ball.AddComponent<Rigidbody2D>();
  EXPECT_TRUE(play.RunUntil([&] { return ball.transform().position().y < -1; }, 2.f));
  EXPECT_GT(play.time(), 0.4f);  // y = -g t^2 / 2 reaches -1 at about 0.45 s
  EXPECT_LT(play.time(), 0.6f);
  const int before = play.frames();
  EXPECT_FALSE(play.RunUntil([] { return false; }, 0.5f));
  EXPECT_EQ(play.frames() - before, 30);
}

TEST_F(PlayHarnessTest, OnTheCurrentStateNothingIsResetAndTheFingerStillWorks) {
  PlayHarness setup;
  SceneManager::LoadSceneNow("HarnessScene");
  setup.Frames(2);
  Physics2D::SetGravity({0, -3});
  Ref<SceneObject> target(*SceneManager::Find("Target"));

  PlayHarness play = PlayHarness::OnCurrentState({.dt = 0.02f, .gravity = {0, -20}});
  EXPECT_TRUE(target);
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -3}));
  EXPECT_EQ(staticResets, 1) << "only the first harness reset";
  EXPECT_EQ(play.frames(), 0);
  ASSERT_TRUE(play.Tap({4, -1}));
  EXPECT_EQ(TargetNamed("Target").downs, 1);
  EXPECT_NEAR(play.time(), 0.04f, 1e-6f);
  EXPECT_NEAR(Time::deltaTime(), 0.02f, 1e-6f);
}

TEST_F(PlayHarnessTest, WithoutACameraNothingIsInjectedAndTheErrorSaysWhy) {
  PlayHarness play;
  engine::Log::StartCapture();
  EXPECT_FALSE(PlayHarness::ScreenPoint({0, 0}).has_value());
  EXPECT_FALSE(play.Press({1, 2}));
  EXPECT_EQ(play.frames(), 0) << "no frame ran";
  EXPECT_TRUE(engine::Log::Contains("no main camera"));
  engine::Log::StopCapture();
  EXPECT_FALSE(play.Play({{0, PointerPhase::Press, {1, 2}}}));
}

}  // namespace
}  // namespace apptest
