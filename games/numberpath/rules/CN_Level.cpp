/*
 * Turns level text into a CN_Level and back, and judges whether a record is playable. Read checks
 * only the form of the JSON and the field types, Validate checks the content, and Parse runs both,
 * so callers that want a usable level need just one call. Errors travel as strings, with empty
 * meaning success, and the first one found is the one reported.
 */
#include "games/numberpath/rules/CN_Level.hpp"

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale::ChainsNumber {

namespace {

// Writes out only on success, so a refused field leaves the default in place. The where prefix
// names the cell, as in "cell 3: field 'num' is missing".
std::string IntField(const nlohmann::json& o, const char* name, const std::string& where, int& out) {
  auto it = o.find(name);
  if (it == o.end()) return where + "field '" + name + "' is missing";
  if (!it->is_number_integer()) return where + "field '" + name + "' is not an integer";
  const auto v = engine::NumberAs<int>(*it);
  if (!v || *v < -1000000 || *v > 1000000) return where + "field '" + name + "' is out of range";
  out = *v;
  return {};
}

}  // namespace

// Level 396 therefore lives in file lvl400.
std::string CN_LevelFile::ResourcePath(int level) { return std::string(kPrefix) + std::to_string(level + kFileOffset); }

CN_LevelRead CN_LevelFile::Read(std::string_view text) {
  CN_LevelRead result;
  try {
    const nlohmann::json tree = engine::ParseJson<nlohmann::json>(text);
    if (!tree.is_object()) {
      result.error = "a level file holds one JSON object";
      return result;
    }
    CN_Level level;
    // From here each step runs only while error is still empty, which keeps the first reason from
    // being overwritten.
    result.error = IntField(tree, "col", "", level.col);
    if (result.error.empty()) result.error = IntField(tree, "row", "", level.row);
    auto grid = tree.find("grid");
    if (result.error.empty() && (grid == tree.end() || !grid->is_array()))
      result.error = "field 'grid' is not an array";
    // The error test has to stand before grid->size(): when 'grid' is missing, the iterator is the
    // end and must not be followed.
    for (size_t i = 0; result.error.empty() && i < grid->size(); ++i) {
      const nlohmann::json& cell = (*grid)[i];
      const std::string where = "cell " + std::to_string(i) + ": ";
      if (!cell.is_object()) {
        result.error = where + "not an object";
        break;
      }
      CN_Level::Grid g;
      result.error = IntField(cell, "num", where, g.num);
      if (result.error.empty()) result.error = IntField(cell, "x", where, g.x);
      if (result.error.empty()) result.error = IntField(cell, "y", where, g.y);
      auto id = cell.find("id");
      // The id is optional: absent or not an integer, it stays 0. Only an integer that does not
      // fit an int is refused.
      if (result.error.empty() && id != cell.end() && id->is_number_integer()) {
        if (auto n = engine::NumberAs<int>(*id))
          g.id = *n;
        else
          result.error = where + "field 'id' is out of range";
      }
      auto show = cell.find("show");
      // Also optional, with false as the default, but unlike id a value of the wrong type is
      // refused.
      if (result.error.empty() && show != cell.end()) {
        if (!show->is_boolean())
          result.error = where + "field 'show' is not a boolean";
        else
          g.show = show->get<bool>();
      }
      level.grid.push_back(g);
    }
    if (!result.error.empty()) return result;
    // The record is handed over only after every cell has passed, so a failed Read returns an
    // empty level, not half of one.
    result.level = std::move(level);
    result.ok = true;
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

// Cells the grid does not list are accepted here; CN_Generator::CheckContent is stricter and wants
// the full board.
std::string CN_LevelFile::Validate(const CN_Level& level) {
  if (level.col < 1 || level.row < 1 || level.col > kMaxSide || level.row > kMaxSide)
    return "the board is " + std::to_string(level.col) + " x " + std::to_string(level.row) + ", not between 1 and " +
           std::to_string(kMaxSide) + " a side";
  std::set<std::pair<int, int>> seen;
  std::vector<int> count(kMaxNumber + 2, 0);
  int largest = 0;
  for (size_t i = 0; i < level.grid.size(); ++i) {
    const CN_Level::Grid& g = level.grid[i];
    const std::string where =
        "cell " + std::to_string(i) + " (" + std::to_string(g.x) + ", " + std::to_string(g.y) + ")";
    if (g.x < 0 || g.y < 0 || g.x >= level.col || g.y >= level.row) return where + " lies outside the board";
    if (!seen.insert({g.x, g.y}).second) return where + " is listed twice";
    if (g.num < 0) return where + " has the negative number " + std::to_string(g.num);
    // Together with the negative test this must precede ++count[g.num], which indexes a table of
    // kMaxNumber + 2 entries.
    if (g.num > kMaxNumber)
      return where + " has the number " + std::to_string(g.num) + ", above " + std::to_string(kMaxNumber);
    // Walls carry 0 and may repeat, so only positive numbers are counted.
    if (g.num > 0 && ++count[g.num] > 1) return "the number " + std::to_string(g.num) + " is given twice";
    if (g.num > largest) largest = g.num;
  }
  if (largest == 0) return "the level has no open cell";
  // Numbers 1, 2 and 4 give a largest of 4 and stop at n = 3. Once this loop passes, number 1 is
  // known to exist, so the last check only has to look at its show flag.
  for (int n = 1; n <= largest; ++n)
    if (count[n] == 0)
      return "the number " + std::to_string(n) + " is missing (the largest is " + std::to_string(largest) + ")";
  for (const CN_Level::Grid& g : level.grid)
    if (g.num == 1 && !g.show) return "the start cell 1 is not shown";
  return {};
}

CN_LevelRead CN_LevelFile::Parse(std::string_view text) {
  CN_LevelRead r = Read(text);
  if (!r.ok) return r;
  r.error = Validate(r.level);
  // When Validate refuses, ok is false but r.level still holds the record that was read.
  r.ok = r.error.empty();
  return r;
}

std::string CN_LevelFile::Write(const CN_Level& level) {
  std::ostringstream out;
  out << "{\"col\": " << level.col << ", \"row\": " << level.row << ", \"grid\": [\n";
  for (size_t i = 0; i < level.grid.size(); ++i) {
    const CN_Level::Grid& g = level.grid[i];
    // The comma is left off after the last cell, as JSON allows no trailing one. The id is written
    // even when it was absent from the source text, so a rewritten file can gain "id": 0.
    out << "  {\"id\": " << g.id << ", \"num\": " << g.num << ", \"x\": " << g.x << ", \"y\": " << g.y
        << ", \"show\": " << (g.show ? "true" : "false") << "}" << (i + 1 < level.grid.size() ? ",\n" : "\n");
  }
  out << "]}\n";
  return out.str();
}

}  // namespace Quorvale::ChainsNumber
