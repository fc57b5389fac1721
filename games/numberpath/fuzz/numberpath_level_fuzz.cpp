// The number-path level file: read, then judged whole; a record that reads writes back to itself.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/numberpath/rules/CN_Level.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Quorvale::ChainsNumber::CN_LevelFile;
  using Quorvale::ChainsNumber::CN_LevelRead;
  const CN_LevelRead read = CN_LevelFile::Read(hubfuzz::Text(data, size));
  if (!read.ok) return 0;
  const std::string reason = CN_LevelFile::Validate(read.level);
  const std::string written = CN_LevelFile::Write(read.level);
  const CN_LevelRead again = CN_LevelFile::Read(written);
  if (!again.ok || CN_LevelFile::Write(again.level) != written) std::abort();
  if (CN_LevelFile::Validate(again.level) != reason) std::abort();
  return 0;
}
