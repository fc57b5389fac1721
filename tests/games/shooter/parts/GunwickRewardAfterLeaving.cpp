// Gunwick's rewarded advertisement, asked for by its own button, for the reward after leaving
// (tests/hub/services/leaving).
#include "tests/hub/services/leaving/RewardAfterLeaving.hpp"

namespace hubtest {

INSTANTIATE_TEST_SUITE_P(Gunwick, RewardAfterLeaving, ::testing::Values(RewardCase{"Bullet", "Skip"}), RewardCaseName);

}  // namespace hubtest
