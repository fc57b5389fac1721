// The sliding-car level strings: parsed, then judged; a valid one writes back to itself.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/unblock/rules/Unblock_CarMap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Quorvale::Unblock::Unblock_CarMap;
  const Unblock_CarMap map = Unblock_CarMap::Parse(hubfuzz::Text(data, size));
  if (map.Validate().empty()) {
    const Unblock_CarMap again = Unblock_CarMap::Parse(map.ToLevelString());
    if (again.ToLevelString() != map.ToLevelString()) std::abort();
  }
  return 0;
}
