// Every shipped level, a chapter per test (so they run side by side): its stored plan wins under
// seeds 1 to 3, each shifted by -0.3, 0 and +0.3 s (and both ways round a tornado), earns the
// record's stars in every session run, the replay gives the figures the record stores, and from
// chapter 2 on the naive play the record names as beaten (a finger held from the snap, or the
// straight drag) falls short of the plan's stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/json/JsonText.hpp"
#include "tools/monkey_gen/MonkeyArchetypes.hpp"
#include "tools/monkey_gen/MonkeyBot.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace Quorvale::Monkey {
namespace {

class MonkeyChapter : public testing::TestWithParam<int> {};

int FirstOf(int chapter) { return (chapter - 1) * kChapterSize + 1; }
int LastOf(int chapter) { return std::min(kLevelCount, chapter * kChapterSize); }

// Level n's record, template and plan as shipped.
struct ShippedLevel {
  explicit ShippedLevel(int n)
      : text(ReadText(RecordPath(HUB_TEST_RESOURCES, n))),
        level(ReadLevel(text)),
        layout(ReadShippedLayout(HUB_TEST_RESOURCES, n)),
        plan(ReadPlan(text)) {}
  std::string text;
  ReadResult<Level> level;
  ReadResult<Layout> layout;
  std::optional<Plan> plan;
};

// The stars of one run at seed 1 without a shift (0 when it does not win).
int Stars(const Level& level, const Layout& layout, const Plan& plan) {
  const ReplayResult r = Replay(level, layout, plan, 1, 0);
  return r.outcome == Outcome::Win ? r.stars : 0;
}

TEST_P(MonkeyChapter, EveryLevelIsProvenAndBeatsTheNaivePlay) {
  const int chapter = GetParam();
  for (int n = FirstOf(chapter); n <= LastOf(chapter); ++n) {
    const ShippedLevel s(n);
    const std::string& text = s.text;
    const auto& level = s.level;
    const auto& layout = s.layout;
    const auto& plan = s.plan;
    ASSERT_TRUE(level.value && layout.value && plan) << n;
    EXPECT_EQ(ProvePlan(*level.value, *layout.value, *plan), "") << "level " << n;
    const ReplayResult r = Replay(*level.value, *layout.value, *plan, 1, 0);
    EXPECT_EQ(r.arrived, plan->arrived) << n;
    EXPECT_GE(r.stars, plan->stars) << n;  // seed 1 is one of the sessions, whose least the record states
    // The bot's measure holds for the plan as stored: its least stars over every run.
    const auto j = engine::ParseJson<nlohmann::json>(text);
    // (The proof above found the session runs earn the record's stars.)
    EXPECT_EQ(WorstStars(*level.value, *layout.value, *plan, plan->stars), j["_measure"].value("stars", 0)) << n;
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

// How deep inside the obstacle a point lies (negative outside), by its edges in either winding.
float Depth(const Obstacle& o, P2 p) {
  const size_t n = o.points.size();
  float area = 0;
  for (size_t i = 0; i < n; ++i)
    area += o.points[i].x * o.points[(i + 1) % n].y - o.points[(i + 1) % n].x * o.points[i].y;
  float depth = std::numeric_limits<float>::max();
  for (size_t i = 0; i < n; ++i) {
    const P2 a = o.points[i], b = o.points[(i + 1) % n];
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) continue;
    const float inside = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len;
    depth = std::min(depth, area >= 0 ? inside : -inside);
  }
  return n < 3 ? -1 : depth;
}

// The first segment of `rope` that runs more than 2 cm inside an obstacle, as text; empty when none.
std::string ThroughAnObstacle(const std::vector<P2>& rope, const Layout& layout) {
  for (size_t i = 1; i < rope.size(); ++i)
    for (size_t k = 0; k < layout.obstacles.size(); ++k)
      for (int step = 0; step <= 200; ++step) {
        const float t = static_cast<float>(step) / 200.f;
        const P2 p{rope[i - 1].x + (rope[i].x - rope[i - 1].x) * t, rope[i - 1].y + (rope[i].y - rope[i - 1].y) * t};
        if (Depth(layout.obstacles[k], p) > 0.02f)
          return "segment " + std::to_string(i) + " enters obstacle " + std::to_string(k);
      }
  return "";
}

// The rope as its plan leaves it at the first send, stored and as replayed, runs round every block
// and never through one.
TEST_P(MonkeyChapter, TheRopeAtTheFirstSendPassesThroughNoObstacle) {
  const int chapter = GetParam();
  for (int n = FirstOf(chapter); n <= LastOf(chapter); ++n) {
    const ShippedLevel s(n);
    const auto& level = s.level;
    const auto& layout = s.layout;
    const auto& plan = s.plan;
    ASSERT_TRUE(level.value && layout.value && plan) << n;
    EXPECT_EQ(ThroughAnObstacle(plan->rope, *layout.value), "") << "stored rope, level " << n;
    const ReplayResult r = Replay(*level.value, *layout.value, *plan, 1, 0);
    ASSERT_GE(r.ropeAtFirstSend.size(), 2u) << n;
    EXPECT_EQ(ThroughAnObstacle(r.ropeAtFirstSend, *layout.value), "") << "replayed rope, level " << n;
    EXPECT_EQ(r.ropeAtFirstSend.size(), plan->rope.size()) << "level " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(All, MonkeyChapter, testing::Range(1, kLevelCount / kChapterSize + 2),
                         [](const testing::TestParamInfo<int>& i) { return "Chapter" + std::to_string(i.param); });

}  // namespace
}  // namespace Quorvale::Monkey
