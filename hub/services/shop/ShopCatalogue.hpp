#pragma once
// The items of a kind of skin on sale, as data: "shop/<KIND>.json", written by the game that owns the
// kind:
//   {"kind": "BALL_SB", "items": [{"id": "Default", "price": 0, "picture": "sortball/skins/ball_Default"}]}
// A library of its own (the engine below it, nothing of the rest of the hub), so that the catalogue
// reader can be linked and fuzzed without the hub.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hub/services/GM_Utils.hpp"

namespace Quorvale {

struct ShopEntry {
  std::string id;
  int price = 0;
  std::string picture;
  std::string name;  // shown under the picture; the id when the catalogue gives none
};

struct ShopCatalogue {
  // Each item is a tile of several objects: a catalogue holds at most this many (the shipped ones
  // hold 8 at most), and its texts at most kMaxText bytes each.
  static constexpr std::size_t kMaxItems = 120;
  static constexpr std::size_t kMaxText = 200;

  TypeItem kind = TypeItem::BALL_SB;
  std::vector<ShopEntry> items;

  // Answers none and a reason for a file that is not a catalogue of `kind`, or holds more than the
  // bounds above.
  static std::optional<ShopCatalogue> Parse(const std::string& json, TypeItem kind, std::string* error = nullptr);
  // "shop/<KIND>" read from the resources (or the reader tests put in its place).
  static std::optional<ShopCatalogue> Load(TypeItem kind);
  static const char* KindName(TypeItem kind);  // "BALL_SB" ...
  static std::function<std::optional<std::string>(const std::string& path)> reader;
};

}  // namespace Quorvale
