// What the fuzzers found, kept as cases: each input once did something undefined.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "games/unblock/rules/Unblock_CarMap.hpp"

namespace {

using Quorvale::Unblock::Unblock_CarMap;

// A level string whose move count does not fit the type overflowed while it was read.
TEST(FuzzFindingsTest, CarStringMoveCountsPastTheRangeSaturate) {
  const struct {
    const char* level;
    std::int32_t moves;
  } cases[] = {
      {"3232323232323Y32Y", std::numeric_limits<std::int32_t>::max()},
      {"99999999999999999999 2103:342N5X5b5Q4", std::numeric_limits<std::int32_t>::max()},
      {"-99999999999999999999 2103", -std::numeric_limits<std::int32_t>::max()},
      {"2147483647 2103", std::numeric_limits<std::int32_t>::max()},
      {"15 :4;421[244?2F3P5X5", 15},
  };
  for (const auto& c : cases) {
    const Unblock_CarMap map = Unblock_CarMap::Parse(c.level);
    EXPECT_EQ(map.minMoves, c.moves) << c.level;
  }
}

}  // namespace
