/*
 * Copies the four built-in level tables into strings and picks a stage's entry from them; the
 * reference LevelString returns is valid only while its Unblock_Map lives and its tables are
 * unchanged.
 */
#include "games/unblock/rules/Unblock_Map.hpp"

#include "games/unblock/levels/UnblockLevels.hpp"

namespace Quorvale::Unblock {

Unblock_Map::Unblock_Map()
    : data1(Levels::kData1.begin(), Levels::kData1.end()),
      data2(Levels::kData2.begin(), Levels::kData2.end()),
      data3(Levels::kData3.begin(), Levels::kData3.end()),
      data4(Levels::kData4.begin(), Levels::kData4.end()) {}

const std::string& Unblock_Map::LevelString(int32_t pStage) const {
  // Stages below 1 never occur; they get stage 1 rather than reading out of range.
  if (pStage < 1) return data1[0];
  if (pStage < 501) return data1[static_cast<size_t>(pStage - 1)];
  // Each band subtracts its first stage: 501 reads data2[0] and 1000 reads data2[499].
  if (pStage < 1001) return data2[static_cast<size_t>(pStage - 501)];
  if (pStage < 1501) return data3[static_cast<size_t>(pStage - 1001)];
  if (pStage < 2001) return data4[static_cast<size_t>(pStage - 1501)];
  return data1[0];
}

}  // namespace Quorvale::Unblock
