// A silent static instance: set by its object, found by type (inactive ones too) when unset, and a weak
// handle that lets go once its object is gone.
#include "engine/core/SceneInstance.hpp"
#include "tests/engine/core/CoreFixture.hpp"

namespace coretest {
namespace {

class Manager : public engine::Behaviour {
 public:
  static inline engine::SceneInstance<Manager> instance;
};

class SceneInstanceTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Manager::instance.Reset();
    engine::Log::StartCapture();
  }
  void TearDown() override {
    engine::Log::StopCapture();
    Manager::instance.Reset();
    CoreFixture::TearDown();
  }
};

TEST_F(SceneInstanceTest, FoundBySetOrByTypeAndLetGoWithItsObject) {
  EXPECT_EQ(Manager::instance.Get(), nullptr);
  auto& off = engine::SceneObject::Create("Off");
  auto& hidden = off.AddComponent<Manager>();
  off.SetActive(false);
  EXPECT_EQ(Manager::instance.Get(), &hidden);  // inactive objects count
  auto& b = engine::SceneObject::Create("B").AddComponent<Manager>();
  Manager::instance.Set(&b);
  EXPECT_EQ(Manager::instance.Get(), &b);
  Manager::instance.Forget(&hidden);  // not the one held: kept
  EXPECT_EQ(Manager::instance.Get(), &b);
  engine::Destroy(b.object());
  StepFrame();
  // The handle tests false once b is gone, without anyone clearing it; the look-up finds the other.
  EXPECT_EQ(Manager::instance.Get(), &hidden);
  engine::Destroy(off);
  StepFrame();
  EXPECT_EQ(Manager::instance.Get(), nullptr);
  for (const auto& line : engine::Log::Captured()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
}  // namespace coretest
