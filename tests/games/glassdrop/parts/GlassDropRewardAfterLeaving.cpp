// GlassDrop's rewarded advertisement, asked for by its own button, for the reward after leaving
// (tests/hub/services/leaving).
#include "tests/hub/services/leaving/RewardAfterLeaving.hpp"

namespace hubtest {

INSTANTIATE_TEST_SUITE_P(GlassDrop, RewardAfterLeaving, ::testing::Values(RewardCase{"SD", "LoseGame/Panel/Skip"}),
                         RewardCaseName);

}  // namespace hubtest
