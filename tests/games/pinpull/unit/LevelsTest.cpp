// The shipped levels: each one builds cleanly, its record names the pins the game builds, and a sample
// of them is won by its stored order.
#include "../LevelFiles.hpp"
#include "../LevelKit.hpp"
#include "../PinPullWorld.hpp"
#include "engine/data/TemplateLoader.hpp"

namespace pinpulltest {
namespace {

using LevelsTest = PinPullWorld;
using Quorvale::PinPull::PB_LevelPlayer;

TEST_F(LevelsTest, LevelOneAndTheShippedRunAreThereAndBuildWithoutErrors) {
  auto levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.front(), 1);
  for (int n : levels) {
    auto errors = engine::TemplateLoader::Check(Quorvale::PinPull::Rules::LevelPath(n));
    EXPECT_TRUE(errors.empty()) << "Level " << n << ": " << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(StoredPlan(n).has_value()) << "Level " << n;
  }
}

// What the rules read from a file is what the game makes of it: every pin the level builds, at the
// record's path, marked as the record says, and the tutorial gate as the record says.
TEST_F(LevelsTest, EachRecordNamesThePinsTheGameBuildsAndItsGate) {
  for (int n : ShippedLevels()) {
    SCOPED_TRACE("Level " + std::to_string(n));
    auto record = Record(n);
    ASSERT_TRUE(record.has_value());
    engine::SceneObject* level = engine::Instantiate(engine::Resources::Load(Quorvale::PinPull::Rules::LevelPath(n)));
    ASSERT_NE(level, nullptr);
    auto* gc = level->GetComponent<Quorvale::PinPull::PB_GameController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->MUSTPINTUTORIAL, record->tutorial);
    EXPECT_EQ(level->GetComponentsInChildren<Quorvale::PinPull::PB_StickBarrier>().size(), record->pins.size());
    for (const auto& pin : record->pins) {
      engine::Transform* t = level->transform().Find(pin.path);
      auto* barrier = t ? t->object().GetComponent<Quorvale::PinPull::PB_StickBarrier>() : nullptr;
      ASSERT_NE(barrier, nullptr) << pin.path;
      EXPECT_EQ(barrier->MUSTPINHERE, pin.marked) << pin.path;
    }
    engine::DestroyImmediate(*level);
    Quorvale::PinPull::PB_GameController::ResetInstance();
  }
}

TEST_F(LevelsTest, ASampleOfStoredOrdersWinsAndPullingNothingDoesNot) {
  auto levels = ShippedLevels();
  for (std::size_t i = 0; i < levels.size(); i += 30) {
    int n = levels[i];
    SCOPED_TRACE("Level " + std::to_string(n));
    auto plan = StoredPlan(n);
    ASSERT_TRUE(plan.has_value());
    PB_LevelPlayer::ResetWorld();
    auto r = PB_LevelPlayer::Play(Quorvale::PinPull::Rules::LevelPath(n), *plan);
    EXPECT_TRUE(r.won) << r.reason;
    PB_LevelPlayer::ResetWorld();
    Quorvale::PinPull::PlayPlan idle;
    idle.settle = 6.f;
    EXPECT_FALSE(PB_LevelPlayer::Play(Quorvale::PinPull::Rules::LevelPath(n), idle).won);
  }
}

TEST_F(LevelsTest, TheTutorialLevelIgnoresEveryPinButTheMarkedOne) {
  auto plan = StoredPlan(1);
  ASSERT_TRUE(plan.has_value());
  const engine::Template* t = engine::Resources::Load("Pin/Level/Level 1");
  ASSERT_NE(t, nullptr);
  engine::SceneObject* level = engine::Instantiate(t);
  ASSERT_NE(level, nullptr);
  Frames(1);
  auto* gc = level->GetComponent<Quorvale::PinPull::PB_GameController>();
  ASSERT_NE(gc, nullptr);
  EXPECT_TRUE(gc->MUSTPINTUTORIAL);
  auto pins = level->GetComponentsInChildren<Quorvale::PinPull::PB_StickBarrier>();
  int marked = 0;
  for (auto* p : pins) marked += p->MUSTPINHERE ? 1 : 0;
  EXPECT_EQ(marked, 1);
  EXPECT_GT(gc->gemsOrigin, 0);
}

}  // namespace
}  // namespace pinpulltest
