#pragma once
// save.json: the played pictures in the order first opened and the game's own coin count. One line of
// JSON, text escaped (identical to the plain form for ordinary ids).
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/pixel/rules/PictureInformation.hpp"

namespace Quorvale::PixelArt {

struct SaveData {
  std::vector<std::string> savedIds;           // first position of each id, in file order
  std::map<std::string, nlohmann::json> byId;  // a later entry of an id replaces the earlier one's data
  int32_t currencyAmount = 0;
};

struct SaveParse {
  std::optional<SaveData> data;
  std::string error;
  // Values read otherwise than written, each with the rule that changed it.
  std::vector<std::string> warnings;
};

std::string SaveText(const std::vector<PictureInformation*>& played, int32_t currencyAmount);
// The coin count is a whole number from 0 to 2^31 - 1: a negative one reads as 0, a larger one as the
// largest, any other kind of value as 0; each such reading is a warning.
SaveParse ParseSaveText(std::string_view text);

// Played list from the saved ids: each saved id takes the record of that id (first of the game's
// pictures, then the player's own), restored from its entry; ids with no picture are dropped.
// Records whose progress was dropped get their reason in `dropped` (id, why).
std::vector<PictureInformation*> RestorePlayed(const SaveData& save, const std::vector<PictureInformation*>& pictures,
                                               std::vector<std::pair<std::string, std::string>>* dropped = nullptr);

}  // namespace Quorvale::PixelArt
