// Light's rewarded advertisement, asked for by its own button, for the reward after leaving
// (tests/hub/services/leaving).
#include "tests/hub/services/leaving/RewardAfterLeaving.hpp"

namespace hubtest {

INSTANTIATE_TEST_SUITE_P(Light, RewardAfterLeaving, ::testing::Values(RewardCase{"Light", "BtnSkip"}), RewardCaseName);

}  // namespace hubtest
