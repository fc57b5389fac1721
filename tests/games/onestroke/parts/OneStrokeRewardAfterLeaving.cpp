// OneStroke's rewarded advertisement, asked for by its own button, for the reward after leaving
// (tests/hub/services/leaving).
#include "games/onestroke/OneStroke_GameManager.hpp"
#include "tests/hub/services/leaving/RewardAfterLeaving.hpp"

namespace hubtest {

INSTANTIATE_TEST_SUITE_P(OneStroke, RewardAfterLeaving,
                         ::testing::Values(RewardCase{
                             "Onestroke", "Hint", [] { Quorvale::OneStroke::OneStroke_GameManager::HintCount(0); }}),
                         RewardCaseName);

}  // namespace hubtest
