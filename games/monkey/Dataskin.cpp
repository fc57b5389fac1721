/*
 * Reads a skin list from JSON and hands out entries by position. Read stops at the first bad entry
 * and sets the value only after the whole list has passed, so a caller gets the full list or an
 * error. GetSkinById goes by list order and does not look at a skin's own id text.
 */
#include "games/monkey/Dataskin.hpp"

#include <nlohmann/json.hpp>

#include "engine/json/JsonText.hpp"

namespace Quorvale::Monkey {

ReadResult<Dataskin> Dataskin::Read(std::string_view text) {
  ReadResult<Dataskin> r;
  const auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (j.is_discarded() || !j.is_object()) {
    r.error = "not a JSON object";
    return r;
  }
  auto list = j.find("skins");
  if (list == j.end() || !list->is_array() || list->empty()) {
    r.error = "no \"skins\" list";
    return r;
  }
  Dataskin d;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& e = (*list)[i];
    const std::string at = "skin " + std::to_string(i) + ": ";
    if (!e.is_object()) {
      r.error = at + "not an object";
      return r;
    }
    Skin s;
    // Each key is paired with a pointer into s, so one loop checks and fills all five names.
    for (auto [key, field] : {std::pair{"id", &s.id}, std::pair{"data", &s.data}, std::pair{"idle", &s.idle},
                              std::pair{"win", &s.win}, std::pair{"swing", &s.swing}}) {
      auto it = e.find(key);
      // key is a plain char pointer, so the string_view makes == compare the text and not the
      // address.
      const bool required = std::string_view(key) == "id" || std::string_view(key) == "data";
      // A missing idle, win or swing keeps the Skin's default; one that is present still has to be
      // a non-empty string.
      if (it == e.end() && !required) continue;
      if (it == e.end() || !it->is_string() || it->get<std::string>().empty()) {
        r.error = at + "\"" + key + "\" is not a name";
        return r;
      }
      *field = it->get<std::string>();
    }
    auto variants = e.find("skins");
    if (variants == e.end() || !variants->is_array() || variants->empty()) {
      r.error = at + "no variants in \"skins\"";
      return r;
    }
    for (const auto& v : *variants) {
      if (!v.is_string() || v.get<std::string>().empty()) {
        r.error = at + "a variant is not a name";
        return r;
      }
      s.skins.push_back(v.get<std::string>());
    }
    d.skins.push_back(std::move(s));
  }
  r.value = std::move(d);
  return r;
}

const Dataskin::Skin* Dataskin::GetSkinById(int id) const {
  if (skins.empty()) return nullptr;
  // An id out of range falls back to the first skin: with 3 skins, both 3 and -1 give entry 0. The
  // pointer lasts only while skins is unchanged.
  return id >= 0 && id < static_cast<int>(skins.size()) ? &skins[static_cast<size_t>(id)] : &skins[0];
}

}  // namespace Quorvale::Monkey
