#include "engine/core/SingletonComponent.hpp"
#include "tests/engine/core/CoreFixture.hpp"

namespace coretest {
namespace {

class Single : public engine::SingletonComponent<Single> {};
class Other : public engine::SingletonComponent<Other> {};
class Made : public engine::SingletonComponent<Made, engine::FindOrCreate> {};
class Found : public engine::SingletonComponent<Found, engine::FindOnly> {};

class SingletonTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Single::ResetInstance();
    Other::ResetInstance();
    engine::Log::StartCapture();
  }
  void TearDown() override {
    engine::Log::StopCapture();
    Single::ResetInstance();
    Other::ResetInstance();
    CoreFixture::TearDown();
  }
  static int Count(const std::string& text) {
    int n = 0;
    for (const auto& l : engine::Log::Captured())
      if (l.text == text) ++n;
    return n;
  }
  static int Warnings() {
    int n = 0;
    for (const auto& l : engine::Log::Captured()) n += l.text.rfind("[SingletonComponent]", 0) == 0;
    return n;
  }
  const std::string kNull =
      "[SingletonComponent] Returning null instance for component of type coretest::{anonymous}::Single.";
  const std::string kTwice = "[SingletonComponent] Instance already set for type coretest::{anonymous}::Single";
};

TEST_F(SingletonTest, NoObjectAnswersNoneAndWarnsOncePerCall) {
  EXPECT_EQ(Single::Instance(), nullptr);
  EXPECT_EQ(Single::Instance(), nullptr);
  EXPECT_EQ(Count(kNull), 2);
  EXPECT_FALSE(Single::Exists());
}

TEST_F(SingletonTest, RegistersAtCreationAndTypesDoNotShare) {
  auto& a = engine::SceneObject::Create("A").AddComponent<Single>();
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
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->object().name(), "Made");
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(SingletonTest, FindOnlyAnswersTheActiveObjectOrNoneWithoutWarning) {
  EXPECT_EQ(Found::Instance(), nullptr);
  auto& o = engine::SceneObject::Create("F");
  auto& f = o.AddComponent<Found>();
  EXPECT_EQ(Found::Instance(), &f);
  o.SetActive(false);
  EXPECT_EQ(Found::Instance(), nullptr);
  EXPECT_EQ(Warnings(), 0);
}

}  // namespace
}  // namespace coretest
