// The monkey level record: read, judged whole, written and read back to the same record; its
// numbers are the ones the text holds.
#include <cstdlib>

#include "engine/json/JsonText.hpp"
#include "fuzz/FuzzJson.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "games/monkey/rules/MonkeyLevel.hpp"

namespace {
constexpr int kBackgrounds = 4;  // as many as the game lists

bool Same(const Quorvale::Monkey::Level& a, const Quorvale::Monkey::Level& b) {
  return a.level == b.level && a.rescueOrigin == b.rescueOrigin && a.rescue2 == b.rescue2 &&
         a.rescueTarget == b.rescueTarget && a.background == b.background;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::Monkey;
  const std::string_view text = hubfuzz::Text(data, size);
  const auto read = ReadLevel(text);
  if (!read.value) return 0;
  const Level& l = *read.value;
  const auto json = engine::ParseJson<nlohmann::json>(text);
  if (!hubfuzz::SameWholeNumber(json.at("level"), l.level) ||
      !hubfuzz::SameWholeNumber(json.at("rescueOrigin"), l.rescueOrigin) ||
      !hubfuzz::SameWholeNumber(json.at("rescue2"), l.rescue2) ||
      !hubfuzz::SameWholeNumber(json.at("rescueTarget"), l.rescueTarget) ||
      !hubfuzz::SameWholeNumber(json.at("background"), l.background))
    std::abort();
  const std::string reason = Validate(l, kBackgrounds);
  const auto again = ReadLevel(WriteLevel(l));
  if (!again.value || !Same(*again.value, l) || Validate(*again.value, kBackgrounds) != reason) std::abort();
  return 0;
}
