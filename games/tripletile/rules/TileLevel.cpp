/*
 * Reads level files in two JSON formats into one Level record, judges whether it can be played,
 * and turns it into a grid of places. ParseLevel and ParseTiledMap check the form of the input and
 * leave the layer strings unexamined. Validate then checks sizes and tile counts, and ShapeOf is
 * meant to run after it has returned an empty string. Both split the strings with SplitLayer and
 * treat the same values as tiles, so their counts agree.
 */
#include "games/tripletile/rules/TileLevel.hpp"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale::Tesselot {

namespace {
using nlohmann::json;

// Returns false for a value of the wrong type or size, leaving `out` untouched and giving the
// reason if `error` is set. A number written as 5.0 is refused, since JSON parsing stores it as a
// float.
bool ReadInt(const json& j, const char* key, int& out, std::string* error) {
  auto it = j.find(key);
  if (it == j.end()) return true;  // missing fields keep their defaults, as a record reader does
  if (!it->is_number_integer()) {
    if (error) *error = std::string("field \"") + key + "\" is not a whole number";
    return false;
  }
  const auto v = engine::NumberAs<int>(*it);
  if (!v || *v < -1000000 || *v > 1000000) {
    if (error) *error = std::string("field \"") + key + "\" is out of range";
    return false;
  }
  out = *v;
  return true;
}
}  // namespace

int LevelShape::Tiles() const {
  int n = 0;
  for (const auto& layer : layers)
    for (bool b : layer) n += b;
  return n;
}

std::vector<int> SplitLayer(std::string_view text) {
  std::vector<int> out;
  std::size_t start = 0;
  // A trailing comma leads to one last round with start equal to the size, where substr is still
  // legal and yields an empty token that is dropped.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view token = text.substr(start, comma - start);
    while (!token.empty() && (token.front() == ' ' || token.front() == '\n' || token.front() == '\r'))
      token.remove_prefix(1);
    while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r'))
      token.remove_suffix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    // The whole token must be consumed, so "3x", "+3" and numbers too large for int are skipped.
    // The list gets shorter, which Validate notices as a wrong number of places.
    if (!token.empty() && ec == std::errc() && end == token.data() + token.size()) out.push_back(v);
    start = comma + 1;
  }
  return out;
}

std::optional<Level> ParseLevel(std::string_view text, std::string* error) {
  json j = engine::ParseJsonOrDiscarded<json>(text);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  Level l;
  if (!ReadInt(j, "level", l.level, error) || !ReadInt(j, "width", l.width, error) ||
      !ReadInt(j, "height", l.height, error) || !ReadInt(j, "numberOfType", l.numberOfType, error))
    return std::nullopt;
  // A missing or non-list "types" is accepted and entries that are not objects are passed over,
  // but a bad number inside an entry refuses the file.
  if (auto it = j.find("types"); it != j.end() && it->is_array())
    for (const auto& t : *it) {
      if (!t.is_object()) continue;
      Amount a;
      if (!ReadInt(t, "id", a.id, error) || !ReadInt(t, "amount", a.amount, error)) return std::nullopt;
      l.types.push_back(a);
    }
  // Unlike the number fields, this list has no default: without it there is no board to build.
  auto data = j.find("layerData");
  if (data == j.end() || !data->is_array()) {
    if (error) *error = "no \"layerData\" list";
    return std::nullopt;
  }
  for (const auto& s : *data) {
    if (!s.is_string()) {
      if (error) *error = "a layer of \"layerData\" is not a string";
      return std::nullopt;
    }
    l.layerData.push_back(s.get<std::string>());
  }
  return l;
}

// A layer without a "data" list refuses the whole map instead of being skipped. The level number
// and the types are not read and keep their defaults.
std::optional<Level> ParseTiledMap(std::string_view text, std::string* error) {
  json j = engine::ParseJsonOrDiscarded<json>(text);
  if (j.is_discarded() || !j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
    if (error) *error = "There are some error in json file that cannot cast to TiledMap model";
    return std::nullopt;
  }
  Level l;
  if (!ReadInt(j, "width", l.width, error) || !ReadInt(j, "height", l.height, error)) return std::nullopt;
  for (const auto& layer : j["layers"]) {
    if (!layer.is_object() || !layer.contains("data") || !layer["data"].is_array()) {
      if (error) *error = "There are some error in json file that cannot cast to TiledMap model";
      return std::nullopt;
    }
    std::string s;
    for (const auto& v : layer["data"]) {
      if (!v.is_number_integer()) {
        if (error) *error = "There are some error in json file that cannot cast to TiledMap model";
        return std::nullopt;
      }
      // Tile numbers are reduced to present or absent: 5, 0, 7 becomes "0,-1,0,".
      s += v.get<long long>() != 0 ? "0," : "-1,";
    }
    l.layerData.push_back(std::move(s));
  }
  return l;
}

std::string Validate(const Level& l) {
  // The sides are checked first, so the products of width and height below stay small and
  // positive.
  if (l.width < 1 || l.width > kMaxSide || l.height < 1 || l.height > kMaxSide)
    return "the board is " + std::to_string(l.width) + " x " + std::to_string(l.height) + ", outside 1 to " +
           std::to_string(kMaxSide);
  if (l.layerData.empty()) return "no layers";
  if (static_cast<int>(l.layerData.size()) > kMaxLayers)
    return std::to_string(l.layerData.size()) + " layers, more than " + std::to_string(kMaxLayers);
  int tiles = 0;
  for (std::size_t z = 0; z < l.layerData.size(); ++z) {
    std::vector<int> values = SplitLayer(l.layerData[z]);
    if (static_cast<int>(values.size()) != l.width * l.height)
      return "layer " + std::to_string(z) + " holds " + std::to_string(values.size()) + " places, not " +
             std::to_string(l.width * l.height);
    // Whatever differs from -1 is a tile, so 0, 5 and -2 count alike; ShapeOf must keep the same
    // test or the multiple of three no longer holds for the shape.
    for (int v : values) tiles += v != -1;
  }
  if (tiles == 0) return "no tiles";
  if (tiles % 3 != 0) return std::to_string(tiles) + " tiles, not a multiple of three";
  return "";
}

// Relies on sides that Validate has accepted, as a negative product would become a huge size in
// the cast. Places beyond a short string stay empty.
LevelShape ShapeOf(const Level& l) {
  LevelShape s;
  s.width = l.width;
  s.height = l.height;
  for (const auto& text : l.layerData) {
    std::vector<int> values = SplitLayer(text);
    std::vector<bool> layer(static_cast<std::size_t>(l.width * l.height), false);
    for (std::size_t i = 0; i < layer.size() && i < values.size(); ++i) layer[i] = values[i] != -1;
    s.layers.push_back(std::move(layer));
  }
  return s;
}

std::string LevelText(int level) {
  // The longest result, "LEVEL -2147483648", has 17 characters, so 32 leave room to spare.
  char buf[32];
  std::snprintf(buf, sizeof buf, "LEVEL %03d", level);
  return buf;
}

}  // namespace Quorvale::Tesselot
