// Every shipped level is won by the order stored in it, and the game counts its pulls as the rules do
// (slow: run with the "data" label).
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
    auto record = Record(n);
    ASSERT_TRUE(record && record->solution);
    Quorvale::PinPull::PB_LevelPlayer::ResetWorld();
    auto r = Quorvale::PinPull::PB_LevelPlayer::Play(Quorvale::PinPull::Rules::LevelPath(n),
                                                     Quorvale::PinPull::PlanOf(*record->solution));
    EXPECT_TRUE(r.won) << r.reason;
    EXPECT_EQ(r.pulls, Quorvale::PinPull::Rules::CountedPulls(*record, record->solution->order));
  }
}

}  // namespace
}  // namespace pinpulltest
