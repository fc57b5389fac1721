/*
 * Writes and reads the save text and applies it to the pictures. ParseSaveText refuses a document
 * it does not recognise, but skips faulty picture entries and replaces a faulty amount, adding a
 * warning. It looks no further into an entry than its id; RestorePlayed matches ids to pictures
 * and leaves the rest to LoadSaveData. The order of the played pictures runs from SaveText through
 * savedIds to RestorePlayed's result.
 */
#include "games/pixel/rules/SaveFile.hpp"

#include <algorithm>

#include "engine/json/JsonText.hpp"

namespace Quorvale::PixelArt {

std::string SaveText(const std::vector<PictureInformation*>& played, int32_t currencyAmount) {
  nlohmann::ordered_json top;
  top["picture_infos"] = nlohmann::ordered_json::array();
  for (PictureInformation* p : played) top["picture_infos"].push_back(p->GetSaveData());
  top["currency_amount"] = currencyAmount;
  return engine::DumpJson(top, -1, engine::InvalidUtf8::Replace);
}

SaveParse ParseSaveText(std::string_view text) {
  nlohmann::json root = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (root.is_discarded()) return {std::nullopt, "save.json is not JSON", {}};
  if (!root.is_object()) return {std::nullopt, "save.json is not an object", {}};
  auto infos = root.find("picture_infos");
  auto cur = root.find("currency_amount");
  // An object holding neither is no save of this game (whatever else it holds): kept, not written over.
  if (infos == root.end() && cur == root.end())
    return {std::nullopt, "save.json holds neither picture_infos nor currency_amount", {}};
  SaveData data;
  std::vector<std::string> warnings;
  if (infos != root.end()) {
    if (!infos->is_array()) return {std::nullopt, "picture_infos is not a list", {}};
    std::size_t skipped = 0;
    for (const auto& e : *infos) {
      auto id = e.is_object() ? e.find("id") : e.end();
      if (!e.is_object() || id == e.end() || !id->is_string()) {
        ++skipped;
        continue;
      }
      const std::string s = id->get<std::string>();
      // A repeated id keeps its first place in the order but its last entry: A, B, A gives the
      // order A, B with A's data from the third.
      if (!data.byId.count(s)) data.savedIds.push_back(s);
      data.byId[s] = e;
    }
    if (skipped > 0)
      warnings.push_back(std::to_string(skipped) + " of the " + std::to_string(infos->size()) +
                         " entries of picture_infos are not a picture's (an object with a text id); left out");
  }
  // Tested first because is_number_integer is also true for unsigned values. 3000000000 becomes
  // 2147483647 with a warning; an absent amount gives no warning.
  if (cur != root.end() && cur->is_number_unsigned()) {
    const auto v = cur->get<uint64_t>();
    data.currencyAmount = static_cast<int32_t>(std::min<uint64_t>(v, INT32_MAX));
    if (v > INT32_MAX)
      warnings.push_back("currency_amount " + std::to_string(v) + " is past " + std::to_string(INT32_MAX) +
                         "; read as " + std::to_string(INT32_MAX));
  } else if (cur != root.end() && cur->is_number_integer()) {
    // Only negative numbers are left here.
    warnings.push_back("currency_amount " + std::to_string(cur->get<int64_t>()) + " is below 0; read as 0");
  } else if (cur != root.end()) {
    warnings.push_back("currency_amount " + engine::DumpJson(*cur, -1, engine::InvalidUtf8::Replace) +
                       " is not a whole number; read as 0");
  }
  return {std::move(data), {}, std::move(warnings)};
}

std::vector<PictureInformation*> RestorePlayed(const SaveData& save, const std::vector<PictureInformation*>& pictures,
                                               std::vector<std::pair<std::string, std::string>>* dropped) {
  std::map<std::string, PictureInformation*> first;
  // emplace does not overwrite, so of two pictures sharing an id the first takes the saved data.
  for (PictureInformation* p : pictures) first.emplace(p->Id(), p);
  std::vector<PictureInformation*> played;
  for (const std::string& id : save.savedIds) {
    auto it = first.find(id);
    // An id with no picture is passed over and is not listed in dropped.
    if (it == first.end()) continue;
    const std::string why = it->second->LoadSaveData(save.byId.at(id));
    // A picture whose progress was refused still counts as played; dropped may be null when the
    // caller does not want the reasons.
    if (!why.empty() && dropped) dropped->emplace_back(id, why);
    played.push_back(it->second);
  }
  return played;
}

}  // namespace Quorvale::PixelArt
