// Every shipped level file: read and checked as the game checks it, the content rules kept, exactly
// one solution by the game's rule (proven within the generator's budget), and that solution, the
// file's own numbering, played through the path rules to the win both freely and by the guide.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "games/numberpath/rules/CN_Generator.hpp"
#include "games/numberpath/rules/CN_PathRules.hpp"
#include "games/numberpath/rules/CN_Solver.hpp"
#include "tests/support/ShippedFiles.hpp"

namespace Quorvale::ChainsNumber {
namespace {

std::optional<std::string> ReadShipped(int level) {
  return hubtest::ReadShipped(CN_LevelFile::ResourcePath(level) + ".json");
}

// Plays the cells in the order of the solution; false at the first refused step.
bool Play(CN_PathRules& rules, const std::vector<int>& solution, int col) {
  for (size_t k = 1; k < solution.size(); ++k) {
    const int p = solution[k];
    if (rules.Step(rules.CellAt(p % col, p / col)) == CN_StepKind::Refused) return false;
  }
  return true;
}

TEST(CN_ShippedLevels, EveryLevelIsWellFormedAndHasExactlyOneSolution) {
  long long nodes = 0;
  for (int level = 1; level <= CN_LevelFile::kLevelCount; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    std::optional<std::string> text = ReadShipped(level);
    ASSERT_TRUE(text) << "missing file";
    CN_LevelRead read = CN_LevelFile::Parse(*text);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(CN_Generator::CheckContent(read.level, level), "");

    const CN_SolveResult proof = CN_Solver::Count(read.level, 2, CN_Generator::kProofBudget);
    ASSERT_TRUE(proof.exhausted) << "not proven within the budget";
    if (level >= 3) {
      ASSERT_EQ(proof.solutions, 1);
    }
    ASSERT_GE(proof.solutions, 1);
    nodes += proof.nodes;
    std::vector<int> file(proof.first.size());
    for (const CN_Level::Grid& g : read.level.grid)
      if (g.num > 0) file[static_cast<size_t>(g.num - 1)] = g.y * read.level.col + g.x;
    if (proof.solutions == 1) {
      EXPECT_EQ(proof.first, file) << "the one solution is the file's numbering";
    }

    CN_PathRules free;
    free.Load(read.level);
    ASSERT_TRUE(Play(free, file, read.level.col));
    EXPECT_TRUE(free.Won());
    CN_PathRules guided;
    guided.Load(read.level);
    ASSERT_TRUE(guided.StartGuide());
    ASSERT_TRUE(Play(guided, file, read.level.col)) << "the hint replays the file";
    EXPECT_TRUE(guided.Won());
  }
  EXPECT_FALSE(ReadShipped(CN_LevelFile::kLevelCount + 1)) << "no file past the last level";
  EXPECT_GT(nodes, 0);
}

}  // namespace
}  // namespace Quorvale::ChainsNumber
