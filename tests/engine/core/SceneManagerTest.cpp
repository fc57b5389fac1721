// Scene loading by name: deferred replacement, objects kept across loads, and held activation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/engine/core/CoreFixture.hpp"

namespace {

using coretest::Probe;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using engine::SceneObject;
using engine::Sequence;

// Each registered scene builds one root object named after it, with a Probe carrying the same
// label. Loading "One" therefore gives an object "OneRoot" and journal lines such as
// "One:OnDestroy".
class SceneManagerTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The builder runs later, at load time, so it captures name by value. The pointer refers to a
    // string literal and stays valid after the loop.
    for (const char* name : {"One", "Two"})
      SceneManager::Register(
          name, [name](Scene&) { SceneObject::Create(std::string(name) + "Root").AddComponent<Probe>(name); });
  }
  // Compares whole journal lines, so both the label and the event must match exactly.
  static bool Logged(const std::string& line) {
    for (const auto& l : coretest::Journal())
      if (l == line) return true;
    return false;
  }
};

TEST_F(SceneManagerTest, LoadSceneReplacesTheActiveSceneAtTheEndOfTheFrame) {
  SceneManager::LoadSceneNow("One");
  // The Ref tests false once its object is destroyed, so it can be checked after the swap, when a
  // plain pointer would dangle.
  Ref<SceneObject> one = SceneManager::Find("OneRoot");
  ASSERT_TRUE(one);
  StepFrame();

  SceneManager::LoadScene("Two");
  // LoadScene only asks for the swap: until the frame is stepped the old scene is still active and
  // its objects are alive.
  EXPECT_EQ(SceneManager::Active().name(), "One");
  EXPECT_TRUE(one);
  StepFrame();
  EXPECT_EQ(SceneManager::Active().name(), "Two");
  EXPECT_FALSE(one);
  EXPECT_TRUE(Logged("One:OnDestroy"));
  EXPECT_TRUE(Logged("Two:Awake"));
  EXPECT_NE(SceneManager::Find("TwoRoot"), nullptr);

  engine::Log::StartCapture();
  // No scene is registered under this name. The request must be logged and leave the current scene
  // in place.
  SceneManager::LoadScene("Nowhere");
  StepFrame();
  EXPECT_TRUE(engine::Log::Contains("Nowhere"));
  EXPECT_EQ(SceneManager::Active().name(), "Two");
}

TEST_F(SceneManagerTest, DontDestroyOnLoadObjectsSurviveWithTheirChildren) {
  SceneManager::LoadSceneNow("One");
  SceneObject& keeper = SceneObject::Create("Keeper");
  // Only the parent is marked to be kept, so this child shows that the whole subtree moves to the
  // persistent scene.
  Probe& kept = SceneObject::Create("Child", keeper).AddComponent<Probe>("kept");
  SceneManager::DontDestroyOnLoad(keeper);
  Ref<Probe> ref = kept;
  StepFrame();

  SceneManager::LoadScene("Two");
  StepFrame();
  // Read after the frame that swapped the scenes, so the next step must add exactly one: the kept
  // object is neither dropped from the update loop nor entered in it twice.
  int updates = kept.updates;
  StepFrame();
  ASSERT_TRUE(ref);
  EXPECT_FALSE(Logged("kept:OnDisable") || Logged("kept:OnDestroy"));
  EXPECT_EQ(kept.updates, updates + 1);
  EXPECT_EQ(kept.object().scene(), &SceneManager::Persistent());
  EXPECT_EQ(SceneManager::Find("Keeper/Child"), &kept.object());
}

// What the old scene's objects do as they end still finds a scene to work in.
TEST_F(SceneManagerTest, ObjectsEndingInASceneSwapCanStillQueryAndCreate) {
  // Its OnDestroy runs while the scenes are being swapped. It records the active scene's name,
  // looks itself up by type and creates an object.
  struct Farewell : engine::Behaviour {
    std::string* seen;
    explicit Farewell(std::string* s) : seen(s) {}
    void OnDestroy() override {
      *seen = SceneManager::Active().name();
      if (SceneManager::FindObjectOfType<Farewell>() == this) *seen += " found itself";
      SceneObject::Create("Spawned on destroy");
    }
  };
  std::string seen;
  SceneManager::Register("Three", [&seen](Scene&) { SceneObject::Create("F").AddComponent<Farewell>(&seen); });
  SceneManager::LoadSceneNow("Three");
  SceneManager::LoadScene("One");
  StepFrame();
  // The outgoing scene is still the active one during OnDestroy, and the look-up by type no longer
  // returns the dying behaviour; otherwise " found itself" would follow the name.
  EXPECT_EQ(seen, "Three");
  EXPECT_EQ(SceneManager::Active().name(), "One");
  // An object created during the teardown goes with the old scene and does not leak into the new
  // one.
  EXPECT_EQ(SceneManager::Find("Spawned on destroy"), nullptr);
  EXPECT_NE(SceneManager::Find("OneRoot"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHeldBackStaysAtNinetyPercentUntilAllowed) {
  SceneManager::LoadSceneNow("One");
  auto load = SceneManager::LoadSceneAsync("Two");
  // Must be cleared before the first frame is stepped, since a load that is allowed from the start
  // finishes within two frames.
  load->allowSceneActivation = false;
  StepFrames(5);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(SceneManager::Active().name(), "One");
  // While held, the new scene's objects have not been awakened, so nothing of it runs beside the
  // old scene.
  EXPECT_FALSE(Logged("Two:Awake"));

  load->allowSceneActivation = true;
  StepFrame();
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.f);
  EXPECT_EQ(SceneManager::Active().name(), "Two");
  EXPECT_TRUE(Logged("One:OnDestroy"));
}

TEST_F(SceneManagerTest, AsyncLoadAllowedFromTheStartCompletesWithinTwoFrames) {
  SceneManager::LoadSceneNow("One");
  auto load = SceneManager::LoadSceneAsync("Two");
  StepFrames(2);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(SceneManager::Active().name(), "Two");
}

// Never returns, so the sequence is certain to be still suspended when the process exits.
Sequence Forever() {
  for (;;) co_await engine::NextFrame{};
}

// The app may quit with objects still alive: as they die with the scenes, their behaviours stop
// their sequences, so the sequence runner must still be there.
TEST(SceneExitTest, ObjectsStillAliveAtExitEndCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: statics made in this order
  // The statement runs in a child process, so std::exit ends only that one. It also runs static
  // destructors, and a crash in them would end the child by a signal and fail the exit code check.
  EXPECT_EXIT(
      {
        struct Runner : engine::Behaviour {};
        SceneObject::Create("Left").AddComponent<Runner>().Run(Forever());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
