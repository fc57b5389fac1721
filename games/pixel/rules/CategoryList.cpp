/*
 * Turns category JSON into usable entries plus a list of complaints. A document without a
 * categories array ends the read with one error and no entries. Past that point faults stay local:
 * a bad category is skipped whole, while a bad picture path costs just that path and its category
 * is kept.
 */
#include "games/pixel/rules/CategoryList.hpp"

#include <nlohmann/json.hpp>

#include "engine/json/JsonText.hpp"

namespace Quorvale::PixelArt {

CategoryParse ParseCategories(std::string_view text) {
  CategoryParse out;
  const nlohmann::json root = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (!root.is_object() || !root.contains("categories") || !root["categories"].is_array()) {
    out.errors.push_back("the file has no list of categories");
    return out;
  }
  int index = 0;
  for (const auto& c : root["categories"]) {
    // Counts skipped entries too, so the number is the zero-based position in the file.
    const std::string where = "category " + std::to_string(index++);
    auto text = [&](const char* key) { return c.is_object() && c.contains(key) && c[key].is_string(); };
    // For a non-object, text() fails first and the || stops before c is searched.
    if (!text("displayName") || !c.contains("pictureFiles") || !c["pictureFiles"].is_array()) {
      out.errors.push_back(where + ": needs a displayName and a list of pictureFiles");
      continue;
    }
    CategoryEntry e;
    e.displayName = c["displayName"].get<std::string>();
    if (text("onSprite")) e.onSprite = c["onSprite"].get<std::string>();
    if (text("offSprite")) e.offSprite = c["offSprite"].get<std::string>();
    for (const auto& f : c["pictureFiles"]) {
      if (f.is_string())
        e.pictureFiles.push_back(f.get<std::string>());
      else
        out.errors.push_back(where + ": a picture file that is not a path");
    }
    out.categories.push_back(std::move(e));
  }
  return out;
}

}  // namespace Quorvale::PixelArt
