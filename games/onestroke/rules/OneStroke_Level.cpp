/*
 * Turns the JSON text of a level into a record, checks that record, writes it back as text and
 * reduces it to a form for finding repeats. ReadLevel looks only at the kinds of the values and at
 * whether numbers fit their fields; Validate then applies the limits and checks that lines end at
 * known balls, so a record fresh from reading still needs it. Problems met while reading are
 * thrown and end up as the result's error text. One colour table serves both reading and writing.
 */
#include "games/onestroke/rules/OneStroke_Level.hpp"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"
#include "tools/common/LevelRepeats.hpp"

namespace Quorvale::OneStroke {
using nlohmann::json;
using nlohmann::ordered_json;

namespace {
// A missing key keeps the default, as the files' own reader does; a key of the wrong kind is an error.
template <class T>
void Field(const json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (engine::JsonNumberType<T>) {
    // nlohmann converts a fraction, or a number past the field's range, unsoundly: refuse it.
    if (it->is_number()) {
      // For a whole-number field even 2.0 is refused, because it is not stored as an integer;
      // NumberAs then settles whether the number fits T.
      const auto n = std::is_integral_v<T> && !it->is_number_integer() ? std::nullopt : engine::NumberAs<T>(*it);
      if (!n)
        throw std::runtime_error(std::string("\"") + key + "\" is not a " +
                                 (std::is_integral_v<T> ? "whole number" : "number") + " within range");
      out = *n;
      return;
    }
  }
  // Text given where a number belongs falls through to here as well, and get throws for it.
  out = it->get<T>();
}

// Without this test a top-level array would read as an empty level, since find on anything but an
// object just returns end().
const json& Object(const json& j, const char* what) {
  if (!j.is_object()) throw std::runtime_error(std::string(what) + " is not an object");
  return j;
}

// Missing and null both give an empty list. The elements are copied, so the result does not depend
// on j staying alive.
std::vector<json> List(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return {};
  if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
  return it->get<std::vector<json>>();
}

struct ColorField {
  const char* key;
  std::string ColorGame::*member;
};
// ReadLevel takes its keys from these rows and WriteLevel emits the colours in their order, so a
// new colour needs a member in ColorGame and one row here.
constexpr ColorField kColorFields[] = {
    {"nav_bar_text", &ColorGame::nav_bar_text},
    {"line_tmp", &ColorGame::line_tmp},
    {"hint_circle", &ColorGame::hint_circle},
    {"line_act", &ColorGame::line_act},
    {"btn_circle", &ColorGame::btn_circle},
    {"back", &ColorGame::back},
    {"vertex", &ColorGame::vertex},
    {"hint_color", &ColorGame::hint_color},
    {"nav_bar", &ColorGame::nav_bar},
    {"line_def", &ColorGame::line_def},
    {"hint_text", &ColorGame::hint_text},
};
}  // namespace

// Each character moves the value up one decimal place and adds its own worth: "1A" gives 1 * 10 +
// 0 = 10 and "B5" gives 1 * 10 + 5 = 15. A letter can be worth more than nine, so "1Z" gives 35.
int32_t ConvertStringToNumber(std::string_view a) {
  // Long ids would overflow; anything this far out is refused by Validate all the same.
  constexpr int64_t kFar = int64_t{1} << 40;
  int64_t value = 0;
  for (char c : a) {
    const int d = (c >= 'A' && c <= 'Z') ? c - 'A' : c - '0';
    value = value * 10 + d;
    // Testing after each character keeps the next multiplication by ten far inside int64_t.
    if (value > kFar || value < -kFar) return value > 0 ? INT32_MAX : INT32_MIN;
  }
  return static_cast<int32_t>(value);
}

LevelReadResult ReadLevel(std::string_view text) {
  LevelReadResult result;
  try {
    const json root = engine::ParseJson<json>(text);
    Object(root, "the level");
    OneStroke_Level level;
    for (const json& e : List(root, "edges")) {
      Object(e, "an edge");
      Edge edge;
      Field(e, "start", edge.start);
      Field(e, "end", edge.end);
      Field(e, "repeat", edge.repeat);
      Field(e, "locked", edge.locked);
      Field(e, "id", edge.id);
      level.edges.push_back(std::move(edge));
    }
    for (const json& v : List(root, "vertices")) {
      Object(v, "a vertex");
      Vertice vertex;
      Field(v, "id", vertex.id);
      Field(v, "x", vertex.x);
      Field(v, "y", vertex.y);
      level.vertices.push_back(std::move(vertex));
    }
    if (auto it = root.find("color"); it != root.end() && !it->is_null()) {
      Object(*it, "\"color\"");
      for (const ColorField& f : kColorFields) Field(*it, f.key, level.color.*f.member);
    }
    if (auto it = root.find("graph"); it != root.end() && !it->is_null()) {
      Object(*it, "\"graph\"");
      Field(*it, "width", level.graph.width);
      Field(*it, "height", level.graph.height);
    }
    // Set only once everything has been read, so an exception on the way leaves level empty rather
    // than half filled.
    result.level = std::move(level);
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

namespace {
// Both limits count as inside; NaN and the infinities fail.
bool InRange(float f) { return std::isfinite(f) && std::fabs(f) <= kMaxCoordinate; }
std::string Number(float f) {
  std::ostringstream out;
  // Streaming leaves out trailing zeros: 0.5 prints as 0.5, where std::to_string would give
  // 0.500000.
  out << f;
  return out.str();
}
}  // namespace

// Stops at the first problem. The list sizes come first, which bounds the loops below, and
// vertices come before edges because the edge checks need the full set of ids.
std::string Validate(const OneStroke_Level& level) {
  if (level.vertices.size() > static_cast<size_t>(kMaxVertices))
    return std::to_string(level.vertices.size()) + " vertices, more than the " + std::to_string(kMaxVertices) +
           " a level may hold";
  if (level.edges.size() > static_cast<size_t>(kMaxEdges))
    return std::to_string(level.edges.size()) + " edges, more than the " + std::to_string(kMaxEdges) +
           " a level may hold";
  for (const auto& [what, f] : {std::pair{"width", level.graph.width}, std::pair{"height", level.graph.height}})
    if (!InRange(f) || f < 0)
      return std::string("graph ") + what + " " + Number(f) + " is not a size from 0 to " + Number(kMaxCoordinate);
  // Lines are matched to balls by the text of the id, not by the index it converts to.
  std::set<std::string> ids;
  for (const Vertice& v : level.vertices) {
    const int32_t index = ConvertStringToNumber(v.id);
    // "29" passes, while "3A" gives 3 * 10 + 0 = 30 and is refused.
    if (index < 0 || index >= kTableSize)
      return "vertex \"" + v.id + "\" has index " + std::to_string(index) + ", outside 0-29";
    if (!InRange(v.x) || !InRange(v.y))
      return "vertex \"" + v.id + "\" lies at (" + Number(v.x) + ", " + Number(v.y) + "), not within " +
             Number(kMaxCoordinate) + " of the origin";
    ids.insert(v.id);
  }
  for (const Edge& e : level.edges) {
    const std::string name = "edge " + std::to_string(e.id) + " (" + e.start + "-" + e.end + ")";
    if (!ids.contains(e.start)) return name + ": start \"" + e.start + "\" names no vertex";
    if (!ids.contains(e.end)) return name + ": end \"" + e.end + "\" names no vertex";
    if (e.repeat < 0) return name + ": negative repeat " + std::to_string(e.repeat);
    // A line of no passes is never drawn and stands in no win's way; one of millions cannot be finished.
    if (e.repeat > kMaxRepeat)
      return name + ": repeat " + std::to_string(e.repeat) + " is outside 0-" + std::to_string(kMaxRepeat);
  }
  return {};
}

// ordered_json keeps keys in the order of insertion, so the order of these statements is the order
// in the file. Positions and sizes are rounded, so reading the text back need not give exactly the
// same record.
std::string WriteLevel(const OneStroke_Level& level) {
  ordered_json root;
  ordered_json edges = ordered_json::array();
  for (const Edge& e : level.edges)
    edges.push_back({{"start", e.start}, {"end", e.end}, {"repeat", e.repeat}, {"locked", e.locked}, {"id", e.id}});
  root["edges"] = std::move(edges);
  ordered_json color = ordered_json::object();
  for (const ColorField& f : kColorFields) color[f.key] = level.color.*f.member;
  root["color"] = std::move(color);
  ordered_json vertices = ordered_json::array();
  // Tenths of a design unit are plenty, and keep the files short.
  // A number too large for whole tenths (a level the checks refuse) is written as it is, not wrapped
  // round by the conversion.
  auto tenths = [](float f) {
    // Working in double keeps the written number short: 12.34f goes to 123.4, then 123, then 12.3,
    // whereas the nearest float to 12.3 would show a tail of digits once widened. Halves round
    // away from zero, so 0.25 is written as 0.3.
    const double d = static_cast<double>(f);
    return std::fabs(d) < 1e15 ? std::round(d * 10) / 10 : d;
  };
  for (const Vertice& v : level.vertices) vertices.push_back({{"id", v.id}, {"x", tenths(v.x)}, {"y", tenths(v.y)}});
  root["vertices"] = std::move(vertices);
  root["graph"] = {{"width", tenths(level.graph.width)}, {"height", tenths(level.graph.height)}};
  return engine::DumpJson(root) + "\n";
}

// Balls become their places in the list, all of kind 0, so ids, coordinates, colours and line ids
// never reach the comparison.
std::string CanonicalForm(const OneStroke_Level& level) {
  levelrepeats::Graph graph;
  graph.vertexKind.assign(level.vertices.size(), 0);
  auto index = [&](const std::string& id) {
    for (size_t i = 0; i < level.vertices.size(); ++i)
      if (level.vertices[i].id == id) return static_cast<int>(i);
    return -1;
  };
  for (const Edge& e : level.edges) {
    const int a = index(e.start), b = index(e.end);
    // A line whose end names no vertex is left out, so a record that Validate refuses can still be
    // passed in.
    if (a < 0 || b < 0) continue;
    graph.edges.push_back({a, b, e.repeat, e.locked});
  }
  return levelrepeats::Canonical(graph);
}

}  // namespace Quorvale::OneStroke
