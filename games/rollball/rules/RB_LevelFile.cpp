/*
 * Turns level JSON into records and back, and judges whether a record can be built. Parse and
 * ParseSolution first settle the JSON's shape and whole numbers, then convert, and hand back a
 * reason instead of throwing when conversion fails. A record that parses may still describe an
 * impossible board, so Validate has to pass before one is built from it. Write produces text with
 * the keys that both readers look up.
 */
#include "games/rollball/rules/RB_LevelFile.hpp"

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/JsonInt.hpp"
#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale::RollBall {

namespace {
// Why the first key of `o` that is not a whole int32 is refused, or empty.
std::string NotAnInt(const nlohmann::json& o, std::initializer_list<const char*> keys) {
  // A null key means that each of the listed fields passed, and the empty string carries that on
  // to the callers.
  const char* k = engine::FirstNonInt32(o, keys);
  return k ? std::string("\"") + k + "\" is not a whole number within range" : std::string();
}

// The first bad field of the first bad entry is reported. A value that is not an array passes
// here, because its shape is left to the conversion that follows.
std::string NotAnIntInList(const nlohmann::json& list, std::initializer_list<const char*> keys) {
  if (!list.is_array()) return {};
  for (const auto& o : list)
    if (std::string bad = NotAnInt(o, keys); !bad.empty()) return bad;
  return {};
}
}  // namespace

HUB_JSON_RECORD(Grid, id, type, x, y, locked, start, finish, diretion)
HUB_JSON_RECORD(Level, col, row, grid)
HUB_JSON_RECORD(SolutionStep, x, y, move)

std::string RB_LevelFile::ResourcePath(int32_t level) {
  // The number is not padded: 7 gives "rollball/lv7", 200 gives "rollball/lv200" and 201 gives
  // "rollball/lvl201".
  return (level <= kLastShortName ? "rollball/lv" : "rollball/lvl") + std::to_string(level);
}

std::optional<Level> RB_LevelFile::Parse(std::string_view text, std::string* error) {
  nlohmann::json tree = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (tree.is_discarded()) {
    if (error) *error = "broken JSON";
    return std::nullopt;
  }
  if (!tree.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  // This has to come before the conversion, since nlohmann's get would quietly cut 2.5 down to 2
  // and narrow a number too large for int32.
  std::string bad = NotAnInt(tree, {"col", "row"});
  // The contains test comes first because operator[] on a non-const object inserts a null under a
  // missing key.
  if (bad.empty() && tree.contains("grid")) bad = NotAnIntInList(tree["grid"], {"id", "type", "x", "y", "diretion"});
  if (!bad.empty()) {
    if (error) *error = bad;
    return std::nullopt;
  }
  // The conversion throws on a field of the wrong type; the caller gets the message as the reason.
  try {
    return tree.get<Level>();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<std::vector<SolutionStep>> RB_LevelFile::ParseSolution(std::string_view text, std::string* error) {
  nlohmann::json tree = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (tree.is_discarded() || !tree.is_object() || !tree.contains("solution")) {
    if (error) *error = "no solution";
    return std::nullopt;
  }
  // Only the cell numbers are checked. The word in move goes through as it is, and an unknown one
  // is turned down later, when the step is applied to a board.
  if (std::string bad = NotAnIntInList(tree["solution"], {"x", "y"}); !bad.empty()) {
    if (error) *error = bad;
    return std::nullopt;
  }
  try {
    return tree["solution"].get<std::vector<SolutionStep>>();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// Stops at the first problem, so a level with several faults names one of them at a time.
std::string RB_LevelFile::Validate(const Level& level, const RB_TileCatalogue& catalogue) {
  if (level.col < 1 || level.row < 1 || level.col > kMaxSide || level.row > kMaxSide)
    return "board size " + std::to_string(level.col) + " x " + std::to_string(level.row) + " is out of range";
  int starts = 0, finishes = 0;
  // Cells taken by earlier entries. With two tiles on (2, 3), the second insert fails and the
  // later entry is the one reported.
  std::set<std::pair<int32_t, int32_t>> cells;
  for (size_t i = 0; i < level.grid.size(); ++i) {
    const Grid& g = level.grid[i];
    const std::string entry = "entry " + std::to_string(i) + " ";
    if (g.x < 0 || g.x >= level.col || g.y < 0 || g.y >= level.row)
      return entry + "(" + std::to_string(g.x) + ", " + std::to_string(g.y) + ") is outside the board";
    if (!cells.insert({g.x, g.y}).second)
      return entry + "shares cell (" + std::to_string(g.x) + ", " + std::to_string(g.y) + ")";
    if (g.start && g.finish) return entry + "is both start and finish";
    // An end tile's type selects a start or finish template, while other types index the
    // catalogue. A finish of type 10 is therefore accepted even if the catalogue has no kind 10.
    if (g.start || g.finish) {
      if (RB_TileCatalogue::EndTemplateIndex(g.type) < 0)
        return entry + "has type " + std::to_string(g.type) + ", which no start or finish template takes";
    } else if (!catalogue.Kind(g.type)) {
      return entry + "has unknown type " + std::to_string(g.type);
    }
    // Counted over the whole grid and compared afterwards, so that none and too many are both
    // reported with their number.
    starts += g.start ? 1 : 0;
    finishes += g.finish ? 1 : 0;
  }
  if (starts != 1) return "needs one start, has " + std::to_string(starts);
  if (finishes != 1) return "needs one finish, has " + std::to_string(finishes);
  return {};
}

// The outer layout is put together by hand to keep one entry per line; ordered_json keeps the keys
// in the order they are set below.
std::string RB_LevelFile::Write(const Level& level, const std::vector<SolutionStep>& solution) {
  auto line = [](const nlohmann::ordered_json& j) { return engine::DumpJson(j); };
  std::string out = "{\n  \"col\": " + std::to_string(level.col) + ",\n  \"row\": " + std::to_string(level.row) +
                    ",\n  \"grid\": [\n";
  for (size_t i = 0; i < level.grid.size(); ++i) {
    const Grid& g = level.grid[i];
    nlohmann::ordered_json j;
    j["id"] = g.id;
    j["type"] = g.type;
    j["x"] = g.x;
    j["y"] = g.y;
    // Flags that are false and a diretion of -1 equal the defaults in Grid, so they are left out
    // to keep the lines short.
    if (g.locked) j["locked"] = true;
    if (g.start) j["start"] = true;
    if (g.finish) j["finish"] = true;
    if (g.diretion != -1) j["diretion"] = g.diretion;
    // JSON allows no comma after the last entry, hence the look ahead at i + 1.
    out += "    " + line(j) + (i + 1 < level.grid.size() ? ",\n" : "\n");
  }
  out += "  ],\n  \"solution\": [\n";
  for (size_t i = 0; i < solution.size(); ++i) {
    nlohmann::ordered_json j;
    j["x"] = solution[i].x;
    j["y"] = solution[i].y;
    j["move"] = solution[i].move;
    out += "    " + line(j) + (i + 1 < solution.size() ? ",\n" : "\n");
  }
  out += "  ]\n}\n";
  return out;
}

}  // namespace Quorvale::RollBall
