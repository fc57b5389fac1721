/*
 * Checks how a component type keeps one registered instance: creating it registers it, a second
 * one only logs a warning, and Instance() searches the scene again once the registration is gone.
 * Probe is the type under test, and Other shows that types do not share a slot. A registration
 * could carry over between tests, so the fixture resets both types before and after each one. It
 * also captures the log, so that Count can tell how often an exact warning was written.
 */
#include "../PinPullWorld.hpp"
#include "games/pinpull/SingletonComponent.hpp"

namespace pinpulltest {
namespace {

class Probe : public Quorvale::PinPull::SingletonComponent<Probe> {};
class Other : public Quorvale::PinPull::SingletonComponent<Other> {};

class SingletonTest : public PinPullWorld {
 protected:
  void SetUp() override {
    PinPullWorld::SetUp();
    Probe::ResetInstance();
    Other::ResetInstance();
    engine::Log::StartCapture();
  }
  void TearDown() override {
    engine::Log::StopCapture();
    Probe::ResetInstance();
    Other::ResetInstance();
    PinPullWorld::TearDown();
  }
  static int Count(const std::string& text) {
    int n = 0;
    for (const auto& l : engine::Log::Captured())
      if (l.text == text) ++n;
    return n;
  }
  // Compared as a whole, including the type name as GCC spells it, so renaming Probe or its
  // namespace changes the expected text.
  const std::string kNull =
      "[SingletonComponent] Returning null instance for component of type pinpulltest::{anonymous}::Probe.";
  const std::string kTwice = "[SingletonComponent] Instance already set for type pinpulltest::{anonymous}::Probe";
};

TEST_F(SingletonTest, NoObjectAnswersNoneAndWarnsOncePerCall) {
  EXPECT_EQ(Probe::Instance(), nullptr);
  EXPECT_EQ(Probe::Instance(), nullptr);
  EXPECT_EQ(Count(kNull), 2);
  EXPECT_FALSE(Probe::Exists());
}

TEST_F(SingletonTest, RegistersAtCreationAndTypesDoNotShare) {
  auto& a = engine::SceneObject::Create("A").AddComponent<Probe>();
  EXPECT_TRUE(Probe::Exists());
  EXPECT_FALSE(Other::Exists());
  EXPECT_EQ(Probe::Instance(), &a);
  EXPECT_EQ(Count(kNull), 0);
}

TEST_F(SingletonTest, SecondObjectWarnsAndDestroyingItClearsUntilNextLookUp) {
  auto& a = engine::SceneObject::Create("A").AddComponent<Probe>();
  auto& b = engine::SceneObject::Create("B").AddComponent<Probe>();
  EXPECT_EQ(Count(kTwice), 1);
  // For the second object SetInstance answers false and leaves the slot alone; for the one already
  // registered it answers true.
  EXPECT_FALSE(b.SetInstance());
  EXPECT_TRUE(a.SetInstance());
  EXPECT_EQ(Probe::Instance(), &a);
  engine::Destroy(b.object());
  Frames(1);
  EXPECT_FALSE(Probe::Exists());  // cleared although b was not the registered one
  // The cleared slot is filled again by a search that finds a, so no null warning is logged.
  EXPECT_EQ(Probe::Instance(), &a);
  EXPECT_EQ(Count(kNull), 0);
}

TEST_F(SingletonTest, LooksUpAnotherActiveObjectAfterTheRegisteredOneIsGone) {
  auto& a = engine::SceneObject::Create("A").AddComponent<Probe>();
  auto& inactive = engine::SceneObject::Create("Off");
  inactive.AddComponent<Probe>();
  // Switched off after it was added, so it is a candidate the later searches have to pass over.
  inactive.SetActive(false);
  auto& b = engine::SceneObject::Create("B").AddComponent<Probe>();
  engine::Destroy(a.object());
  Frames(1);
  EXPECT_EQ(Probe::Instance(), &b);
  engine::Destroy(b.object());
  Frames(1);
  // Only the inactive one is left: the look-up does not find it.
  EXPECT_EQ(Probe::Instance(), nullptr);
  EXPECT_EQ(Count(kNull), 1);
}

}  // namespace
}  // namespace pinpulltest
