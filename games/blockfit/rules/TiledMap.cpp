/*
 * Reads and writes the tutorial's map and its record, and turns a map into the board squares it
 * fills. ParseTiledMap checks field types on the raw JSON, converts it to the structs, then makes
 * sure the first layer is long enough; TutorialCells later reads that layer only. ParseTutorial
 * and WriteTutorial pass their shapes through the catalogue's own reader and writer, so both kinds
 * of file share one shape format and one set of checks.
 */
#include "games/blockfit/rules/TiledMap.hpp"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale::BlockFit {

HUB_JSON_RECORD(TiledSet, firstgid, source)
HUB_JSON_RECORD(Layers, data, height, id, name, opacity, visible, width, x, y)
HUB_JSON_RECORD(TiledMap, compressionlevel, height, infinite, layers, nextlayerid, nextobjectid, orientation,
                tiledversion, tileheight, tilewidth, tilesets, type, version, width)

namespace {

// nlohmann converts between numbers and booleans quietly; the map's fields must have their own type.
std::string CheckTypes(const nlohmann::json& j) {
  // Answers the error text, or an empty string when the field is right or absent. Absence has to
  // pass, because absent fields keep their defaults.
  auto expect = [&](const nlohmann::json& o, const char* key, auto isType, const char* what) -> std::string {
    if (o.contains(key) && !isType(o[key])) return std::string("field \"") + key + "\" is not " + what;
    return "";
  };
  // A number written with a fraction part is not an integer to nlohmann, so an opacity of 0.5, or
  // even 1.0, is refused.
  auto isInt = [](const nlohmann::json& v) { return v.is_number_integer(); };
  auto isBool = [](const nlohmann::json& v) { return v.is_boolean(); };
  auto isText = [](const nlohmann::json& v) { return v.is_string(); };
  auto isArray = [](const nlohmann::json& v) { return v.is_array(); };
  for (const char* k :
       {"compressionlevel", "height", "nextlayerid", "nextobjectid", "tileheight", "tilewidth", "width"})
    if (auto e = expect(j, k, isInt, "an integer"); !e.empty()) return e;
  for (const char* k : {"orientation", "tiledversion", "type", "version"})
    if (auto e = expect(j, k, isText, "a text"); !e.empty()) return e;
  if (auto e = expect(j, "infinite", isBool, "a boolean"); !e.empty()) return e;
  for (const char* k : {"layers", "tilesets"})
    if (auto e = expect(j, k, isArray, "a list"); !e.empty()) return e;
  if (j.contains("tilesets"))
    for (const auto& t : j["tilesets"]) {
      // An element must be known to be an object before its fields are looked up by key. The "tile
      // set: " and "layer: " prefixes tell apart fields that share a name with the map's own, such
      // as height and width.
      if (!t.is_object()) return "a tile set is not an object";
      if (auto e = expect(t, "firstgid", isInt, "an integer"); !e.empty()) return "tile set: " + e;
      if (auto e = expect(t, "source", isText, "a text"); !e.empty()) return "tile set: " + e;
    }
  if (j.contains("layers"))
    for (const auto& l : j["layers"]) {
      if (!l.is_object()) return "a layer is not an object";
      for (const char* k : {"height", "id", "opacity", "width", "x", "y"})
        if (auto e = expect(l, k, isInt, "an integer"); !e.empty()) return "layer: " + e;
      if (auto e = expect(l, "name", isText, "a text"); !e.empty()) return "layer: " + e;
      if (auto e = expect(l, "visible", isBool, "a boolean"); !e.empty()) return "layer: " + e;
      if (auto e = expect(l, "data", isArray, "a list"); !e.empty()) return "layer: " + e;
      if (l.contains("data"))
        for (const auto& v : l["data"])
          if (!v.is_number_integer()) return "layer: a data value is not an integer";
    }
  return "";
}

}  // namespace

TiledMapResult ParseTiledMap(std::string_view text, int cells) {
  nlohmann::json j = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (j.is_discarded()) return {false, {}, "not valid JSON"};
  if (!j.is_object()) return {false, {}, "not a map object"};
  // This has to come before the conversion, which could quietly turn a value of the wrong type
  // into a number.
  if (std::string e = CheckTypes(j); !e.empty()) return {false, {}, e};
  TiledMapResult out;
  try {
    out.map = j.get<TiledMap>();
  } catch (const std::exception& e) {
    return {false, {}, e.what()};
  }
  if (out.map.layers.empty()) return {false, {}, "no layer"};
  // Only the first layer is measured, as it is the one that supplies the tutorial's squares. Extra
  // values are accepted.
  int n = static_cast<int>(out.map.layers[0].data.size());
  if (n < cells)
    return {
        false, {}, "the first layer has " + std::to_string(n) + " values, " + std::to_string(cells) + " are needed"};
  out.ok = true;
  return out;
}

std::string WriteTiledMap(const TiledMap& map) {
  // ordered_json keeps keys in the order they are added, so the order of these statements is the
  // order in the written file.
  nlohmann::ordered_json j;
  j["compressionlevel"] = map.compressionlevel;
  j["height"] = map.height;
  j["infinite"] = map.infinite;
  j["layers"] = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < map.layers.size(); ++i) {
    const Layers& l = map.layers[i];
    // A text mark such as @DATA0@ stands in for the numbers, because the indented dump would not
    // lay them out one map row per line. The loop at the end swaps the real list in.
    j["layers"].push_back({{"data", "@DATA" + std::to_string(i) + "@"},
                           {"height", l.height},
                           {"id", l.id},
                           {"name", l.name},
                           {"opacity", l.opacity},
                           {"type", "tilelayer"},
                           {"visible", l.visible},
                           {"width", l.width},
                           {"x", l.x},
                           {"y", l.y}});
  }
  j["nextlayerid"] = map.nextlayerid;
  j["nextobjectid"] = map.nextobjectid;
  j["orientation"] = map.orientation;
  // Neither this nor a layer's "type" has a field in the structs, so both are written as constants
  // whatever the map that was read said.
  j["renderorder"] = "right-down";
  j["tiledversion"] = map.tiledversion;
  j["tileheight"] = map.tileheight;
  j["tilesets"] = nlohmann::ordered_json::array();
  for (const TiledSet& t : map.tilesets) j["tilesets"].push_back({{"firstgid", t.firstgid}, {"source", t.source}});
  j["tilewidth"] = map.tilewidth;
  j["type"] = map.type;
  j["version"] = map.version;
  j["width"] = map.width;
  // The data as the map editor writes it: one line per map row.
  std::string text = engine::DumpJson(j, 1) + "\n";
  for (std::size_t i = 0; i < map.layers.size(); ++i) {
    const Layers& l = map.layers[i];
    // The fallback of 10 also keeps the remainder below from dividing by zero when a layer has no
    // width.
    std::size_t row = static_cast<std::size_t>(l.width > 0 ? l.width : 10);
    std::string data = "[";
    for (std::size_t k = 0; k < l.data.size(); ++k) {
      if (k > 0) data += ",";
      // A new line starts at each multiple of the row length: with width 3 and five values, before
      // values 0 and 3.
      data += (k % row == 0 ? "\n    " : " ") + std::to_string(l.data[k]);
    }
    data += "\n   ]";
    // The mark includes its quotation marks, so the text value becomes a bare list. The closing @
    // keeps layer 1 from matching the mark of layer 10.
    std::string mark = "\"@DATA" + std::to_string(i) + "@\"";
    if (std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), data);
  }
  return text;
}

std::vector<std::pair<int, int>> TutorialCells(const TiledMap& map, int w, int h) {
  std::vector<std::pair<int, int>> out;
  if (map.layers.empty()) return out;
  const std::vector<int>& data = map.layers[0].data;
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      // The index steps by the board's width, not the map's. On a board 8 wide, square (2, 1)
      // reads data[10]; with a map 10 wide, data[8] and data[9] from its first row land on (0, 1)
      // and (1, 1).
      std::size_t k = static_cast<std::size_t>(i * w + j);
      // Squares past the end of the data count as empty, as do ids of 0 or below.
      if (k < data.size() && data[k] > 0) out.emplace_back(j, i);
    }
  return out;
}

TutorialResult ParseTutorial(std::string_view text) {
  nlohmann::json j = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (j.is_discarded()) return {false, {}, "not valid JSON"};
  if (!j.is_object()) return {false, {}, "not an object"};
  TutorialResult out;
  if (j.contains("tutorialText")) {
    if (!j["tutorialText"].is_string()) return {false, {}, "tutorialText is not a text"};
    out.tutorial.tutorialText = j["tutorialText"].get<std::string>();
  }
  if (j.contains("indexChoose")) {
    auto index = j["indexChoose"].is_number_integer() ? engine::NumberAs<int>(j["indexChoose"]) : std::nullopt;
    if (!index) return {false, {}, "indexChoose is not an integer within range"};
    out.tutorial.indexChoose = *index;
  }
  // The shapes read as the catalogue's do.
  nlohmann::json datas = {{"datas", j.value("data", nlohmann::json::array())}};
  // The list goes back to text because ParseStoredShape takes text. An absent "data" arrives as an
  // empty list and is refused as "data: no shapes", whereas tutorialText and indexChoose may be
  // left out.
  StoredShapeResult shapes = ParseStoredShape(engine::DumpJson(datas));
  if (!shapes.ok) return {false, {}, "data: " + shapes.error};
  out.tutorial.data = std::move(shapes.stored.datas);
  out.ok = true;
  return out;
}

std::string WriteTutorial(const Tutorial& t) {
  nlohmann::ordered_json j;
  j["tutorialText"] = t.tutorialText;
  // The catalogue writer returns a whole {"datas": [...]} text, so it is parsed again to lift the
  // list out under the name "data". nlohmann::json sorts its keys, so H comes before W in each
  // shape here, unlike in the catalogue file.
  nlohmann::json datas = engine::ParseJson<nlohmann::json>(WriteStoredShape({t.data}));
  j["data"] = datas["datas"];
  j["indexChoose"] = t.indexChoose;
  return engine::DumpJson(j, 1) + "\n";
}

}  // namespace Quorvale::BlockFit
