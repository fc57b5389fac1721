/*
 * Checks the level files the game ships, from level 1 to kLevels. Each file is read, validated,
 * measured against the screens, solved and replayed through the board's own rules. Further tests
 * compare levels with one another, for repeats and for growth in size, and compare the first forty
 * with fresh generator output. Most go through ShippedBoard, which turns a level number into a
 * board.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "games/ballsort/rules/SortBallGenerator.hpp"
#include "games/ballsort/rules/SortBallLayout.hpp"
#include "games/ballsort/rules/SortBallSolver.hpp"
#include "tests/support/ShippedFiles.hpp"

namespace Quorvale::SortBall {
namespace {

constexpr int kLevels = SortBallGenerator::kLevelCount;

std::optional<std::string> ReadShipped(int level) { return hubtest::ReadShipped(LevelResourcePath(level) + ".json"); }

// A missing file, unreadable text and an invalid level all end as nullopt here. The first test
// below therefore takes the same steps one by one, so that its failure tells which of them went
// wrong.
std::optional<SortBallBoard> ShippedBoard(int level) {
  std::optional<std::string> text = ReadShipped(level);
  if (!text) return std::nullopt;
  LevelReadResult read = ReadLevel(*text);
  if (!read.ok) return std::nullopt;
  return SortBallBoard::FromLevel(read.level);
}

TEST(SortBallShippedLevels, EveryLevelReadsValidatesAndFitsTheScreen) {
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    std::optional<std::string> text = ReadShipped(level);
    ASSERT_TRUE(text) << "missing file";
    LevelReadResult read = ReadLevel(*text);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(SortBallBoard::Validate(read.level), "");
    const int tubes = read.level.tube;
    EXPECT_TRUE(SortBallLayout::FitsAllScreens(tubes, read.level.max));
    if (tubes + 1 <= SortBallBoard::kExtraTubeLimit) {
      EXPECT_TRUE(SortBallLayout::FitsAllScreens(tubes + 1, read.level.max)) << "with the extra tube";
    }
  }
  // Looking one past the end catches a level file added without raising the count.
  EXPECT_FALSE(ReadShipped(kLevels + 1)) << "the game's level count is " << kLevels;
}

TEST(SortBallShippedLevels, EveryLevelIsSolvedWithoutTheExtraTube) {
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    std::optional<SortBallBoard> board = ShippedBoard(level);
    ASSERT_TRUE(board);
    SortBallSolution solution = SortBallSolver::Solve(*board);
    ASSERT_TRUE(solution.solved);
    // The moves are replayed on a copy, so the level passes on the board's rules and not just on
    // the solver's word. The assert stops at the first refused move, since later ones would be
    // played from the wrong position.
    SortBallBoard play = *board;
    for (SortBallMove move : solution.moves) ASSERT_TRUE(play.Apply(move)) << move.from << "->" << move.to;
    EXPECT_TRUE(play.IsWon());
  }
}

TEST(SortBallShippedLevels, LevelOneIsTheTutorialsSingleMove) {
  std::optional<SortBallBoard> board = ShippedBoard(1);
  ASSERT_TRUE(board);
  ASSERT_EQ(board->TubeCount(), 2);
  EXPECT_TRUE(board->CanSelect(0)) << "the tutorial first selects tube 0";
  ASSERT_TRUE(board->Apply({0, 1})) << "... then moves onto tube 1";
  EXPECT_TRUE(board->IsWon());
}

TEST(SortBallShippedLevels, NoLevelRepeatsAnother) {
  std::map<std::string, int> seen;
  for (int level = 1; level <= kLevels; ++level) {
    std::optional<SortBallBoard> board = ShippedBoard(level);
    ASSERT_TRUE(board) << "level " << level;
    // emplace leaves an existing entry as it is, so on a repeat where->second is the earlier level
    // with the same key.
    auto [where, fresh] = seen.emplace(SortBallGenerator::PuzzleKey(*board), level);
    EXPECT_TRUE(fresh) << "level " << level << " repeats level " << where->second;
  }
}

TEST(SortBallShippedLevels, LevelsGrowTowardsTheEnd) {
  // Bands alternate in size, so compare blocks of fifty: the boards and the solutions grow.
  double previousBalls = 0, previousMoves = 0;
  // Block 0 covers levels 1 to 50 and block 1 levels 51 to 100. The division drops a last block
  // shorter than fifty, so every sum has the same number of levels and sums compare like averages.
  for (int block = 0; block < kLevels / 50; ++block) {
    double balls = 0, moves = 0;
    for (int level = block * 50 + 1; level <= block * 50 + 50; ++level) {
      std::optional<SortBallBoard> board = ShippedBoard(level);
      ASSERT_TRUE(board);
      balls += static_cast<double>(board->ToLevel().pieces.size());
      // This is the length found by the default search, which may be above the fewest moves.
      moves += SortBallSolver::Solve(*board).stats.solutionLength;
    }
    EXPECT_GT(balls, previousBalls) << "block " << block;
    EXPECT_GT(moves, previousMoves) << "block " << block;
    previousBalls = balls;
    previousMoves = moves;
  }
}

TEST(SortBallShippedLevels, EarlyFilesAreTheGeneratorsOutput) {
  // The files come from the generator with its default seed, not from hand edits.
  // Levels are remade from the first, so that repeats are dealt again as the tool does.
  std::vector<std::optional<SortBallGeneratedLevel>> made = SortBallGenerator().GenerateLevels(1, 40, 4);
  for (int level = 1; level <= 40; ++level) {
    ASSERT_TRUE(made[level - 1]) << "level " << level;
    // The comparison is of whole texts, so a change in how WriteLevel formats a level fails here
    // until the files are written again. A missing file gives an empty optional, which equals no
    // text.
    EXPECT_EQ(ReadShipped(level), WriteLevel(made[level - 1]->level)) << "level " << level;
  }
}

}  // namespace
}  // namespace Quorvale::SortBall
