/*
 * Checks how a component type keeps at most one registered instance, and how the answer changes
 * with the policy passed as the second template argument. Each policy has a component type of its
 * own, so registrations, which belong to the type, do not mix between tests of different policies.
 * A test that destroys an object runs StepFrame before it checks what the going object did to the
 * registration. Warnings are read from the captured log, so capture must be running before the
 * calls under test.
 */
#include "engine/core/SingletonComponent.hpp"
#include "tests/engine/core/CoreFixture.hpp"

namespace coretest {
namespace {

class Single : public engine::SingletonComponent<Single> {};
class Other : public engine::SingletonComponent<Other> {};
class Made : public engine::SingletonComponent<Made, engine::FindOrCreate> {};
class Found : public engine::SingletonComponent<Found, engine::FindOnly> {};
class Latest : public engine::SingletonComponent<Latest, engine::LatestOnWake> {};
class LatestFound : public engine::SingletonComponent<LatestFound, engine::LatestOrFound> {};
class First : public engine::SingletonComponent<First, engine::KeepFirst> {};

class SingletonTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ResetAll();
    engine::Log::StartCapture();
  }
  void TearDown() override {
    engine::Log::StopCapture();
    // Registrations belong to the type, not to the fixture, so they are dropped here before
    // CoreFixture ends the test.
    ResetAll();
    CoreFixture::TearDown();
  }
  static void ResetAll() {
    Single::ResetInstance();
    Other::ResetInstance();
    Latest::ResetInstance();
    LatestFound::ResetInstance();
    First::ResetInstance();
  }
  static int Count(const std::string& text) {
    int n = 0;
    for (const auto& l : engine::Log::Captured())
      if (l.text == text) ++n;
    return n;
  }
  static int Warnings() {
    int n = 0;
    // rfind with position 0 can match only at the start of the text, so a message that merely
    // quotes the tag counts 0 and one that begins with it counts 1.
    for (const auto& l : engine::Log::Captured()) n += l.text.rfind("[SingletonComponent]", 0) == 0;
    return n;
  }
  // Count compares whole texts, so the full stop here, its lack in kTwice, and the namespace
  // spelling all have to match the logged message exactly.
  const std::string kNull =
      "[SingletonComponent] Returning null instance for component of type coretest::{anonymous}::Single.";
  const std::string kTwice = "[SingletonComponent] Instance already set for type coretest::{anonymous}::Single";
};

TEST_F(SingletonTest, NoObjectAnswersNoneAndWarnsOncePerCall) {
  EXPECT_EQ(Single::Instance(), nullptr);
  // The second call must miss and warn afresh: two calls, two messages, no memory of the first
  // miss.
  EXPECT_EQ(Single::Instance(), nullptr);
  EXPECT_EQ(Count(kNull), 2);
  EXPECT_FALSE(Single::Exists());
}

TEST_F(SingletonTest, RegistersAtCreationAndTypesDoNotShare) {
  auto& a = engine::SceneObject::Create("A").AddComponent<Single>();
  // Exists is asked before the first Instance call, so it is the creation that registered a, not a
  // look-up.
  EXPECT_TRUE(Single::Exists());
  EXPECT_FALSE(Other::Exists());
  EXPECT_EQ(Single::Instance(), &a);
  EXPECT_EQ(Count(kNull), 0);
}

TEST_F(SingletonTest, SecondObjectWarnsAndDestroyingItClearsUntilNextLookUp) {
  auto& a = engine::SceneObject::Create("A").AddComponent<Single>();
  auto& b = engine::SceneObject::Create("B").AddComponent<Single>();
  EXPECT_EQ(Count(kTwice), 1);
  EXPECT_FALSE(b.SetInstance());
  EXPECT_TRUE(a.SetInstance());
  EXPECT_EQ(Single::Instance(), &a);
  engine::Destroy(b.object());
  StepFrame();
  EXPECT_FALSE(Single::Exists());  // cleared although b was not the registered one
  EXPECT_EQ(Single::Instance(), &a);
  EXPECT_EQ(Count(kNull), 0);
}

TEST_F(SingletonTest, LooksUpAnotherActiveObjectAfterTheRegisteredOneIsGone) {
  auto& a = engine::SceneObject::Create("A").AddComponent<Single>();
  auto& inactive = engine::SceneObject::Create("Off");
  inactive.AddComponent<Single>();
  // This one is switched off before a goes, so of the two left only b can answer the look-up.
  inactive.SetActive(false);
  auto& b = engine::SceneObject::Create("B").AddComponent<Single>();
  engine::Destroy(a.object());
  StepFrame();
  EXPECT_EQ(Single::Instance(), &b);
  engine::Destroy(b.object());
  StepFrame();
  // Only the inactive one is left: the look-up does not find it.
  EXPECT_EQ(Single::Instance(), nullptr);
  EXPECT_EQ(Count(kNull), 1);
}

TEST_F(SingletonTest, FindOrCreateMakesOneObjectNamedAfterTheTypeOnAMiss) {
  Made* first = Made::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object().name(), "Made");
  EXPECT_EQ(Made::Instance(), first);  // found, not made again
  int count = 0;
  engine::SceneManager::ForEachObject([&](engine::SceneObject& o) { count += o.GetComponent<Made>() != nullptr; });
  EXPECT_EQ(count, 1);
  engine::Destroy(first->object());
  StepFrame();
  Made* second = Made::Instance();
  // Only non-null is asked for: comparing with first would prove nothing, as a new object may get
  // a freed address.
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->object().name(), "Made");
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(SingletonTest, FindOnlyAnswersTheActiveObjectOrNoneWithoutWarning) {
  EXPECT_EQ(Found::Instance(), nullptr);
  auto& o = engine::SceneObject::Create("F");
  auto& f = o.AddComponent<Found>();
  EXPECT_EQ(Found::Instance(), &f);
  // No StepFrame follows: the change shows in the very next Instance call.
  o.SetActive(false);
  EXPECT_EQ(Found::Instance(), nullptr);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(SingletonTest, LatestOnWakeReplacesAndLetsGoOnlyWithItsOwnObject) {
  EXPECT_EQ(Latest::Instance(), nullptr);
  auto& a = engine::SceneObject::Create("A").AddComponent<Latest>();
  EXPECT_EQ(Latest::Instance(), &a);
  auto& b = engine::SceneObject::Create("B").AddComponent<Latest>();
  EXPECT_EQ(Latest::Instance(), &b);  // the later one wins
  EXPECT_TRUE(a.SetInstance());       // and a registering again wins back
  EXPECT_EQ(Latest::Instance(), &a);
  engine::Destroy(b.object());
  StepFrame();
  EXPECT_EQ(Latest::Instance(), &a);  // another object's going leaves the registration
  engine::Destroy(a.object());
  StepFrame();
  EXPECT_EQ(Latest::Instance(), nullptr);
  auto& c = engine::SceneObject::Create("C");
  c.AddComponent<Latest>();
  // c registered itself on waking; dropping that leaves a live object with no registration, the
  // one state that tells a stored answer from a searched one.
  Latest::ResetInstance();
  // A miss is not looked up, although an object of the type is there, and nobody is warned.
  EXPECT_EQ(Latest::Instance(), nullptr);
  EXPECT_FALSE(Latest::Exists());
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(SingletonTest, LatestOrFoundLooksUpInactiveObjectsSilentlyOnAMiss) {
  EXPECT_EQ(LatestFound::Instance(), nullptr);
  auto& off = engine::SceneObject::Create("Off");
  auto& hidden = off.AddComponent<LatestFound>();
  off.SetActive(false);
  // Empties the registration hidden made while still active, so the next answer can only come from
  // a look-up.
  LatestFound::ResetInstance();
  EXPECT_EQ(LatestFound::Instance(), &hidden);  // inactive objects count
  auto& b = engine::SceneObject::Create("B").AddComponent<LatestFound>();
  EXPECT_EQ(LatestFound::Instance(), &b);
  hidden.ForgetInstance();  // not the one held: kept
  EXPECT_EQ(LatestFound::Instance(), &b);
  engine::Destroy(b.object());
  StepFrame();
  // Exists is already true before Instance is called again, whereas Single's stays false until a
  // look-up.
  EXPECT_TRUE(LatestFound::Exists());
  EXPECT_EQ(LatestFound::Instance(), &hidden);  // b is gone: the look-up finds the other
  engine::Destroy(off);
  StepFrame();
  EXPECT_EQ(LatestFound::Instance(), nullptr);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(SingletonTest, KeepFirstRefusesLaterOnesAndLetsGoOnlyWithItsOwnObject) {
  auto& a = engine::SceneObject::Create("A").AddComponent<First>();
  auto& b = engine::SceneObject::Create("B").AddComponent<First>();
  EXPECT_EQ(First::Instance(), &a);
  EXPECT_FALSE(b.SetInstance());
  EXPECT_TRUE(a.SetInstance());
  engine::Destroy(b.object());
  StepFrame();
  EXPECT_EQ(First::Instance(), &a);  // the refused copy's going leaves the first
  auto& inactive = engine::SceneObject::Create("Off");
  // Refused like b, since a is still registered, and then left in the scene as the copy that must
  // not take over.
  inactive.AddComponent<First>();
  inactive.SetActive(false);
  engine::Destroy(a.object());
  StepFrame();
  EXPECT_EQ(First::Instance(), nullptr);  // gone: none, the copy left is not looked up
  EXPECT_FALSE(First::Exists());
  auto& c = engine::SceneObject::Create("C").AddComponent<First>();
  EXPECT_EQ(First::Instance(), &c);  // the next to wake is the first again
  EXPECT_EQ(Warnings(), 0);
}

}  // namespace
}  // namespace coretest
