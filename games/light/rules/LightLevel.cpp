/*
 * Turns level text into a Level and back, and judges whether a level can be built. ReadLevel takes
 * well-formed numbers without judging them, so Validate has to pass before col, row and the slot
 * count can be relied on. WriteLevel emits the field names that ReadLevel looks up, so its output
 * reads back as the same level.
 */
#include "games/light/rules/LightLevel.hpp"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/json/JsonText.hpp"
#include "games/light/rules/LightWholeNumber.hpp"

namespace Quorvale::Brenlow::Puzzle {

namespace {
constexpr int kMaxSide = 64;
}

LevelReadResult ReadLevel(std::string_view text) {
  LevelReadResult out;
  try {
    auto tree = engine::ParseJson<nlohmann::json>(text);
    if (!tree.is_object()) {
      out.error = "the level is not an object";
      return out;
    }
    out.level.col = WholeNumber(tree.at("col"), "col");
    out.level.row = WholeNumber(tree.at("row"), "row");
    // A missing col, row or grid throws and refuses the level, while a slot may leave out fields,
    // which then read as 0.
    for (const auto& s : tree.at("grid")) {
      Level::Grid g;
      g.id = WholeNumberOr(s, "id", 0);
      g.type = WholeNumberOr(s, "type", 0);
      g.rotate = WholeNumberOr(s, "rotate", 0);
      out.level.grid.push_back(g);
    }
    out.ok = true;
  } catch (const std::exception& e) {
    out.error = e.what();
    // Drops what was read before the failure, so no half-filled grid goes out with the error.
    out.level = {};
  }
  return out;
}

std::string Validate(const Level& level, const CellCatalogue& catalogue) {
  if (level.col < 1 || level.row < 1) return "col and row must be at least 1";
  if (level.col > kMaxSide || level.row > kMaxSide) return "col and row must be at most 64";
  // Both sides are known to be positive here, so the casts cannot wrap.
  const auto slots = static_cast<std::size_t>(level.col) * static_cast<std::size_t>(level.row);
  if (level.grid.size() != slots)
    return "the grid holds " + std::to_string(level.grid.size()) + " slots, not col x row = " + std::to_string(slots);
  for (std::size_t i = 0; i < level.grid.size(); ++i) {
    int t = level.grid[i].type;
    if (t != 0 && !catalogue.Find(t))
      return "slot " + std::to_string(i) + " has type " + std::to_string(t) + ", which the catalogue does not hold";
  }
  return {};
}

std::string WriteLevel(const Level& level) {
  std::string s =
      "{\"col\": " + std::to_string(level.col) + ", \"row\": " + std::to_string(level.row) + ", \"grid\": [\n";
  for (std::size_t i = 0; i < level.grid.size(); ++i) {
    const auto& g = level.grid[i];
    s += "  {\"id\": " + std::to_string(g.id) + ", \"type\": " + std::to_string(g.type) +
         ", \"rotate\": " + std::to_string(g.rotate) + "}";
    s += i + 1 < level.grid.size() ? ",\n" : "\n";
  }
  return s + "]}\n";
}

// With row = 3, slot 4 gives x = 4 / 3 = 1 and y = 3 - 1 - 1 = 1. row is the divisor, so it must
// not be 0.
std::pair<int, int> SlotPosition(int index, int row) { return {index / row, row - 1 - index % row}; }

std::string LevelResourcePath(int level) { return "Light/lv" + std::to_string(level); }

}  // namespace Quorvale::Brenlow::Puzzle
