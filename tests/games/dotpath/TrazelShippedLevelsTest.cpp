// Every shipped level file: it reads, keeps the content rules, and is solved again from its start
// dot by the start-fixed solver, whose stroke the board's own step test then accepts.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "games/dotpath/rules/Generator.hpp"
#include "games/dotpath/rules/Level.hpp"
#include "games/dotpath/rules/StartSolver.hpp"
#include "games/dotpath/rules/StrokeBoard.hpp"
#include "tests/support/NoRepeats.hpp"
#include "tests/support/ShippedFiles.hpp"

namespace Trazel {
namespace {

std::optional<std::string> ReadShipped(int level) { return hubtest::ReadShipped(LevelResourcePath(level) + ".json"); }

TEST(TrazelShippedLevels, EveryLevelIsProvenFromItsStartDot) {
  std::set<std::string> shapes;
  int previousCells = 0, firstCells = 0, lastCells = 0;
  for (int number = 1; number <= kLevelCount; ++number) {
    SCOPED_TRACE(testing::Message() << "level " << number);
    std::optional<std::string> text = ReadShipped(number);
    ASSERT_TRUE(text) << "missing file";
    LevelReadResult read = ReadLevel(*text);
    ASSERT_TRUE(read.ok) << read.error;
    const Level& level = read.level;
    EXPECT_EQ(level.levelID, number);
    EXPECT_EQ(Generator::CheckContent(level, number), "");
    Level shape = level;
    shape.levelID = 0;
    EXPECT_TRUE(shapes.insert(WriteLevel(shape)).second) << "a repeat of an earlier level";

    SolveResult solve = StartSolver::Solve(level);
    ASSERT_TRUE(solve.found) << "no stroke from the start dot";
    StrokeBoard board;
    board.Load(level);
    board.SetFirstPoint(solve.stroke[0]);
    for (size_t i = 1; i < solve.stroke.size(); ++i) ASSERT_TRUE(board.Add(solve.stroke[i]));
    EXPECT_TRUE(board.AllCovered());

    const int cells = level.col * level.row;
    if (number == 1) firstCells = cells;
    lastCells = cells;
    previousCells = cells;
  }
  (void)previousCells;
  EXPECT_EQ(firstCells, 9) << "the game opens on 3 x 3";
  EXPECT_EQ(lastCells, 49) << "and ends on 7 x 7";
  EXPECT_FALSE(ReadShipped(kLevelCount + 1)) << "the game's level count is " << kLevelCount;
}

std::vector<Level> ShippedLevels() {
  std::vector<Level> levels;
  for (int number = 1; number <= kLevelCount; ++number) {
    std::optional<std::string> text = ReadShipped(number);
    LevelReadResult read = text ? ReadLevel(*text) : LevelReadResult{};
    if (read.ok) levels.push_back(read.level);
  }
  return levels;
}

// A board met before, turned or mirrored, with the same start dot, is the same puzzle.
TEST(TrazelShippedLevels, NoLevelRepeatsAnotherTurnedOrMirrored) {
  std::vector<std::pair<int, std::string>> forms;
  for (const Level& level : ShippedLevels()) forms.emplace_back(level.levelID, CanonicalForm(level));
  ASSERT_EQ(forms.size(), static_cast<size_t>(kLevelCount));
  levelrepeats::ExpectNone(forms);
}

// The late boards are the largest and stay tight: few strokes from the start dot, and walls that
// grow with the board (the mean of each tenth of the levels above the tenth before it).
TEST(TrazelShippedLevels, LateLevelsLeaveFewStrokesAndWallsGrow) {
  const std::vector<Level> levels = ShippedLevels();
  ASSERT_EQ(levels.size(), static_cast<size_t>(kLevelCount));
  constexpr int kTenth = kLevelCount / 10;
  std::vector<double> walls(10, 0.0);
  for (const Level& level : levels) {
    for (const Grid& g : level.grid) walls[(level.levelID - 1) / kTenth] += g.num == 0 ? 1 : 0;
    if (level.levelID < Generator::kLateFirst) continue;
    SCOPED_TRACE(testing::Message() << "level " << level.levelID);
    const SolveResult count = StartSolver::Solve(level, Generator::kLateStrokes + 1);
    EXPECT_FALSE(count.exhausted);
    EXPECT_LE(count.strokes, Generator::kLateStrokes) << "strokes from the start dot";
  }
  for (int tenth = 1; tenth < 10; ++tenth)
    EXPECT_GT(walls[tenth], walls[tenth - 1])
        << "walls of levels " << tenth * kTenth + 1 << " to " << (tenth + 1) * kTenth << " against the tenth before";
}

}  // namespace
}  // namespace Trazel
