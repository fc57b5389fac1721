// NumberPath's rewarded advertisement, asked for by its own button, for the reward after leaving
// (tests/hub/services/leaving).
#include "tests/hub/services/leaving/RewardAfterLeaving.hpp"

namespace hubtest {

INSTANTIATE_TEST_SUITE_P(
    NumberPath, RewardAfterLeaving,
    ::testing::Values(RewardCase{
        "NumberConnect",
        "Hint",
        Nothing,
        {{"NUMBER CONNECT", 1}, {"MAX NUMBERCONNECT", 10}, {"HINT NUMBERCONNECT", 0}, {"RATE GM", 1}}}),
    RewardCaseName);

}  // namespace hubtest
