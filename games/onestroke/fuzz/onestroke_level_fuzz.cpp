// The one-stroke level file: read, judged whole, then loaded into a board. A record writes as
// tenths of a design unit, so once written it reads and writes back to itself.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/onestroke/rules/OneStroke_Board.hpp"
#include "games/onestroke/rules/OneStroke_Level.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::OneStroke;
  const LevelReadResult read = ReadLevel(hubfuzz::Text(data, size));
  if (!read.level) return 0;
  if (Validate(*read.level).empty()) {
    OneStroke_Board board;
    board.Load(*read.level);
    (void)board.CheckWin();
  }
  const LevelReadResult once = ReadLevel(WriteLevel(*read.level));
  if (!once.level) std::abort();
  const std::string written = WriteLevel(*once.level);
  const LevelReadResult twice = ReadLevel(written);
  if (!twice.level || WriteLevel(*twice.level) != written) std::abort();
  if (Validate(*twice.level) != Validate(*read.level)) std::abort();
  return 0;
}
