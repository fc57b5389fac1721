/*
 * Turns a kind of skin into its list of items on sale. Load builds the path from KindName, takes
 * the text from the reader or the resources and hands it to Parse, which checks the same name
 * against the text's "kind". Parse is all or nothing: one bad item refuses the whole catalogue,
 * with the reason logged by Load.
 */
#include "hub/services/shop/ShopCatalogue.hpp"

#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale {
using namespace engine;

std::function<std::optional<std::string>(const std::string& path)> ShopCatalogue::reader;

const char* ShopCatalogue::KindName(TypeItem kind) {
  switch (kind) {
    case TypeItem::BALL_SB:
      return "BALL_SB";
    case TypeItem::BG_SB:
      return "BG_SB";
    case TypeItem::PIN_PB:
      return "PIN_PB";
    case TypeItem::GUN_AIMLOFT:
      return "GUN_AIMLOFT";
    case TypeItem::MONKEY_SKIN:
      return "MONKEY_SKIN";
    case TypeItem::BALL_SD:
      return "BALL_SD";
  }
  return "";
}

std::optional<ShopCatalogue> ShopCatalogue::Parse(const std::string& json, TypeItem kind, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<ShopCatalogue> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  nlohmann::json j = engine::ParseJsonOrDiscarded<nlohmann::json>(json);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  if (!j.contains("kind") || !j["kind"].is_string() || j["kind"].get<std::string>() != KindName(kind))
    return fail(std::string("kind is not ") + KindName(kind));
  if (!j.contains("items") || !j["items"].is_array()) return fail("no items array");
  // Checked before an entry is built: 120 items pass, 121 do not.
  if (j["items"].size() > kMaxItems)
    return fail(std::to_string(j["items"].size()) + " items, more than the " + std::to_string(kMaxItems) +
                " a catalogue may hold");
  ShopCatalogue c;
  c.kind = kind;
  std::set<std::string> ids;
  for (const auto& it : j["items"]) {
    // Each accepted item is appended, so this is the item's index from 0: the third is reported as
    // "item 2".
    std::size_t n = c.items.size();
    if (!it.is_object() || !it.contains("id") || !it["id"].is_string() || it["id"].get<std::string>().empty())
      return fail("item " + std::to_string(n) + " has no id");
    // A price written as 10.0 or "10" is refused like a missing one.
    const auto price =
        it.contains("price") && it["price"].is_number_integer() ? engine::NumberAs<int>(it["price"]) : std::nullopt;
    if (!price || *price < 0 || *price > 1000000000)
      return fail("item " + std::to_string(n) + " has no price of 0 or more");
    ShopEntry e;
    e.id = it["id"].get<std::string>();
    e.price = *price;
    if (it.contains("picture") && it["picture"].is_string()) e.picture = it["picture"].get<std::string>();
    e.name = it.contains("name") && it["name"].is_string() ? it["name"].get<std::string>() : e.id;
    // Runs after the name has fallen back to the id, and counts bytes: 100 two-byte letters just
    // fit.
    for (const auto& [key, value] :
         {std::pair{"id", &e.id}, std::pair{"name", &e.name}, std::pair{"picture", &e.picture}})
      if (value->size() > kMaxText)
        return fail("item " + std::to_string(n) + " has a " + key + " of " + std::to_string(value->size()) +
                    " bytes, more than " + std::to_string(kMaxText));
    // Must come before the move below, which takes the id out of the entry.
    if (!ids.insert(e.id).second) return fail("item id " + e.id + " twice");
    c.items.push_back(std::move(e));
  }
  return c;
}

std::optional<ShopCatalogue> ShopCatalogue::Load(TypeItem kind) {
  std::string path = std::string("shop/") + KindName(kind);
  // A set reader replaces the resources entirely; when it answers none, Load does too, without
  // logging.
  auto text = reader ? reader(path) : Paths::ReadResourceText(path);
  if (!text) return std::nullopt;
  std::string why;
  auto c = Parse(*text, kind, &why);
  if (!c) Log::Error("Shop catalogue " + path + ": " + why);
  return c;
}

}  // namespace Quorvale
