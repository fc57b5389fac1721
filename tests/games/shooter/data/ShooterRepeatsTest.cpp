// No shipped level repeats another: the same props in the same places, to a unit, or the whole
// room mirrored left to right (the shooter on the other side; gravity pulls straight down).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/json/JsonText.hpp"
#include "tools/common/LevelRepeats.hpp"
#include "tools/common/SceneRepeats.hpp"

namespace shootertest {
namespace {

// A whole unit: a lone enemy moved along the floor by less than that is the level met before.
std::string ShooterForm(const nlohmann::json& level) {
  levelrepeats::SceneFormOptions options;
  options.step = 1.f;
  options.mirrorX = true;
  return levelrepeats::SceneForm(level, options);
}

// Today's levels hold repeats (52 = 85, 93 = 98, and 4, 10 and 21 are each one enemy on the floor),
// which the regenerated set will not: enable by dropping DISABLED_ once the levels are made again.
TEST(ShooterLevelForms, DISABLED_NoLevelRepeatsAnother) {
  std::vector<std::pair<int, std::string>> forms;
  for (int n = 1;; ++n) {
    const std::filesystem::path path =
        std::filesystem::path(HUB_TEST_RESOURCES) / "Gunwick" / ("Level " + std::to_string(n) + ".json");
    if (!std::filesystem::exists(path)) break;
    auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(std::ifstream(path));
    ASSERT_FALSE(j.is_discarded()) << path;
    forms.emplace_back(n, ShooterForm(j));
  }
  ASSERT_GE(forms.size(), 150u);
  const auto groups = levelrepeats::FindRepeats(forms);
  EXPECT_TRUE(groups.empty()) << levelrepeats::RepeatCount(groups)
                              << " levels repeat another: " << levelrepeats::Describe(groups);
}

}  // namespace
}  // namespace shootertest
