// No shipped level repeats another: the same props in the same places, to a unit, or the whole
// room mirrored left to right (tools/shooter_gen/LevelForm.hpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/json/JsonText.hpp"
#include "tests/support/NoRepeats.hpp"
#include "tools/shooter_gen/LevelForm.hpp"

namespace shootertest {
namespace {

TEST(ShooterLevelForms, NoLevelRepeatsAnother) {
  std::vector<std::pair<int, std::string>> forms;
  for (int n = 1;; ++n) {
    const std::filesystem::path path =
        std::filesystem::path(HUB_TEST_RESOURCES) / "Gunwick" / ("Level " + std::to_string(n) + ".json");
    if (!std::filesystem::exists(path)) break;
    auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(std::ifstream(path));
    ASSERT_FALSE(j.is_discarded()) << path;
    forms.emplace_back(n, Gunwick::Design::LevelForm(j));
  }
  ASSERT_GE(forms.size(), 150u);
  levelrepeats::ExpectNone(forms);
}

}  // namespace
}  // namespace shootertest
