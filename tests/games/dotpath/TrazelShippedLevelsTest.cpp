// Every shipped level file: it reads, keeps the content rules, and is solved again from its start
// dot by the start-fixed solver, whose stroke the board's own step test then accepts.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "games/dotpath/rules/Generator.hpp"
#include "games/dotpath/rules/Level.hpp"
#include "games/dotpath/rules/StartSolver.hpp"
#include "games/dotpath/rules/StrokeBoard.hpp"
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

}  // namespace
}  // namespace Trazel
