// The ball-sort level file: read, then judged whole, then built into a board.
#include "fuzz/FuzzSupport.hpp"
#include "games/ballsort/rules/SortBallBoard.hpp"
#include "games/ballsort/rules/SortBall_LevelGame.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::SortBall;
  auto read = ReadLevel(hubfuzz::Text(data, size));
  if (!read.ok) return 0;
  if (SortBallBoard::Validate(read.level).empty()) (void)SortBallBoard::FromLevel(read.level);
  (void)WriteLevel(read.level);
  return 0;
}
