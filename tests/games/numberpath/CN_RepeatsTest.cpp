// No shipped level repeats another: the same numbers shown in the same places and the same blocked
// cells, the board turned or mirrored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonText.hpp"
#include "games/numberpath/rules/CN_Level.hpp"
#include "tests/support/NoRepeats.hpp"
#include "tests/support/ShippedFiles.hpp"
#include "tools/common/LevelRepeats.hpp"

namespace Quorvale::ChainsNumber {
namespace {

// Each cell as the player sees it: "#" blocked (number 0), "." a number to find, else the number shown.
std::string NumberPathForm(const nlohmann::json& j) {
  const int col = j.value("col", 0), row = j.value("row", 0);
  const auto& grid = j["grid"];
  if (col <= 0 || row <= 0 || !grid.is_array()) return {};
  std::vector<std::string> cells(static_cast<size_t>(col * row), " ");
  for (const auto& g : grid) {
    const int x = g.value("x", -1), y = g.value("y", -1), num = g.value("num", 0);
    if (x < 0 || x >= col || y < 0 || y >= row) return {};
    cells[static_cast<size_t>(y * col + x)] = num == 0 ? "#" : (g.value("show", false) ? std::to_string(num) : ".");
  }
  return levelrepeats::SmallestImage(col, row, levelrepeats::GridTurns::kAll, [&](const levelrepeats::GridTurn& t) {
    std::vector<std::string> image(cells.size());
    for (int y = 0; y < row; ++y)
      for (int x = 0; x < col; ++x) {
        const auto [tx, ty] = t.Map(x, y);
        image[static_cast<size_t>(ty * t.w + tx)] = cells[static_cast<size_t>(y * col + x)];
      }
    std::string text = std::to_string(t.w) + "x" + std::to_string(t.h) + ":";
    for (const std::string& c : image) text += c + ",";
    return text;
  });
}

TEST(CN_ShippedLevelForms, NoLevelRepeatsAnotherTurnedOrMirrored) {
  std::vector<std::pair<int, std::string>> forms;
  for (int n = 1; n <= CN_LevelFile::kLevelCount; ++n) {
    const std::optional<std::string> text = hubtest::ReadShipped(CN_LevelFile::ResourcePath(n) + ".json");
    ASSERT_TRUE(text) << "level " << n;
    const std::string form = NumberPathForm(engine::ParseJsonOrDiscarded<nlohmann::json>(*text));
    ASSERT_FALSE(form.empty()) << "level " << n;
    forms.emplace_back(n, form);
  }
  levelrepeats::ExpectNone(forms);
}

}  // namespace
}  // namespace Quorvale::ChainsNumber
