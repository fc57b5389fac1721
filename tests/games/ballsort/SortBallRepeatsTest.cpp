// No shipped level repeats another: the same tubes in any order, with the colours swapped for one
// another. The level is a graph (tubes, balls at their heights, colours) compared up to the naming
// of its tubes and colours.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonText.hpp"
#include "games/ballsort/rules/SortBallGenerator.hpp"
#include "games/ballsort/rules/SortBall_LevelGame.hpp"
#include "tests/support/NoRepeats.hpp"
#include "tests/support/ShippedFiles.hpp"
#include "tools/common/LevelRepeats.hpp"

namespace Quorvale::SortBall {
namespace {

std::string BallSortForm(const nlohmann::json& j) {
  const int tubes = j.value("tube", 0), capacity = j.value("max", 0);
  const auto& pieces = j["pieces"];
  if (tubes <= 0 || !pieces.is_array()) return {};
  levelrepeats::Graph g;
  // Vertex kinds: 0 a tube, 1 a colour, 2 + height a ball.
  g.vertexKind.assign(static_cast<size_t>(tubes), 0);
  std::vector<std::pair<int, int>> colours;  // (colour in the file, its vertex)
  for (const auto& p : pieces) {
    // Tubes are numbered from 1 in the files.
    const int tube = p.value("tube", 0) - 1, height = p.value("possition", -1), type = p.value("type", -1);
    if (tube < 0 || tube >= tubes || height < 0) return {};
    int colourVertex = -1;
    for (const auto& [c, v] : colours)
      if (c == type) colourVertex = v;
    if (colourVertex < 0) {
      colourVertex = static_cast<int>(g.vertexKind.size());
      g.vertexKind.push_back(1);
      colours.emplace_back(type, colourVertex);
    }
    const int ball = static_cast<int>(g.vertexKind.size());
    g.vertexKind.push_back(2 + height);
    g.edges.push_back({ball, tube, 0, false});
    g.edges.push_back({ball, colourVertex, 1, false});
  }
  return std::to_string(capacity) + "/" + levelrepeats::Canonical(g);
}

TEST(SortBallShippedLevelForms, NoLevelRepeatsAnotherUpToTubesAndColours) {
  std::vector<std::pair<int, std::string>> forms;
  for (int n = 1; n <= SortBallGenerator::kLevelCount; ++n) {
    const std::optional<std::string> text = hubtest::ReadShipped(LevelResourcePath(n) + ".json");
    ASSERT_TRUE(text) << "level " << n;
    const std::string form = BallSortForm(engine::ParseJsonOrDiscarded<nlohmann::json>(*text));
    ASSERT_FALSE(form.empty()) << "level " << n;
    forms.emplace_back(n, form);
  }
  levelrepeats::ExpectNone(forms);
}

}  // namespace
}  // namespace Quorvale::SortBall
