// No stage repeats another: the same cars in the same places, in whatever order the string lists
// them. The board has no symmetry to allow for (the exit row is not the middle one).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "games/unblock/rules/Unblock_Map.hpp"
#include "tests/support/NoRepeats.hpp"

namespace Quorvale::Unblock {
namespace {

std::string UnblockForm(const Unblock_CarMap& level) {
  std::vector<std::tuple<int, int, int>> cars;
  for (const Unblock_CarPosition& car : level.pieces) cars.emplace_back(car.x, car.y, car.pType);
  std::sort(cars.begin(), cars.end());
  std::string form;
  for (const auto& [x, y, type] : cars)
    form += std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(type) + " ";
  return form;
}

TEST(UnblockStageForms, NoStageRepeatsAnother) {
  static const Unblock_Map map;
  std::vector<std::pair<int, std::string>> forms;
  for (int32_t s = 1; s <= Unblock_Map::kLastStage; ++s) forms.emplace_back(s, UnblockForm(map.getLevel(s)));
  levelrepeats::ExpectNone(forms, "stages");
}

}  // namespace
}  // namespace Quorvale::Unblock
