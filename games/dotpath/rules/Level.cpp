/*
 * Converts levels between JSON text and records and judges whether a record can be played.
 * ReadLevel parses, checks the number fields, converts, and then runs ValidateLevel, so ok means
 * that all of these steps passed. WriteLevel makes the text, and CanonicalForm reduces a board to
 * a key for comparison. Only Numbered touches shared state, the static counter.
 */
#include "games/dotpath/rules/Level.hpp"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/JsonInt.hpp"
#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"
#include "tools/common/LevelRepeats.hpp"

namespace Trazel {

// The plain readers and writers, here rather than in the header: only this file converts records.
HUB_JSON_RECORD(Grid, id, num, x, y)
HUB_JSON_RECORD(Level, levelID, col, row, grid)

namespace {
// Names the first key of `o` that is not a whole int32, or empty.
std::string NotAnInt(const nlohmann::json& o, std::initializer_list<const char*> keys) {
  const char* k = engine::FirstNonInt32(o, keys);
  return k ? k : std::string();
}

// Looks at the level's own fields first, then at the cells, whose keys are reported with a prefix,
// as in "grid num". A grid that is absent or not an array passes here and is left to the later
// steps.
std::string NotAnIntField(const nlohmann::json& tree) {
  if (std::string k = NotAnInt(tree, {"levelID", "col", "row"}); !k.empty()) return k;
  if (auto grid = tree.find("grid"); grid != tree.end() && grid->is_array())
    for (const auto& g : *grid)
      if (std::string k = NotAnInt(g, {"id", "num", "x", "y"}); !k.empty()) return "grid " + k;
  return {};
}
}  // namespace

// With the counter at its initial 0 the first record gets 0 and the next 1. The counter has no
// lock, so calls must not overlap on several threads.
Level Level::Numbered() {
  Level l;
  l.levelID = id++;
  return l;
}

void to_json(nlohmann::ordered_json& j, const Grid& g) {
  // An ordered_json keeps its keys in the order of insertion, which fixes their order in the
  // written text.
  j = nlohmann::ordered_json{{"id", g.id}, {"num", g.num}, {"x", g.x}, {"y", g.y}};
}

void to_json(nlohmann::ordered_json& j, const Level& level) {
  j = nlohmann::ordered_json::object();
  j["levelID"] = level.levelID;
  j["col"] = level.col;
  j["row"] = level.row;
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  for (const Grid& g : level.grid) {
    nlohmann::ordered_json c;
    to_json(c, g);
    cells.push_back(std::move(c));
  }
  j["grid"] = std::move(cells);
}

LevelReadResult ReadLevel(std::string_view text) {
  LevelReadResult r;
  try {
    nlohmann::json tree = engine::ParseJson<nlohmann::json>(text);
    if (!tree.is_object()) {
      r.error = "the text is not a JSON object";
      return r;
    }
    // Must come before the conversion: nlohmann's own number conversion casts silently, so 2.7
    // read as an int would become 2.
    if (std::string key = NotAnIntField(tree); !key.empty()) {
      r.error = "unreadable JSON: \"" + key + "\" is not a whole number within range";
      return r;
    }
    r.level = tree.get<Level>();
  } catch (const std::exception& e) {
    r.error = std::string("unreadable JSON: ") + e.what();
    return r;
  }
  // A level refused here still stands in r.level, so callers must test ok before using it.
  r.error = ValidateLevel(r.level);
  r.ok = r.error.empty();
  return r;
}

std::string ValidateLevel(const Level& level) {
  const int w = level.col, h = level.row;
  if (w < 1 || h < 1) return "grid size " + std::to_string(w) + " x " + std::to_string(h) + " is empty";
  // Each side is tested before the product, so w * h is computed only for sides up to 100 and
  // cannot overflow.
  if (w > kMaxDots + kMaxWalls || h > kMaxDots + kMaxWalls || w * h > kMaxDots + kMaxWalls)
    return "grid size " + std::to_string(w) + " x " + std::to_string(h) + " is larger than the pools";
  // With exactly w * h entries, none outside and none listed twice, every cell must be present, so
  // no separate search for gaps is needed.
  if (static_cast<int>(level.grid.size()) != w * h)
    return "the grid lists " + std::to_string(level.grid.size()) + " cells for " + std::to_string(w * h);
  std::set<std::pair<int, int>> seen;
  // One slot more than there are cells lets a number be its own index; slot 0 stays null because
  // walls are skipped. The pointers refer into level.grid and last only for this call.
  std::vector<const Grid*> byNum(level.grid.size() + 1, nullptr);
  int dots = 0, walls = 0;
  for (const Grid& g : level.grid) {
    const std::string at = "cell (" + std::to_string(g.x) + ", " + std::to_string(g.y) + ")";
    if (g.x < 0 || g.x >= w || g.y < 0 || g.y >= h) return at + " is outside the grid";
    if (!seen.insert({g.x, g.y}).second) return at + " is listed twice";
    if (g.num < 0) return at + " has the negative number " + std::to_string(g.num);
    if (g.num == 0) {
      ++walls;
      continue;
    }
    ++dots;
    if (g.num >= static_cast<int>(byNum.size()))
      return at + " has the number " + std::to_string(g.num) + " out of range";
    if (byNum[g.num]) return "the number " + std::to_string(g.num) + " is given twice";
    byNum[g.num] = &g;
  }
  if (dots > kMaxDots) return std::to_string(dots) + " dots, more than the " + std::to_string(kMaxDots) + " pooled";
  if (walls > kMaxWalls)
    return std::to_string(walls) + " walls, more than the " + std::to_string(kMaxWalls) + " pooled";
  if (dots == 0) return "no start dot (no numbered cell)";
  // Numbers are distinct by now, so finding 1 to dots rules out any larger one: with 1, 2 and 4
  // there are three dots, and 3 is reported missing.
  for (int k = 1; k <= dots; ++k) {
    if (!byNum[k]) return "the number " + std::to_string(k) + " is missing";
    if (k > 1) {
      const Grid& a = *byNum[k - 1];
      const Grid& b = *byNum[k];
      // The two distances must add up to 1: (2, 3) to (2, 4) passes, while the diagonal (2, 3) to
      // (3, 4) gives 2.
      if (std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1)
        return "dots " + std::to_string(k - 1) + " and " + std::to_string(k) + " are not orthogonal neighbours";
    }
  }
  return {};
}

std::string WriteLevel(const Level& level) {
  std::string out = "{\"levelID\": " + std::to_string(level.levelID) + ", \"col\": " + std::to_string(level.col) +
                    ", \"row\": " + std::to_string(level.row) + ", \"grid\": [\n";
  // JSON allows no comma after the last element, so the last cell gets only a line break.
  for (size_t i = 0; i < level.grid.size(); ++i) {
    nlohmann::ordered_json c;
    to_json(c, level.grid[i]);
    out += "  " + engine::DumpJson(c) + (i + 1 < level.grid.size() ? ",\n" : "\n");
  }
  out += "]}\n";
  return out;
}

std::string LevelResourcePath(int level) { return "Trazel/lvl" + std::to_string(level); }

std::string CanonicalForm(const Level& level) {
  const int w = level.col, h = level.row;
  if (w <= 0 || h <= 0) return {};
  std::vector<char> cells(static_cast<size_t>(w * h), ' ');  // ' ' a cell the file does not list
  for (const Grid& g : level.grid)
    if (g.x >= 0 && g.x < w && g.y >= 0 && g.y < h) cells[g.y * w + g.x] = g.num == 0 ? '#' : (g.num == 1 ? 'S' : '.');
  return levelrepeats::SmallestImage(w, h, levelrepeats::GridTurns::kAll, [&](const levelrepeats::GridTurn& t) {
    // The size in front keeps shapes apart whose cells are equal in number, such as 2x6 and 3x4.
    std::string image = std::to_string(t.w) + "x" + std::to_string(t.h) + ":";
    image.resize(image.size() + static_cast<size_t>(w * h));
    // The length of the size prefix; the cells follow it row by row, using the turned width t.w
    // and not w.
    const size_t base = image.size() - static_cast<size_t>(w * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto [tx, ty] = t.Map(x, y);
        image[base + static_cast<size_t>(ty * t.w + tx)] = cells[y * w + x];
      }
    return image;
  });
}

}  // namespace Trazel
