// No shipped level repeats another: the same kinds of cell in the same places, the board turned or
// mirrored. The cells' starting turns do not count (the player turns every cell), nor does a pipe's
// mirror image (each kind of pipe looks the same mirrored, up to a turn).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonText.hpp"
#include "games/light/rules/LightLevel.hpp"
#include "tests/support/NoRepeats.hpp"
#include "tests/support/ShippedFiles.hpp"
#include "tools/common/LevelRepeats.hpp"

namespace Quorvale::Brenlow::Puzzle {
namespace {

// The grid's cells in file order, row by row; empty when the file is not such a grid.
std::string LightForm(const nlohmann::json& j) {
  const int col = j.value("col", 0), row = j.value("row", 0);
  const auto& grid = j["grid"];
  if (col <= 0 || row <= 0 || !grid.is_array() || grid.size() != static_cast<size_t>(col * row)) return {};
  std::vector<int> kinds;
  for (const auto& cell : grid) kinds.push_back(cell.value("type", -1));
  return levelrepeats::SmallestImage(col, row, levelrepeats::GridTurns::kAll, [&](const levelrepeats::GridTurn& t) {
    std::vector<int> image(kinds.size());
    for (int y = 0; y < row; ++y)
      for (int x = 0; x < col; ++x) {
        const auto [tx, ty] = t.Map(x, y);
        image[static_cast<size_t>(ty * t.w + tx)] = kinds[static_cast<size_t>(y * col + x)];
      }
    std::string text = std::to_string(t.w) + "x" + std::to_string(t.h) + ":";
    for (int k : image) text += std::to_string(k) + ",";
    return text;
  });
}

TEST(LightShippedLevelForms, NoLevelRepeatsAnotherTurnedOrMirrored) {
  std::vector<std::pair<int, std::string>> forms;
  for (int n = 0; n <= kMaxLevel; ++n) {
    const std::optional<std::string> text = hubtest::ReadShipped(LevelResourcePath(n) + ".json");
    ASSERT_TRUE(text) << "level " << n;
    const auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(*text);
    ASSERT_TRUE(j.is_object()) << "level " << n;
    const std::string form = LightForm(j);
    ASSERT_FALSE(form.empty()) << "level " << n;
    forms.emplace_back(n, form);
  }
  levelrepeats::ExpectNone(forms);
}

}  // namespace
}  // namespace Quorvale::Brenlow::Puzzle
