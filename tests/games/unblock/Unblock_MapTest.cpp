/*
 * Checks the whole table of level strings that the stages are played from. The tests cover the
 * lookup from stage to entry, the form of each string, the difficulty bands, the spread of car
 * counts and repeated layouts. The last one solves every entry afresh and compares the result with
 * the move count written in its string. All of them read one shared, constant table, and several
 * compare or keep the addresses of its strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "games/unblock/rules/UnblockSolver.hpp"
#include "games/unblock/rules/Unblock_Map.hpp"

namespace Quorvale::Unblock {
namespace {

// These strings are compared literally with fixed table entries below, so changing one of those
// entries means changing its constant too.
constexpr const char* kLevel1 = "5 2103:342N5X5b5Q4";
constexpr const char* kLevel2 = "15 :4;421[244?2F3P5X5";
constexpr const char* kStage1810 = "51 :2P134\\252S205;3E3H3Q3X3c5";
constexpr const char* kStage2000 = "32 X2Y2F1=4S215;3H3N3Z5d3f3";

class UnblockMapTest : public ::testing::Test {
 protected:
  static const Unblock_Map& Table() {
    // Built on first use and kept until the program ends, so the pointers from Stages stay valid
    // and address comparisons always refer to the same table.
    static const Unblock_Map map;
    return map;
  }
  // The 2,000 strings the stages play, in stage order.
  static std::vector<const std::string*> Stages() {
    std::vector<const std::string*> stages;
    for (int32_t s = 1; s <= Unblock_Map::kLastStage; ++s) {
      stages.push_back(&Table().LevelString(s));
    }
    return stages;
  }
};

TEST_F(UnblockMapTest, ArraySizesAndFixedEntries) {
  const Unblock_Map& map = Table();
  // The first array holds one more than the 500 its stages need; the extra entry at index 500 is
  // the spare.
  EXPECT_EQ(map.data1.size(), 501u);
  EXPECT_EQ(map.data2.size(), 500u);
  EXPECT_EQ(map.data3.size(), 500u);
  EXPECT_EQ(map.data4.size(), 500u);
  EXPECT_EQ(map.data1[0], kLevel1);
  EXPECT_EQ(map.data1[1], kLevel2);
  EXPECT_EQ(map.data4[1810 - 1501], kStage1810);
  EXPECT_EQ(map.data4[499], kStage2000);
}

TEST_F(UnblockMapTest, StageLookupTable) {
  const Unblock_Map& map = Table();
  struct Case {
    int32_t stage;
    // Must stay a reference: a copied string would have its own address, and the identity check
    // below could not hold.
    const std::string& expected;
  };
  // Covers both sides of each array boundary, such as 500 and 501, and stages past 2000, which
  // fall back to the first entry.
  const Case cases[] = {
      {1, map.data1[0]},      {2, map.data1[1]},      {500, map.data1[499]},  {501, map.data2[0]},
      {1000, map.data2[499]}, {1001, map.data3[0]},   {1500, map.data3[499]}, {1501, map.data4[0]},
      {1810, map.data4[309]}, {2000, map.data4[499]}, {2001, map.data1[0]},   {99999, map.data1[0]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // Compares addresses, so an equal string in another slot would not pass.
    EXPECT_EQ(&map.LevelString(c.stage), &c.expected);
    EXPECT_EQ(map.getLevel(c.stage).ToLevelString(), c.expected);
  }
  // The spare entry is never played.
  for (int32_t s = 1; s <= 2100; ++s) EXPECT_NE(&map.LevelString(s), &map.data1[500]) << s;
}

TEST_F(UnblockMapTest, EveryStringIsWellFormedAndValid) {
  const Unblock_Map& map = Table();
  // Listing pointers avoids copying the four arrays into the initializer list.
  for (const auto* data : {&map.data1, &map.data2, &map.data3, &map.data4}) {
    for (const std::string& text : *data) {
      SCOPED_TRACE(text);
      // Level 1 sets the lower limit: one digit, a space and 8 pairs make 18. Two digits, a space
      // and 15 pairs make the upper limit of 33.
      EXPECT_GE(text.size(), 18u);
      EXPECT_LE(text.size(), 33u);
      const size_t space = text.find(' ');
      ASSERT_NE(space, std::string::npos);
      EXPECT_EQ(text.find(' ', space + 1), std::string::npos);
      EXPECT_EQ((text.size() - space - 1) % 2, 0u);
      const Unblock_CarMap level = Unblock_CarMap::Parse(text);
      EXPECT_EQ(level.Validate(), "");
      EXPECT_EQ(level.ToLevelString(), text);  // nothing ignored by the parser
    }
  }
}

TEST_F(UnblockMapTest, BandsOfLeastMoves) {
  const Unblock_Map& map = Table();
  struct Band {
    const std::vector<std::string>* data;
    size_t first, last;
    int32_t low, high;
  };
  // Both ends are inclusive. Stage 1 needs only 5 moves, so it sits outside the first band and is
  // checked on its own.
  const Band bands[] = {
      {&map.data1, 1, 500, 15, 20},  // entry 0 is stage 1, entry 500 the spare
      {&map.data2, 0, 499, 21, 25},
      {&map.data3, 0, 499, 26, 30},
      {&map.data4, 0, 499, 31, 51},
  };
  EXPECT_EQ(Unblock_CarMap::Parse(map.data1[0]).minMoves, 5);
  for (const Band& band : bands) {
    for (size_t i = band.first; i <= band.last; ++i) {
      const int32_t moves = Unblock_CarMap::Parse((*band.data)[i]).minMoves;
      EXPECT_GE(moves, band.low) << (*band.data)[i];
      EXPECT_LE(moves, band.high) << (*band.data)[i];
    }
  }
  int32_t overFifty = 0;
  for (const std::string* text : Stages()) overFifty += Unblock_CarMap::Parse(*text).minMoves > 50;
  EXPECT_EQ(overFifty, 1);  // stage 1810
  // Within an array the order is not sorted by difficulty.
  for (const auto* data : {&map.data2, &map.data3, &map.data4}) {
    std::vector<int32_t> moves;
    for (const std::string& text : *data) moves.push_back(Unblock_CarMap::Parse(text).minMoves);
    // Equal neighbours still count as sorted, so each array needs at least one place where the
    // move count falls.
    EXPECT_FALSE(std::is_sorted(moves.begin(), moves.end()));
  }
}

TEST_F(UnblockMapTest, CarCountHistogramOverTheStages) {
  std::map<size_t, int32_t> histogram;
  for (const std::string* text : Stages()) ++histogram[Unblock_CarMap::Parse(*text).pieces.size()];
  // The counts add up to 2000, one per stage. Map equality also fails if a stage has fewer than 8
  // or more than 15 cars.
  const std::map<size_t, int32_t> expected{{8, 9},    {9, 62},   {10, 234}, {11, 517},
                                           {12, 675}, {13, 397}, {14, 96},  {15, 10}};
  EXPECT_EQ(histogram, expected);
}

TEST_F(UnblockMapTest, NoLayoutTwice) {
  const Unblock_Map& map = Table();
  std::set<std::vector<std::tuple<int32_t, int32_t, int32_t>>> layouts;
  size_t strings = 0;
  for (const auto* data : {&map.data1, &map.data2, &map.data3, &map.data4}) {
    for (const std::string& text : *data) {
      std::vector<std::tuple<int32_t, int32_t, int32_t>> layout;
      for (const Unblock_CarPosition& p : Unblock_CarMap::Parse(text).pieces) {
        layout.emplace_back(p.x, p.y, p.pType);
      }
      // Sorting makes two strings that list the same cars in a different order equal, so the set
      // refuses the second.
      std::sort(layout.begin(), layout.end());
      EXPECT_TRUE(layouts.insert(layout).second) << "repeated layout " << text;
      ++strings;
    }
  }
  // 501 + 3 * 500: the spare is included, so it may not repeat a stage either.
  EXPECT_EQ(strings, 2001u);
}

// The first number of every string is the exact least number of slides. The strings are
// shared out over a few threads so that sanitizer builds stay quick.
TEST_F(UnblockMapTest, SolverProvesEveryStatedMoveCount) {
  const Unblock_Map& map = Table();
  std::vector<const std::string*> all;
  for (const auto* data : {&map.data1, &map.data2, &map.data3, &map.data4}) {
    for (const std::string& text : *data) all.push_back(&text);
  }
  // Sized before the threads start, so workers write to separate elements without a lock or a
  // reallocation. An entry left at the negative start value shows up as a mismatch.
  std::vector<int32_t> solved(all.size(), -2);
  std::atomic<size_t> next{0};
  const auto worker = [&] {
    // Each worker has its own solver, so no search state is shared between threads.
    UnblockSolver solver;
    // The atomic increment hands each index to exactly one worker, and a worker stops at the first
    // index past the end.
    for (size_t i; (i = next++) < all.size();) {
      solved[i] = solver.Solve(Unblock_CarMap::Parse(*all[i]));
    }
  };
  // hardware_concurrency may return 0 when the number is unknown; the lower limit then still gives
  // one worker.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  // All workers must have finished before the results are read, and destroying a thread that is
  // still joinable would terminate the program.
  for (std::thread& t : pool) t.join();
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(solved[i], Unblock_CarMap::Parse(*all[i]).minMoves) << *all[i];
  }
}

}  // namespace
}  // namespace Quorvale::Unblock
