// The dot-path level file: read and judged whole; a level that reads writes back to itself.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/dotpath/rules/Level.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Trazel::LevelReadResult read = Trazel::ReadLevel(hubfuzz::Text(data, size));
  if (!read.ok) return 0;
  if (!Trazel::ValidateLevel(read.level).empty()) std::abort();
  const std::string written = Trazel::WriteLevel(read.level);
  const Trazel::LevelReadResult again = Trazel::ReadLevel(written);
  if (!again.ok || Trazel::WriteLevel(again.level) != written) std::abort();
  return 0;
}
