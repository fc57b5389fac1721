// Every shipped level: well formed, within the content rules, its stored solution legal and solving
// only at its last move, and no shorter solution than the stored one (the solver re-solves it).
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/games/rollball/RB_TestBoards.hpp"
#include "tools/rollball_gen/RB_Generator.hpp"
#include "tools/rollball_gen/RB_Solver.hpp"

namespace rbtest {
namespace {

struct Shipped {
  Level level;
  std::vector<SolutionStep> solution;
};

Shipped Read(int n) {
  const std::string text = ReadResource(RB_LevelFile::ResourcePath(n) + ".json");
  std::string error;
  auto level = RB_LevelFile::Parse(text, &error);
  if (!level) throw std::runtime_error(RB_LevelFile::ResourcePath(n) + ": " + error);
  auto solution = RB_LevelFile::ParseSolution(text, &error);
  if (!solution) throw std::runtime_error(RB_LevelFile::ResourcePath(n) + ": " + error);
  return {std::move(*level), std::move(*solution)};
}

// In ten runs of thirty levels, so the suite can solve them side by side.
class RollBallLevelRange : public ::testing::TestWithParam<int> {};

TEST_P(RollBallLevelRange, EveryLevelIsWellFormedAndItsStoredSolutionIsAShortestOne) {
  const int first = GetParam() * 30 + 1;
  for (int n = first; n < first + 30; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const Shipped s = Read(n);
    ASSERT_EQ(RB_CheckContent(s.level, s.solution, Catalogue()), "");
    const RB_Solver::Result r = RB_Solver::Solve(Board(s.level), 200'000);
    ASSERT_TRUE(r.solved);
    EXPECT_EQ(r.steps.size(), s.solution.size());
  }
}
INSTANTIATE_TEST_SUITE_P(AllLevels, RollBallLevelRange, ::testing::Range(0, RB_LevelFile::kLastLevel / 30));

TEST(RollBallLevels, DifficultyRisesFromOneMoveToAboutTwenty) {
  auto stats = [](int from, int to) {
    double moves = 0, turns = 0, empty = 0, cells = 0, arrows = 0, junctions = 0;
    for (int n = from; n <= to; ++n) {
      const Shipped s = Read(n);
      moves += static_cast<double>(s.solution.size());
      turns += static_cast<double>(
          std::count_if(s.solution.begin(), s.solution.end(), [](const SolutionStep& m) { return m.move == "turn"; }));
      cells += s.level.col * s.level.row;
      empty += s.level.col * s.level.row - static_cast<double>(s.level.grid.size());
      for (const Grid& g : s.level.grid) {
        arrows += g.diretion != -1;
        junctions += !g.start && !g.finish && g.type >= 7 && g.type <= 10;
      }
    }
    const double k = to - from + 1;
    return std::array<double, 6>{moves / k, turns / k, empty / cells, cells / k, arrows / k, junctions / k};
  };
  const auto early = stats(3, 40), late = stats(261, 300);
  EXPECT_LT(early[0], 4);
  EXPECT_GT(late[0], 15);
  EXPECT_GT(late[1], early[1]);  // more turnables to turn
  EXPECT_LT(late[2], early[2]);  // fewer empty cells
  EXPECT_GT(late[3], early[3]);  // bigger boards
  EXPECT_GT(late[4], early[4]);  // more arrows
  EXPECT_GT(late[5], early[5]);  // more junction decoys
  EXPECT_EQ(Read(1).solution.size(), 1u);
  const Shipped last = Read(300);
  EXPECT_EQ(last.level.col, 6);
  EXPECT_EQ(last.level.row, 8);
}

// The guided levels are solved by exactly the hand's slides, which nothing else can disturb.
TEST(RollBallLevels, GuidedLevelsAreSolvedByTheirSlidesAlone) {
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    const Shipped s = Read(n);
    EXPECT_EQ(s.level.col, 4);
    EXPECT_EQ(s.level.row, 4);
    const auto steps = RB_Generator::HandSolution(n);
    ASSERT_EQ(s.solution.size(), steps.size());
    RB_Board b = Board(s.level);
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(s.solution[i].x, steps[i].x);
      EXPECT_EQ(s.solution[i].y, steps[i].y);
      EXPECT_EQ(s.solution[i].move, steps[i].move);
      const int tile = b.TileAt(steps[i].x, s.level.row - 1 - steps[i].y);
      ASSERT_GE(tile, 0);
      EXPECT_FALSE(b.tiles[static_cast<size_t>(tile)].canRotate);
      int empties = 0;
      for (int k = 0; k < 4; ++k)
        empties += b.IsEmptyTile(b.tiles[static_cast<size_t>(tile)].X + deltaX[static_cast<size_t>(k)],
                                 b.tiles[static_cast<size_t>(tile)].Y + deltaY[static_cast<size_t>(k)]);
      EXPECT_EQ(empties, 1);
      ASSERT_TRUE(b.ApplyStep(s.solution[i], s.level.row));
      EXPECT_EQ(b.Solved(), i + 1 == steps.size());
    }
  }
}

// The generator is seeded per level: the recorded seed makes the shipped files again.
TEST(RollBallLevels, TheGeneratorRemakesShippedLevelsFromTheRecordedSeed) {
  RB_Generator generator(Catalogue());
  for (int n : {3, 40, 120}) {
    SCOPED_TRACE(n);
    auto made = generator.Generate(n, 24);
    ASSERT_TRUE(made);
    EXPECT_EQ(RB_LevelFile::Write(made->level, made->solution), ReadResource(RB_LevelFile::ResourcePath(n) + ".json"));
  }
}

}  // namespace
}  // namespace rbtest
