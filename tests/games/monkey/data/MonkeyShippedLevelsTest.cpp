// Every listed level's record and template are read and checked whole, and its stored plan wins
// under seeds 1 to 3, each shifted by -0.3, 0 and +0.3 s.
#include <gtest/gtest.h>

#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace Quorvale::Monkey {
namespace {

TEST(MonkeyShippedLevels, EveryListedLevelIsProven) {
  int count = 0;
  EXPECT_EQ(VerifyResources(HUB_TEST_RESOURCES, &count), "");
  EXPECT_EQ(count, 20);
}

TEST(MonkeyShippedLevels, StoredResultsMatchTheReplay) {
  for (int n = 1; n <= 20; ++n) {
    const std::string text = ReadText(RecordPath(HUB_TEST_RESOURCES, n));
    const auto level = ReadLevel(text);
    const auto layout = ReadLayout(ReadText(TemplatePath(HUB_TEST_RESOURCES, n)));
    const auto plan = ReadPlan(text);
    ASSERT_TRUE(level.value && layout.value && plan) << n;
    const ReplayResult r = Replay(*level.value, *layout.value, *plan, 1, 0);
    EXPECT_EQ(r.arrived, plan->arrived) << n;
    EXPECT_EQ(r.stars, plan->stars) << n;
    EXPECT_EQ(static_cast<int>(layout.value->trapped.size()), level.value->rescue2) << n;
  }
}

}  // namespace
}  // namespace Quorvale::Monkey
