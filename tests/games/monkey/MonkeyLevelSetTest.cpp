// The shipped level set as a whole: 350 listed levels, every record and template read and checked
// whole, the chapters' rules (monkeys and the share to bring home rising, backgrounds by bands of
// three chapters, most levels of each giving two stars to a win that loses two, the first levels'
// lessons, each kind first seen where it is brought in), most start bars holding their monkeys side
// by side, each segment ordered by the bot's measure, a sample of stored plans replayed, and one
// level made again by the generator giving the very same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/json/JsonText.hpp"
#include "games/monkey/rules/MonkeyRound.hpp"
#include "tools/monkey_gen/MonkeyArchetypes.hpp"
#include "tools/monkey_gen/MonkeyBot.hpp"
#include "tools/monkey_gen/MonkeyGenerator.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace Quorvale::Monkey {
namespace {

struct Shipped {
  Level level;
  Layout layout;
  Plan plan;
  nlohmann::json record;
};

const std::vector<Shipped>& All() {
  static const std::vector<Shipped> all = [] {
    std::vector<Shipped> v;
    for (int n = 1; n <= kLevelCount; ++n) {
      bool okRecord = false, okTemplate = false;
      const std::string text = ReadText(RecordPath(HUB_TEST_RESOURCES, n), &okRecord);
      const auto level = ReadLevel(text);
      const auto layout = ReadShippedLayout(HUB_TEST_RESOURCES, n);
      okTemplate = layout.value.has_value();
      const auto plan = ReadPlan(text);
      if (!okRecord || !okTemplate || !level.value || !layout.value || !plan) break;
      v.push_back({*level.value, *layout.value, *plan, engine::ParseJsonOrDiscarded<nlohmann::json>(text)});
    }
    return v;
  }();
  return all;
}

bool IsRectangle(const Obstacle& o) {
  if (o.points.size() != 4) return false;
  for (size_t k = 0; k < 4; ++k) {
    const P2 a = o.points[k], b = o.points[(k + 1) % 4], c = o.points[(k + 2) % 4];
    if (std::fabs((b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y)) > 1e-3f) return false;
  }
  return true;
}

TEST(MonkeyLevelSet, ThreeHundredFiftyListedLevelsEachReadAndCheckedWhole) {
  const auto list =
      engine::ParseJson<nlohmann::json>(ReadText(std::string(HUB_TEST_RESOURCES) + "/monkey/DATA_LEVEL.json"));
  ASSERT_EQ(list["levelJson"].size(), static_cast<size_t>(kLevelCount));
  for (int n = 1; n <= kLevelCount; ++n)
    EXPECT_EQ(list["levelJson"][static_cast<size_t>(n - 1)], "monkey/Data/lvl" + std::to_string(n));
  EXPECT_EQ(list["listBackground"].size(), 4u);
  ASSERT_EQ(All().size(), static_cast<size_t>(kLevelCount)) << "level " << All().size() + 1 << " does not read";
  std::set<int> slots;
  for (int n = 1; n <= kLevelCount; ++n) {
    const Shipped& s = All()[static_cast<size_t>(n - 1)];
    EXPECT_EQ(s.level.level, n);
    EXPECT_EQ(Validate(s.level, kBackgrounds), "") << n;
    EXPECT_EQ(Validate(s.layout, s.level), "") << n;
    EXPECT_EQ(s.plan.seeds, (std::vector<int>{1, 2, 3})) << n;
    EXPECT_GE(s.plan.stars, 1) << n;
    // Each level comes from a slot of its own segment, each slot once.
    const int slot = s.record.value("_slot", 0);
    EXPECT_TRUE(slots.insert(slot).second) << n;
    EXPECT_EQ(SpecOf(std::max(slot, 1)).segment, SpecOf(n).segment) << n;
  }
  EXPECT_EQ(slots.size(), static_cast<size_t>(kLevelCount));
}

TEST(MonkeyLevelSet, ChaptersRaiseTheMonkeysAndTheShareAndBandTheBackgrounds) {
  ASSERT_EQ(All().size(), static_cast<size_t>(kLevelCount));
  std::map<int, double> monkeys, share, count;  // per chapter
  for (int n = 1; n <= kLevelCount; ++n) {
    const Shipped& s = All()[static_cast<size_t>(n - 1)];
    const int chapter = (n - 1) / kChapterSize + 1;
    const int total = s.level.rescueOrigin + s.level.rescue2;
    EXPECT_GE(total, 5) << n;
    EXPECT_LE(total, 20) << n;
    EXPECT_EQ(s.level.background, 1 + (chapter - 1) / 3) << n;
    monkeys[chapter] += total;
    share[chapter] += static_cast<double>(s.level.rescueTarget) / total;
    count[chapter] += 1;
  }
  EXPECT_EQ(All().front().level.rescueOrigin, 5);
  EXPECT_EQ(All().back().level.rescueOrigin + All().back().level.rescue2, 20);
  for (int c = 2; c <= 12; ++c) {
    EXPECT_GT(monkeys[c] / count[c], monkeys[c - 1] / count[c - 1]) << c;
    EXPECT_GT(share[c] / count[c], share[c - 1] / count[c - 1]) << c;
  }
  // The share capped at the total less four (five monkeys: one home; twenty: sixteen).
  EXPECT_NEAR(share[1] / count[1], 0.25, 0.1);
  EXPECT_NEAR(share[12] / count[12], 0.8, 0.05);
}

TEST(MonkeyLevelSet, MostLevelsOfEachChapterGiveTwoStarsToAWinLosingTwoAndMostHoldTheirMonkeysSideBySide) {
  ASSERT_EQ(All().size(), static_cast<size_t>(kLevelCount));
  std::map<int, int> twoStar, count;  // per chapter
  int sideBySide = 0;
  for (int n = 1; n <= kLevelCount; ++n) {
    const Shipped& s = All()[static_cast<size_t>(n - 1)];
    const int chapter = (n - 1) / kChapterSize + 1;
    ++count[chapter];
    // A win with two monkeys lost, scored by the game's own rule.
    const int total = s.level.rescueOrigin + s.level.rescue2, targetOrigin = total - 1;
    if (total - 2 >= s.level.rescueTarget && Round::Stars(total - 2, 2, targetOrigin, s.level.rescueTarget) == 2)
      ++twoStar[chapter];
    // The waiting monkeys fit on their bar side by side, and the bar stays on screen.
    const float bar = s.layout.startBarRight - s.layout.startBarLeft;
    if (bar + 1e-3f >= kStartBarPitch * static_cast<float>(s.level.rescueOrigin)) ++sideBySide;
    EXPECT_GE(s.layout.startBarLeft, -4.8f - 1e-3f) << n;
    EXPECT_LE(s.layout.startBarRight, 4.8f + 1e-3f) << n;
  }
  for (const auto& [chapter, levels] : count)
    EXPECT_GT(2 * twoStar[chapter], levels) << "chapter " << chapter << ": " << twoStar[chapter] << " of " << levels;
  EXPECT_GT(2 * sideBySide, kLevelCount) << sideBySide << " start bars hold their monkeys";
}

TEST(MonkeyLevelSet, TargetsLeaveTwoToLoseAndStartBarsGrowInwardOnScreen) {
  // The chapter's share, capped at the total less four, never below one.
  const struct {
    float share;
    int total, target;
  } targets[] = {{0.5f, 5, 1}, {0.5f, 4, 1}, {0.5f, 12, 6}, {0.9f, 20, 16}, {0.2f, 20, 4}, {0.57f, 9, 5}};
  for (const auto& t : targets) EXPECT_EQ(RescueTargetOf(t.share, t.total), t.target) << t.share << " " << t.total;
  // Bars grow from the post's side toward the middle, slide back inside the edge, never shrink.
  const struct {
    float post, left, right;
    int waiting;
    float wantLeft, wantRight;
  } bars[] = {
      {-3.6f, -4.7f, -2.6f, 20, -4.7f, 3.3f},  // post on the left: grows rightward
      {3.6f, 2.6f, 4.7f, 20, -3.3f, 4.7f},     // post on the right: grows leftward
      {3.6f, 3.8f, 4.8f, 24, -4.8f, 4.8f},     // longer than the screen: the whole width
      {-4.f, -4.8f, -2.9f, 4, -4.8f, -2.9f},   // long enough already
      {0.f, 4.f, 4.5f, 4, 3.2f, 4.8f},         // pushed past the edge: slid back inside
  };
  for (const auto& b : bars) {
    Layout l;
    l.post = {b.post, 5.6f};
    l.startBarLeft = b.left;
    l.startBarRight = b.right;
    FitStartBar(l, b.waiting);
    EXPECT_NEAR(l.startBarLeft, b.wantLeft, 1e-4f) << b.post << " " << b.waiting;
    EXPECT_NEAR(l.startBarRight, b.wantRight, 1e-4f) << b.post << " " << b.waiting;
  }
}

TEST(MonkeyLevelSet, TheFirstLevelsTeachAndEachKindComesInOnItsLevel) {
  ASSERT_EQ(All().size(), static_cast<size_t>(kLevelCount));
  // Levels 1 and 2: one straight drag onto the target, nothing in the way.
  for (int n : {1, 2}) {
    const Shipped& s = All()[static_cast<size_t>(n - 1)];
    EXPECT_TRUE(s.layout.obstacles.empty() && s.layout.pegs.empty() && s.layout.saws.empty() &&
                s.layout.trapped.empty() && s.layout.hazards.empty())
        << n;
    EXPECT_EQ(s.plan.rope.size(), 2u) << n;
  }
  // The first level that holds each kind.
  std::map<std::string, int> firstSeen;
  std::map<std::string, std::set<int>> pastChapterOne;
  auto seen = [&](const std::string& kind, int n) {
    firstSeen.emplace(kind, n);
    if (n > kChapterSize) pastChapterOne[kind].insert(n);
  };
  for (int n = 1; n <= kLevelCount; ++n) {
    const Layout& l = All()[static_cast<size_t>(n - 1)].layout;
    for (const Obstacle& o : l.obstacles) seen(IsRectangle(o) ? "block" : "polygon", n);
    if (!l.pegs.empty()) seen("peg", n);
    for (const Saw& w : l.saws) seen(w.period > 0 ? "sliding saw" : "saw", n);
    if (!l.trapped.empty()) seen("trapped", n);
    const HazardLayout& h = l.hazards;
    for (const SawBar& b : h.sawBars) seen(b.isHalf ? "swinging bar" : "saw bar", n);
    const std::pair<const char*, bool> kinds[] = {{"moving saw", !h.moveSaws.empty()},
                                                  {"rotor", !h.rotors.empty()},
                                                  {"ellipse saw", !h.ellipseSaws.empty()},
                                                  {"bowl", !h.bowls.empty()},
                                                  {"bomb", !h.bombs.empty()},
                                                  {"laser", !h.lasers.empty()},
                                                  {"flame", !h.flameThrowers.empty()},
                                                  {"pendulum", !h.pendulums.empty()},
                                                  {"spring", !h.springs.empty()},
                                                  {"balloon", !h.balloons.empty()},
                                                  {"lightning", !h.lightningGuns.empty()},
                                                  {"cannon", !h.cannons.empty()},
                                                  {"claws", !h.clawSets.empty()},
                                                  {"hole", !h.holes.empty() || !h.blackHoles.empty()},
                                                  {"black hole", !h.blackHoles.empty()},
                                                  {"marked hole", !h.holes.empty()},
                                                  {"tornado", !h.tornadoes.empty()}};
    for (const auto& [kind, there] : kinds)
      if (there) seen(kind, n);
  }
  EXPECT_EQ(firstSeen["block"], 3);
  EXPECT_EQ(firstSeen["peg"], 6);
  EXPECT_EQ(firstSeen["saw"], 9);
  EXPECT_EQ(firstSeen["sliding saw"], 12);
  EXPECT_EQ(firstSeen["trapped"], 14);
  EXPECT_EQ(firstSeen["moving saw"], 19);
  EXPECT_EQ(firstSeen["rotor"], 23);
  EXPECT_EQ(firstSeen["swinging bar"], 27);
  EXPECT_EQ(firstSeen["polygon"], 31);
  // Then one kind every six levels, every kind in use by level 120.
  const char* const later[] = {"saw bar", "ellipse saw", "bowl",      "bomb",   "laser", "flame", "pendulum",
                               "spring",  "balloon",     "lightning", "cannon", "claws", "hole",  "tornado"};
  for (size_t i = 0; i < std::size(later); ++i)
    EXPECT_EQ(firstSeen[later[i]], 37 + 6 * static_cast<int>(i)) << later[i];
  // A hole is a black hole (into its own centre) in the even chapters, a marked one in the others.
  EXPECT_EQ(firstSeen["black hole"], firstSeen["hole"]);
  EXPECT_GE(pastChapterOne["black hole"].size(), 10u);
  EXPECT_GE(pastChapterOne["marked hole"].size(), 10u);
  // The kinds brought in at the end of chapter 1 join the later mixes too.
  for (const char* kind : {"moving saw", "rotor", "swinging bar"}) EXPECT_GE(pastChapterOne[kind].size(), 10u) << kind;
}

TEST(MonkeyLevelSet, EachSegmentRunsFromTheEasiestByTheBotsMeasure) {
  ASSERT_EQ(All().size(), static_cast<size_t>(kLevelCount));
  for (int n = 2; n <= kLevelCount; ++n) {
    if (SpecOf(n).segment != SpecOf(n - 1).segment) continue;
    const auto& a = All()[static_cast<size_t>(n - 2)].record["_measure"];
    const auto& b = All()[static_cast<size_t>(n - 1)].record["_measure"];
    const float sa = a.value("share", 0.f), sb = b.value("share", 0.f);
    EXPECT_TRUE(sa > sb || (sa == sb && a.value("stars", 0) >= b.value("stars", 0))) << "levels " << n - 1 << ", " << n;
  }
}

// The last chapters' ropes go round: on each of their levels a straight drag of the end onto the
// target, with the plan's sends or a finger held, earns fewer stars than the plan (or loses), and
// the record says so.
TEST(MonkeyLevelSet, TheLastChaptersAreNotWonByAStraightDrag) {
  ASSERT_EQ(All().size(), static_cast<size_t>(kLevelCount));
  for (int n = (kRoundRopeChapter - 1) * kChapterSize + 1; n <= kLevelCount; ++n) {
    const Shipped& s = All()[static_cast<size_t>(n - 1)];
    EXPECT_EQ(s.record["_naive"].value("straight", ""), "beaten") << "level " << n;
    Plan line = DragPlan(s.layout, {});
    for (const std::vector<SendTap>& sends : {s.plan.sends, std::vector<SendTap>{{0.05f, 40.f}}}) {
      line.sends = sends;
      const ReplayResult r = Replay(s.level, s.layout, line, 1, 0);
      EXPECT_LT(r.outcome == Outcome::Win ? r.stars : 0, s.plan.stars) << "straight drag, level " << n;
    }
  }
}

TEST(MonkeyLevelSet, ASampleOfStoredPlansWinsEveryRun) {
  ASSERT_EQ(All().size(), static_cast<size_t>(kLevelCount));
  for (int n : {1, 2, 14, 40, 77, 120, 163, 201, 266, 350}) {
    const Shipped& s = All()[static_cast<size_t>(n - 1)];
    EXPECT_EQ(ProvePlan(s.level, s.layout, s.plan), "") << "level " << n;
  }
}

TEST(MonkeyLevelSet, ALevelMadeAgainGivesTheSameFiles) {
  ASSERT_EQ(All().size(), static_cast<size_t>(kLevelCount));
  // The first level past the lessons with a hazard that its slot made at the first attempt.
  int n = 9;
  while (n < kLevelCount && (All()[static_cast<size_t>(n - 1)].layout.saws.empty() ||
                             All()[static_cast<size_t>(n - 1)].record["_measure"].value("attempts", 0) != 1))
    ++n;
  const int slot = All()[static_cast<size_t>(n - 1)].record.value("_slot", 0);
  const auto g = GenerateCandidate(slot);
  ASSERT_TRUE(g) << n;
  EXPECT_EQ(Relabel(CandidateRecord(*g), n), ReadText(RecordPath(HUB_TEST_RESOURCES, n))) << n;
  EXPECT_EQ(LayoutText(*g), ReadText(TemplatePath(HUB_TEST_RESOURCES, n))) << n;
}

}  // namespace
}  // namespace Quorvale::Monkey
