// No shipped level repeats another: the same pieces in the same places, mirrored left to right
// (gravity pulls straight down) or with the candies' colours swapped for one another.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../LevelFiles.hpp"
#include "engine/json/JsonText.hpp"
#include "tests/support/NoRepeats.hpp"
#include "tools/common/LevelRepeats.hpp"
#include "tools/common/SceneRepeats.hpp"

namespace pinpulltest {
namespace {

// The level as a player meets it: places to half a unit, the candies' colours renamed by first use.
std::string PinPullForm(const nlohmann::json& level) {
  levelrepeats::SceneFormOptions options;
  options.step = 0.5f;
  options.mirrorX = true;
  options.colourPathPrefix = "pinpull/candy_";
  return levelrepeats::SceneForm(level, options);
}

TEST(PinPullLevels, NoLevelRepeatsAnother) {
  std::vector<std::pair<int, std::string>> forms;
  for (int n : ShippedLevels()) {
    auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(std::ifstream(LevelFile(n)));
    ASSERT_FALSE(j.is_discarded()) << "Level " << n;
    forms.emplace_back(n, PinPullForm(j));
  }
  ASSERT_EQ(forms.size(), 150u);
  levelrepeats::ExpectNone(forms);
}

}  // namespace
}  // namespace pinpulltest
