// Every shipped level, a chapter per test (so they run side by side): its stored plan wins under
// seeds 1 to 3, each shifted by -0.3, 0 and +0.3 s (and both ways round a tornado), the replay gives
// the figures the record stores, and from chapter 2 on the naive play the record names as beaten
// (a finger held from the snap, or the straight drag) falls short of the plan's stars.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/monkey_gen/MonkeyArchetypes.hpp"
#include "tools/monkey_gen/MonkeyBot.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace Quorvale::Monkey {
namespace {

class MonkeyChapter : public testing::TestWithParam<int> {};

// The stars of one run at seed 1 without a shift (0 when it does not win).
int Stars(const Level& level, const Layout& layout, const Plan& plan) {
  const ReplayResult r = Replay(level, layout, plan, 1, 0);
  return r.outcome == Outcome::Win ? r.stars : 0;
}

TEST_P(MonkeyChapter, EveryLevelIsProvenAndBeatsTheNaivePlay) {
  const int chapter = GetParam();
  const int first = (chapter - 1) * kChapterSize + 1, last = std::min(kLevelCount, chapter * kChapterSize);
  for (int n = first; n <= last; ++n) {
    const std::string text = ReadText(RecordPath(HUB_TEST_RESOURCES, n));
    const auto level = ReadLevel(text);
    const auto layout = ReadShippedLayout(HUB_TEST_RESOURCES, n);
    const auto plan = ReadPlan(text);
    ASSERT_TRUE(level.value && layout.value && plan) << n;
    EXPECT_EQ(ProvePlan(*level.value, *layout.value, *plan), "") << "level " << n;
    const ReplayResult r = Replay(*level.value, *layout.value, *plan, 1, 0);
    EXPECT_EQ(r.arrived, plan->arrived) << n;
    EXPECT_EQ(r.stars, plan->stars) << n;
    // The bot's measure holds for the plan as stored: its least stars over every run.
    const auto j = nlohmann::json::parse(text);
    EXPECT_EQ(WorstStars(*level.value, *layout.value, *plan), j["_measure"].value("stars", 0)) << n;
    if (chapter < 2) continue;
    ASSERT_TRUE(j.contains("_naive")) << n;
    const bool hold = j["_naive"].value("hold", "") == "beaten";
    const bool straight = j["_naive"].value("straight", "") == "beaten";
    EXPECT_TRUE(hold || straight) << "level " << n << " is won the naive way";
    Plan held = *plan;
    held.sends = {{0.05f, 40.f}};
    if (hold) {
      EXPECT_LT(Stars(*level.value, *layout.value, held), plan->stars) << "held finger, level " << n;
    }
    if (straight) {
      Plan line = DragPlan(*layout.value, {});
      line.sends = plan->sends;
      EXPECT_LT(Stars(*level.value, *layout.value, line), plan->stars) << "straight drag, level " << n;
      line.sends = held.sends;
      EXPECT_LT(Stars(*level.value, *layout.value, line), plan->stars) << "straight drag held, level " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, MonkeyChapter, testing::Range(1, kLevelCount / kChapterSize + 2),
                         [](const testing::TestParamInfo<int>& i) { return "Chapter" + std::to_string(i.param); });

}  // namespace
}  // namespace Quorvale::Monkey
