// The shooter's data file: read and judged whole; what it accepts must be sound and hold the very
// numbers the text does.
#include <cstdlib>

#include "engine/json/JsonText.hpp"
#include "fuzz/FuzzJson.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "games/shooter/rules/GW_Records.hpp"

// Feeds raw bytes to ParseDatabase as text and aborts when an accepted database is unsound or
// disagrees with a second reading of the same JSON. Refused text ends the run normally, since
// refusing is a valid answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::Gunwick::Rules;
  const std::string text(hubfuzz::Text(data, size));
  const DatabaseResult read = ParseDatabase(text);
  if (!read.ok()) return 0;
  if (!Validate(read.db).empty()) std::abort();
  const auto json = engine::ParseJson<nlohmann::json>(text);
  const auto& records = json.at("levelData");
  // Counts must agree before the loop pairs records[i] with levelData[i]; a dropped or added
  // record is caught here.
  if (records.size() != read.db.levelData.size()) std::abort();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Level& l = read.db.levelData[i];
    if (!ValidateLevel(l, static_cast<int>(read.db.bg.size())).empty()) std::abort();
    if (!hubfuzz::SameWholeNumber(records[i].at("challenge"), l.challenge) ||
        !hubfuzz::SameWholeNumber(records[i].at("bullets"), l.bullets) ||
        !hubfuzz::SameWholeNumber(records[i].at("background"), l.background) ||
        !hubfuzz::SameWholeNumber(records[i].at("enemy"), l.enemy))
      std::abort();
  }
  return 0;
}
