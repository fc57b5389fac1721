/*
 * Checks that generated levels are repeatable, distinct, proven solvable and sized as planned.
 * Levels are compared as the text WriteLevel gives, while PuzzleKey compares boards up to tube
 * order and colour naming. The last test pins that key down on hand-made boards, and the thread
 * test uses it to count distinct puzzles. The plan table is walked in order, since each plan has
 * to start where the one before it ended.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/ballsort/rules/SortBallGenerator.hpp"
#include "games/ballsort/rules/SortBallLayout.hpp"

namespace Quorvale::SortBall {
namespace {

// Both generators with seed 77 make the same calls in the same order. The one made afresh inside
// the loop has no earlier calls behind it, so it shows that a level does not depend on what was
// generated before.
TEST(SortBallGenerator, SameSeedGivesTheSameLevels) {
  const int levels[] = {1, 2, 9, 20, 33, 47};
  SortBallGenerator first(77), second(77), other(78);
  int differ = 0;
  for (int level : levels) {
    std::optional<SortBallGeneratedLevel> a = first.Generate(level);
    std::optional<SortBallGeneratedLevel> b = second.Generate(level);
    std::optional<SortBallGeneratedLevel> c = other.Generate(level);
    ASSERT_TRUE(a && b && c) << "level " << level;
    EXPECT_EQ(WriteLevel(a->level), WriteLevel(b->level)) << "level " << level;
    EXPECT_EQ(a->stats.exploredStates, b->stats.exploredStates);
    differ += WriteLevel(a->level) != WriteLevel(c->level);
    // A level alone is the same as one made after others.
    std::optional<SortBallGeneratedLevel> again = SortBallGenerator(77).Generate(level);
    EXPECT_EQ(WriteLevel(again->level), WriteLevel(a->level));
  }
  // With level 1 fixed, at most five of the six levels can differ, so asking for four leaves room
  // for one coincidence between the seeds.
  EXPECT_GE(differ, 4) << "another seed deals other levels (the tutorial is fixed)";
}

TEST(SortBallGenerator, ThreadCountDoesNotChangeTheLevels) {
  SortBallGenerator generator(5);
  std::vector<std::optional<SortBallGeneratedLevel>> alone = generator.GenerateLevels(1, 24, 1);
  std::vector<std::optional<SortBallGeneratedLevel>> shared = generator.GenerateLevels(1, 24, 6);
  // Both sizes are asserted before the loop, which indexes the two vectors by the same i.
  ASSERT_EQ(alone.size(), 24u);
  ASSERT_EQ(shared.size(), 24u);
  std::set<std::string> puzzles;
  for (size_t i = 0; i < alone.size(); ++i) {
    ASSERT_TRUE(alone[i] && shared[i]) << "level " << i + 1;
    EXPECT_EQ(WriteLevel(alone[i]->level), WriteLevel(shared[i]->level)) << "level " << i + 1;
    puzzles.insert(SortBallGenerator::PuzzleKey(*SortBallBoard::FromLevel(alone[i]->level)));
  }
  EXPECT_EQ(puzzles.size(), alone.size()) << "small boards that repeat are dealt again";
}

TEST(SortBallGenerator, MadeLevelsAreProvenAndMatchTheirPlan) {
  SortBallGenerator generator;
  for (int level : {2, 8, 19, 34, 50}) {
    std::optional<SortBallGeneratedLevel> made = generator.Generate(level);
    ASSERT_TRUE(made) << "level " << level;
    SortBallLevelPlan plan = SortBallGenerator::PlanFor(level);
    EXPECT_EQ(made->level.tube, plan.Tubes());
    EXPECT_EQ(made->level.max, plan.capacity);
    // A plan of 5 colours in tubes of 4 needs 20 pieces, as many as five full tubes hold.
    EXPECT_EQ(made->level.pieces.size(), static_cast<size_t>(plan.colours * plan.capacity));
    EXPECT_EQ(SortBallBoard::Validate(made->level), "");
    // A search cut at its state limit does not count as exhaustive, so the length comes from a
    // finished one. A length of 0 would mean a board already won, and -1 one with no win.
    EXPECT_TRUE(made->stats.exhaustive);
    EXPECT_GT(made->stats.solutionLength, 0);
    std::optional<SortBallBoard> board = SortBallBoard::FromLevel(made->level);
    for (int t = 0; t < board->TubeCount(); ++t) EXPECT_FALSE(board->IsComplete(t)) << "level " << level;
  }
}

TEST(SortBallGenerator, PlansCoverEveryLevelAndFitTheScreenWithTheExtraTube) {
  int next = 1;
  for (const SortBallLevelPlan& plan : SortBallGenerator::Plans()) {
    // A gap, an overlap or a plan out of order breaks this equality: after a plan for levels 1 to
    // 10 the next must begin at 11.
    EXPECT_EQ(plan.firstLevel, next);
    EXPECT_GE(plan.lastLevel, plan.firstLevel);
    next = plan.lastLevel + 1;
    EXPECT_LE(plan.colours, SortBallBoard::kMaxColours);
    EXPECT_TRUE(SortBallLayout::FitsAllScreens(plan.Tubes(), plan.capacity)) << "from level " << plan.firstLevel;
    EXPECT_TRUE(SortBallLayout::FitsAllScreens(plan.Tubes() + 1, plan.capacity)) << "from level " << plan.firstLevel;
    EXPECT_LT(plan.Tubes(), SortBallBoard::kExtraTubeLimit) << "every level can take the extra tube";
  }
  EXPECT_EQ(next, SortBallGenerator::kLevelCount + 1);
}

TEST(SortBallGenerator, PuzzleKeyIgnoresTubeOrderAndColourNames) {
  // The renamed board swaps colours 0 and 1 throughout. The different one swaps only the upper two
  // balls of its first tube, which has to change the key because order within a tube is part of
  // the puzzle.
  SortBallBoard board(3, {{0, 1, 2}, {}, {2, 2, 1}, {0, 0, 1}});
  SortBallBoard reordered(3, {{2, 2, 1}, {0, 0, 1}, {}, {0, 1, 2}});
  SortBallBoard renamed(3, {{1, 0, 2}, {}, {2, 2, 0}, {1, 1, 0}});
  SortBallBoard different(3, {{0, 2, 1}, {}, {2, 2, 1}, {0, 0, 1}});
  EXPECT_EQ(SortBallGenerator::PuzzleKey(board), SortBallGenerator::PuzzleKey(reordered));
  EXPECT_EQ(SortBallGenerator::PuzzleKey(board), SortBallGenerator::PuzzleKey(renamed));
  EXPECT_NE(SortBallGenerator::PuzzleKey(board), SortBallGenerator::PuzzleKey(different));
}

}  // namespace
}  // namespace Quorvale::SortBall
