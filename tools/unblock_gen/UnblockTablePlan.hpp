#pragma once
// What the level table must hold: the four arrays, their bands of least moves, how many levels
// of each car count each array gets, and the strings that are fixed by hand.
#include <array>
#include <cstdint>
#include <string_view>

namespace Quorvale::Unblock::Gen {

constexpr int32_t kMinCars = 8;
constexpr int32_t kMaxCars = 15;
constexpr int32_t kCarCounts = kMaxCars - kMinCars + 1;

struct UnblockBand {
  const char* name;
  size_t size;  // entries of the array
  int32_t minMoves;
  int32_t maxMoves;      // for generated levels
  int32_t perComponent;  // levels one state component may give this array
  // Generated levels wanted per car count 8 to 15 (the fixed strings are not included).
  std::array<int32_t, kCarCounts> wanted;
};

struct UnblockFixedLevel {
  size_t band;
  size_t index;
  std::string_view level;
};

// Car counts over the 2,000 stages: 8 in 9 levels, 9 in 62, 10 in 234, 11 in 517, 12 in 675,
// 13 in 397, 14 in 96, 15 in 10. Few cars make shallow puzzles, so the small counts go to the
// easy arrays; the deep array gets the counts whose components run deepest.
constexpr std::array<UnblockBand, 4> kBands{{
    //                                        8  9   10   11   12   13  14  15
    {"kData1", 501, 15, 20, 1, {8, 61, 90, 130, 124, 55, 20, 10}},
    {"kData2", 500, 21, 25, 1, {0, 0, 70, 140, 176, 90, 24, 0}},
    {"kData3", 500, 26, 30, 1, {0, 0, 54, 147, 154, 119, 26, 0}},
    {"kData4", 500, 31, 50, 2, {0, 0, 20, 100, 220, 132, 26, 0}},
}};

// Stage 1 and 2 carry the tutorial; 1810 is the hardest stage and 2000 the last.
constexpr std::array<UnblockFixedLevel, 4> kFixed{{
    {0, 0, "5 2103:342N5X5b5Q4"},
    {0, 1, "15 :4;421[244?2F3P5X5"},
    {3, 309, "51 :2P134\\252S205;3E3H3Q3X3c5"},
    {3, 499, "32 X2Y2F1=4S215;3H3N3Z5d3f3"},
}};

// The last entry of the first array is never played; it still holds a valid level.
constexpr size_t kSpareBand = 0;
constexpr size_t kSpareIndex = 500;
constexpr int32_t kSpareCars = 11;

}  // namespace Quorvale::Unblock::Gen
