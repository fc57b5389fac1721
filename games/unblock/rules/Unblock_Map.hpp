#pragma once
// The level table: four arrays of level strings, one band of difficulty each.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/unblock/rules/Unblock_CarMap.hpp"

namespace Quorvale::Unblock {

class Unblock_Map {
 public:
  static constexpr int32_t kLastStage = 2000;

  std::vector<std::string> data1;  // stages 1 to 500 (entry 500 is never read)
  std::vector<std::string> data2;  // stages 501 to 1000
  std::vector<std::string> data3;  // stages 1001 to 1500
  std::vector<std::string> data4;  // stages 1501 to 2000

  Unblock_Map();

  // The string a stage plays. Stages past the last one replay stage 1.
  const std::string& LevelString(int32_t pStage) const;
  Unblock_CarMap getLevel(int32_t pStage) const { return Unblock_CarMap::Parse(LevelString(pStage)); }
};

}  // namespace Quorvale::Unblock
