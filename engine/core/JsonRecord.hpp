#pragma once
// Plain records read from and written to JSON text (level files, catalogues, save files).
//
// A record is a struct whose members carry their defaults, with one line beside it naming the fields:
//
//   struct LevelData {
//     int tubes = 4;
//     float speed = 1.5f;
//     std::vector<int> balls;
//   };
//   HUB_JSON_RECORD(LevelData, tubes, speed, balls)
//
// A key absent from the text keeps the member's default; a key present must hold the member's type, a
// number one the member can hold (engine/json/JsonNumber.hpp: nlohmann's own macro would convert 1e124
// into an int with undefined results).
// Records nest: a member may be another record or a vector of them. The macro goes in the record's
// own namespace.
//
// nlohmann's objects order keys by name. Where the output must keep member order, also give the
// record a writer for ordered objects, which WriteRecord then prefers:
//
//   inline void to_json(nlohmann::ordered_json& j, const LevelData& d) {
//     j["tubes"] = d.tubes; j["speed"] = d.speed; j["balls"] = d.balls;
//   }
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Paths.hpp"
#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace engine {

template <class T>
concept HasOrderedToJson = requires(nlohmann::ordered_json& j, const T& record) {
  to_json(j, record);
};

// Never throws: malformed text, or a field of the wrong type, answers none and says why in error.
template <class T>
std::optional<T> ParseRecord(std::string_view text, std::string* error = nullptr) {
  auto fail = [error](const char* why) -> std::optional<T> {
    if (error) *error = why;
    return std::nullopt;
  };
  try {
    nlohmann::json tree = ParseJson(text);
    std::optional<T> record = tree.template get<T>();
    if (error) error->clear();
    return record;
  } catch (const std::exception& e) {
    return fail(e.what());
  } catch (...) {
    return fail("unknown error while reading a record");
  }
}

// Compact by default; indent > 0 pretty-prints. Text that is not UTF-8 is written with U+FFFD.
template <class T>
std::string WriteRecord(const T& record, int indent = -1) {
  if constexpr (HasOrderedToJson<T>) {
    nlohmann::ordered_json tree;
    to_json(tree, record);
    return DumpJson(tree, indent, InvalidUtf8::Replace);
  } else {
    nlohmann::json tree = record;
    return DumpJson(tree, indent, InvalidUtf8::Replace);
  }
}

// A record from a text resource ("sortball/lvl1" finds "sortball/lvl1.json").
template <class T>
std::optional<T> LoadRecord(std::string_view resourcePath, std::string* error = nullptr) {
  std::optional<std::string> text = Paths::ReadResourceText(resourcePath);
  if (!text) {
    if (error) *error = "no resource '" + std::string(resourcePath) + "'";
    return std::nullopt;
  }
  std::string why;
  std::optional<T> record = ParseRecord<T>(*text, &why);
  if (error) *error = record ? std::string() : "resource '" + std::string(resourcePath) + "': " + why;
  return record;
}

}  // namespace engine
