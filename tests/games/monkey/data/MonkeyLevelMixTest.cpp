// The shipped levels as a player meets them: no level repeats another (its pieces in their places
// to a unit, the scene mirrored or not, tools/monkey_gen/MonkeyLevelForm.hpp), and the hazards
// come back in the last chapters, every kind, in pairs the early levels never put together.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Paths.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonText.hpp"
#include "games/monkey/LevelParts.hpp"
#include "games/monkey/LevelPartsRegistry.hpp"
#include "games/monkey/LevelTemplate.hpp"
#include "tests/support/NoRepeats.hpp"
#include "tools/monkey_gen/MonkeyArchetypes.hpp"
#include "tools/monkey_gen/MonkeyGenerator.hpp"
#include "tools/monkey_gen/MonkeyLevelForm.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace Quorvale::Monkey {
namespace {

class MonkeyLevelMix : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
    RegisterLevelParts();
    engine::TemplateLoader::ClearCache();
    layouts_ = new std::vector<Layout>;
    for (int n = 1; n <= kLevelCount; ++n) {
      const auto l = ReadShippedLayout(HUB_TEST_RESOURCES, n);
      ASSERT_TRUE(l.value) << "level " << n << ": " << l.error;
      layouts_->push_back(*l.value);
    }
  }
  static void TearDownTestSuite() {
    delete layouts_;
    layouts_ = nullptr;
    engine::TemplateLoader::ClearCache();
  }
  static const Layout& Shipped(int n) { return (*layouts_)[static_cast<size_t>(n - 1)]; }
  static std::vector<std::pair<int, std::string>> Forms(float shift = 0) {
    std::vector<std::pair<int, std::string>> forms;
    for (int n = 1; n <= kLevelCount; ++n) forms.emplace_back(n, LevelForm(Shipped(n), shift));
    return forms;
  }

  static std::vector<Layout>* layouts_;
};
std::vector<Layout>* MonkeyLevelMix::layouts_ = nullptr;

// Level n's template read as the game reads it, with its root mirrored left to right: every point,
// turn and swing goes through the game's own reading of a mirrored parent.
Layout Mirrored(int n) {
  nlohmann::json j = engine::ParseJson<nlohmann::json>(ReadText(TemplatePath(HUB_TEST_RESOURCES, n)));
  j["transform"]["scale"] = {-1.0, 1.0};
  const auto read = ReadTemplateText(engine::DumpJson(j), "Level " + std::to_string(n) + ".json");
  EXPECT_TRUE(read.value) << read.error;
  return read.value ? read.value->layout : Layout{};
}

// Moves every hazard that has a place up by `dy` and turns every one that has a turn by `turn`
// degrees; how many it changed.
int ChangeHazards(Layout& l, float dy, float turn) {
  int changed = 0;
  EachHazardKind(l.hazards, [&](const HazardKind&, auto& list) {
    for (auto& h : list) {
      if constexpr (requires { h.at.y; })
        if (dy != 0) h.at.y += dy, ++changed;
      if constexpr (requires { h.angle; })
        if (turn != 0) h.angle += turn, ++changed;
    }
  });
  return changed;
}

// The form sees through the mirror and the timings, and still tells a level whose piece moved by a
// unit, turned by 45 degrees or was added.
TEST_F(MonkeyLevelMix, TheFormSeesThroughTheMirrorAndTellsAMovedTurnedOrAddedPiece) {
  // Levels holding blocks, pegs, saws, trapped monkeys and hazards of every kind between them.
  std::set<std::string> seen;
  for (int n = 1; n <= kLevelCount; ++n) {
    const auto kinds = HazardKindsIn(Shipped(n));
    if (std::includes(seen.begin(), seen.end(), kinds.begin(), kinds.end())) continue;
    seen.insert(kinds.begin(), kinds.end());
    SCOPED_TRACE("level " + std::to_string(n));
    const Layout& l = Shipped(n);
    const std::string form = LevelForm(l);
    const Layout mirrored = Mirrored(n);
    for (const float shift : kFormShifts) EXPECT_EQ(LevelForm(mirrored, shift), LevelForm(l, shift)) << "mirrored";
    Layout faster = l;
    for (auto& s : faster.hazards.sawBars) s.speedRotate *= 2;
    for (auto& s : faster.hazards.flameThrowers) s.durationRest += 1;
    for (auto& s : faster.saws) s.period += 1;
    EXPECT_EQ(LevelForm(faster), form) << "timings changed";
    struct Change {
      const char* what;
      bool (*apply)(Layout&);  // false when the level has nothing to change so
    };
    const Change changes[] = {
        {"target moved a unit", [](Layout& c) { return c.target.x += 1, true; }},
        {"peg added",
         [](Layout& c) {
           return c.pegs.push_back({{0, 0}, 0.4f}), true;
         }},
        {"laser added",
         [](Layout& c) {
           return c.hazards.lasers.push_back({{1, 1}, 30}), true;
         }},
        {"every hazard moved up a unit", [](Layout& c) { return ChangeHazards(c, 1, 0) > 0; }},
        {"every hazard turned by 45 degrees", [](Layout& c) { return ChangeHazards(c, 0, 45) > 0; }},
    };
    for (const Change& c : changes) {
      Layout changed = l;
      if (c.apply(changed)) {
        EXPECT_NE(LevelForm(changed), form) << c.what;
      }
    }
  }
  EXPECT_EQ(seen.size(), EveryHazardKind().size()) << "some kind is in no shipped level";
}

// A level planted again, mirrored or a little moved, is named with the level it repeats; a hole
// made a black hole is the same level.
TEST_F(MonkeyLevelMix, ARepeatPlantedAmongTheShippedLevelsIsNamed) {
  auto forms = Forms();
  forms[200 - 1].second = LevelForm(Mirrored(120));
  EXPECT_NONFATAL_FAILURE(levelrepeats::ExpectNone(forms), "1 levels repeat another: 120 / 200");
  // Again with its target moved just across a step's edge of the plain grid: the level is the one
  // met before, and the grid shifted by half a step names it.
  Layout moved = Shipped(120);
  const float t = moved.target.x / kFormStep, up = std::floor(t + 0.5f) + 0.5f - t;
  moved.target.x = kFormStep * (up <= 0.5f ? t + up + 0.05f : t - (1 - up) - 0.05f);
  bool named = false;
  for (const float shift : kFormShifts) {
    auto f = Forms(shift);
    f[200 - 1].second = LevelForm(moved, shift);
    named = named || levelrepeats::FindRepeats(f) == std::vector<std::vector<int>>{{120, 200}};
  }
  EXPECT_TRUE(named) << "level 120 with its target moved to " << moved.target.x;
  int holed = 0;
  for (int n = 1; n <= kLevelCount && !holed; ++n)
    if (!Shipped(n).hazards.holes.empty()) holed = n;
  ASSERT_GT(holed, 0);
  Layout black = Shipped(holed);
  MakeBlackHoles(black);
  ASSERT_FALSE(black.hazards.blackHoles.empty());
  EXPECT_EQ(LevelForm(black), LevelForm(Shipped(holed)));
}

// In the grid as it is and shifted by half a step, so that two levels a little apart are met in one
// of them even where a step's edge falls between their pieces.
TEST_F(MonkeyLevelMix, NoShippedLevelRepeatsAnother) {
  for (const float shift : kFormShifts) {
    SCOPED_TRACE("grid shifted by " + std::to_string(shift));
    levelrepeats::ExpectNone(Forms(shift));
  }
}

// The measure: each hazard kind the game registers is in some level past 115 (the last to bring a
// new kind in) and in some level of the last chapters (301-350); and at least half of those 50
// levels mix two hazard kinds or more with a pair that none of levels 1-115 holds together (a hole
// and a black hole count as one kind there).
TEST_F(MonkeyLevelMix, EveryHazardKindComesBackInTheLastChaptersInPairsTheEarlyLevelsNeverMet) {
  constexpr int kLastIntro = 115, kLastChapters = 301, kNewMixtures = 25;
  std::set<std::string> afterIntros, lastChapters, earlyPairs;
  for (int n = 1; n <= kLevelCount; ++n) {
    const auto kinds = HazardKindsIn(Shipped(n));
    if (n <= kLastIntro) {
      const auto pairs = KindPairs(HazardKindsMet(Shipped(n)));
      earlyPairs.insert(pairs.begin(), pairs.end());
      continue;
    }
    afterIntros.insert(kinds.begin(), kinds.end());
    if (n >= kLastChapters) lastChapters.insert(kinds.begin(), kinds.end());
  }
  for (const std::string& kind : EveryHazardKind()) {
    EXPECT_TRUE(afterIntros.count(kind)) << kind << " comes in no level after " << kLastIntro;
    EXPECT_TRUE(lastChapters.count(kind)) << kind << " comes in no level from " << kLastChapters;
  }
  int fresh = 0;
  for (int n = kLastChapters; n <= kLevelCount; ++n)
    for (const std::string& pair : KindPairs(HazardKindsMet(Shipped(n))))
      if (!earlyPairs.count(pair)) {
        ++fresh;
        break;
      }
  EXPECT_GE(fresh, kNewMixtures) << "levels of the last chapters mixing a pair the early levels never met";
}

}  // namespace
}  // namespace Quorvale::Monkey
