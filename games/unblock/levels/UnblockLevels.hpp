#pragma once
// The shipped level strings, written by tools/unblock_gen into UnblockLevels.generated.cpp.
#include <array>

namespace Quorvale::Unblock::Levels {

extern const std::array<const char*, 501> kData1;  // stages 1 to 500; the last entry is spare
extern const std::array<const char*, 500> kData2;  // stages 501 to 1000
extern const std::array<const char*, 500> kData3;  // stages 1001 to 1500
extern const std::array<const char*, 500> kData4;  // stages 1501 to 2000

}  // namespace Quorvale::Unblock::Levels
