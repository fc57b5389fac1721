/*
 * Exercises the level generator from the random walk to the written source table. Walks must
 * depend on their arguments alone and offer only levels that the validator and an independent
 * solver accept. The later tests need no walk: they fill a selection or a table by hand and check
 * the schedule of car counts, the escaping of literals and the text of the generated source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "games/unblock/rules/UnblockCarShape.hpp"
#include "games/unblock/rules/UnblockSolver.hpp"
#include "tools/unblock_gen/UnblockGenerator.hpp"
#include "tools/unblock_gen/UnblockTableBuilder.hpp"
#include "tools/unblock_gen/UnblockTableWriter.hpp"

namespace Quorvale::Unblock::Gen {
namespace {

// Short walks over small components keep these tests quick in sanitizer builds.
UnblockWalkSettings ShortWalk() {
  UnblockWalkSettings walk;
  walk.steps = 12;
  walk.maxStates = 20000;
  walk.minDistance = 6;
  return walk;
}

// Flattens the finds in walk order, so comparing two results checks the order of the levels as
// well as their content.
std::vector<std::string> Levels(const std::vector<UnblockComponentFind>& finds) {
  std::vector<std::string> levels;
  for (const UnblockComponentFind& find : finds) {
    for (const Unblock_CarMap& map : find.byDistance) levels.push_back(map.ToLevelString());
  }
  return levels;
}

TEST(UnblockGeneratorWalk, SameSeedSameFinds) {
  UnblockGenerator a;
  UnblockGenerator b;
  const auto first = a.Walk(77, 14, ShortWalk());
  // A walk in between must not leak into the next one.
  a.Walk(78, 13, ShortWalk());
  const auto again = a.Walk(77, 14, ShortWalk());
  const auto other = b.Walk(77, 14, ShortWalk());
  // Two empty results would compare equal, so the checks below mean something only once the first
  // walk has found levels.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(Levels(first), Levels(again));
  EXPECT_EQ(Levels(first), Levels(other));
  EXPECT_NE(Levels(first), Levels(a.Walk(79, 14, ShortWalk())));
}

// Every state a walk offers is a legal level at exactly the distance it claims.
TEST(UnblockGeneratorWalk, OffersProvenLegalLevels) {
  UnblockGenerator generator;
  UnblockSolver solver;
  size_t checked = 0;
  for (int32_t cars : {11, 14, 15}) {
    for (const UnblockComponentFind& find : generator.Walk(500 + cars, cars, ShortWalk())) {
      EXPECT_EQ(find.cars, cars);
      // Entry k lies at firstDistance + k. A find that starts at 6 with three entries reaches 8,
      // so its depth must be at least 8.
      EXPECT_GE(find.depth, find.firstDistance + static_cast<int32_t>(find.byDistance.size()) - 1);
      for (size_t k = 0; k < find.byDistance.size(); ++k) {
        const Unblock_CarMap& map = find.byDistance[k];
        SCOPED_TRACE(map.ToLevelString());
        EXPECT_EQ(map.Validate(), "");
        EXPECT_EQ(static_cast<int32_t>(map.pieces.size()), cars);
        EXPECT_EQ(map.minMoves, find.firstDistance + static_cast<int32_t>(k));
        EXPECT_EQ(solver.Solve(map), map.minMoves);
        for (const Unblock_CarPosition& p : map.pieces) {
          // No car but the main one lies along the exit row.
          if (p.pType != 1 && p.y == UnblockCarShape::kMainRow) {
            EXPECT_EQ(UnblockCarShape::AxisOf(p.pType), UnblockAxis::VERTICLE);
          }
        }
        ++checked;
      }
    }
  }
  // If no walk offered a level, the loops above would pass without checking one.
  EXPECT_GT(checked, 0u);
}

TEST(UnblockTableBuilderSchedule, FollowsWhatIsMissing) {
  UnblockSelection selection;
  selection.hasSpare = true;
  EXPECT_TRUE(UnblockTableBuilder::Schedule(selection, 64).empty());
  // The second index is the car count less kMinCars, so a plain 12 would address another count's
  // cell.
  selection.missing[3][12 - kMinCars] = 10;  // deep levels of 12 cars
  selection.missing[0][8 - kMinCars] = 1;    // one easy level of 8 cars
  const std::vector<int32_t> cars = UnblockTableBuilder::Schedule(selection, 64);
  ASSERT_EQ(cars.size(), 64u);
  const auto count = [&](int32_t n) { return std::count(cars.begin(), cars.end(), n); };
  // Only 11 levels are missing, yet all 64 places are filled: the single 8-car level gets one walk
  // and the 12-car levels take the other 63.
  EXPECT_EQ(count(8), 1);
  EXPECT_EQ(count(12), 63);
}

TEST(UnblockTableWriter, EscapesBackslashesAndTrigraphs) {
  // These literals are escaped themselves: the input holds one backslash and the result two.
  EXPECT_EQ(EscapeLiteral("51 :2P134\\252"), "51 :2P134\\\\252");
  // Only the adjacent question marks are split; the lone one before the 3 stays as it is.
  EXPECT_EQ(EscapeLiteral("9 ??2?3"), "9 ?\\?2?3");
  EXPECT_EQ(EscapeLiteral("15 :4;421[244?2F3P5X5"), "15 :4;421[244?2F3P5X5");
}

TEST(UnblockTableWriter, SourceNamesSeedAndVersionAndHoldsEveryString) {
  UnblockTable table;
  for (size_t band = 0; band < kBands.size(); ++band) {
    table.data[band].assign(kBands[band].size, "5 2103:342N5X5b5Q4");
  }
  table.data[3][309] = "51 :2P134\\252S205;3E3H3Q3X3c5";
  const std::string source = WriteTableSource(table, 4242);
  EXPECT_NE(source.find("generator version " + std::to_string(kGeneratorVersion) + ", seed 4242"), std::string::npos);
  // The label belongs to the first string of its row. Entry 308 of the fourth array is stage 1501
  // + 308 = 1809, so the replaced entry 309 comes second.
  EXPECT_NE(source.find("/* 1809 */ \"5 2103:342N5X5b5Q4\", \"51 :2P134\\\\252S205"), std::string::npos);
  EXPECT_NE(source.find("std::array<const char*, 501> kData1"), std::string::npos);
  size_t quotes = 0;
  for (char c : source) quotes += c == '"';
  // No level string used here contains a quote, so each of the 2001 strings adds exactly two:
  // 4002, and 4004 with the include line.
  EXPECT_EQ(quotes, 2u * 2001 + 2);  // plus the include line
}

}  // namespace
}  // namespace Quorvale::Unblock::Gen
