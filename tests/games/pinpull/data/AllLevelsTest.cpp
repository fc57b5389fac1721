// Every shipped level is won by the order stored in it (slow: run with the "data" label).
#include "../LevelFiles.hpp"
#include "../PinPullWorld.hpp"

namespace pinpulltest {
namespace {

using AllLevelsTest = PinPullWorld;

TEST_F(AllLevelsTest, EveryStoredOrderWins) {
  auto levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  for (int n : levels) {
    SCOPED_TRACE("Level " + std::to_string(n));
    auto plan = StoredPlan(n);
    ASSERT_TRUE(plan.has_value());
    Quorvale::PinPull::PB_LevelPlayer::ResetWorld();
    auto r = Quorvale::PinPull::PB_LevelPlayer::Play("Pin/Level/Level " + std::to_string(n), *plan);
    EXPECT_TRUE(r.won) << r.reason;
  }
}

}  // namespace
}  // namespace pinpulltest
