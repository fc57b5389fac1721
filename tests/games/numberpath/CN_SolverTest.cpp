/*
 * Checks the solver's counts and the generator's levels, on boards written by hand and then on
 * random ones. Each level goes through CN_Solver::Count or CN_Generator::CheckContent, and the
 * answer is compared with what the board allows. When exhausted is false the budget ended the
 * search, so the count is partial. The last test takes its expected counts from PlainCount, a
 * second search without pruning, so a cut that drops a solution shows as a difference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "games/numberpath/rules/CN_Generator.hpp"
#include "games/numberpath/rules/CN_Solver.hpp"
#include "tests/games/numberpath/CN_TestLevels.hpp"

namespace Quorvale::ChainsNumber {
namespace {

using test::Board;

// A step may go to any of the eight neighbours: in the wall case 3 lies diagonally from 2. In the
// last case 2 and 3 must fill both middle cells to get from 1 to 4, which leaves 5 the top right
// corner, out of reach of 4.
TEST(CN_Solver, CountsSolutionsByTheGamesRule) {
  struct Case {
    const char* what;
    std::vector<std::string> board;
    int solutions;
  } cases[] = {
      {"everything shown", {"1* 2* 3*", "6* 5* 4*"}, 1},
      {"a row", {"1* 2 3 4*"}, 1},
      {"two ways through the middle", {"1* 2 3*", "6* 5 4*"}, 2},
      {"a wall forces the way", {"1* 2 #", "# 4* 3"}, 1},
      {"no way: the shown 3 is two steps from 2's only cell", {"1* 2 # 3*"}, 0},
      {"no way: the far corner is left over", {"1* 2 3", "4* 5 6"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CN_SolveResult r = CN_Solver::Count(Board(c.board));
    EXPECT_TRUE(r.exhausted);
    EXPECT_EQ(r.solutions, c.solutions);
  }
}

TEST(CN_Solver, FirstSolutionIsTheNumberingOfAUniqueLevel) {
  const CN_Level level = Board({"1* 2* 3*", "6 5* 4*", "7* 8 9*"});
  const CN_SolveResult r = CN_Solver::Count(level);
  ASSERT_EQ(r.solutions, 1);
  ASSERT_EQ(r.first.size(), 9u);
  // The index is the number less one and the value is y * col + x, so the 5 at (1,1) gives
  // first[4] == 4.
  for (const CN_Level::Grid& g : level.grid) EXPECT_EQ(r.first[static_cast<size_t>(g.num - 1)], g.y * 3 + g.x);
}

TEST(CN_Solver, BudgetRunsOutOnAnOpenBoard) {
  // 6 x 6 with only the ends shown has a great many paths.
  CN_Level open;
  open.col = open.row = 6;
  // The numbers snake down the board, 6 at (5,0) and 7 right below it at (5,1), so at least one
  // solution exists.
  for (int i = 0; i < 36; ++i) {
    const int y = i / 6, x = y % 2 ? 5 - i % 6 : i % 6;
    open.grid.push_back({i, i + 1, x, y, i == 0 || i == 35});
  }
  // The limit is far above the budget, so the budget ends this search; solutions found by then are
  // still reported.
  const CN_SolveResult small = CN_Solver::Count(open, 1000000, 500);
  EXPECT_FALSE(small.exhausted);
  EXPECT_GT(small.solutions, 0);
  const CN_SolveResult two = CN_Solver::Count(open, 2);
  EXPECT_EQ(two.solutions, 2) << "counting stops at the limit";
}

TEST(CN_Generator, SameSeedSameLevelAndTheContentRulesHold) {
  const CN_Generator generator(7);
  for (int level : {1, 2, 3, 120}) {
    SCOPED_TRACE(level);
    auto a = generator.Generate(level);
    auto b = generator.Generate(level);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(CN_LevelFile::Write(a->level), CN_LevelFile::Write(b->level));
    EXPECT_EQ(CN_Generator::CheckContent(a->level, level), "");
    const CN_SolveResult r = CN_Solver::Count(a->level, 2, CN_Generator::kProofBudget);
    EXPECT_TRUE(r.exhausted);
    EXPECT_EQ(r.solutions, 1);
  }
  EXPECT_NE(CN_LevelFile::Write(CN_Generator(8).Generate(120)->level),
            CN_LevelFile::Write(generator.Generate(120)->level));
}

// Each reason is a piece of the text CheckContent returns. The first board also hides its last
// number, yet the answer must name the neighbours. The quarter case shows two of ten numbers.
TEST(CN_Generator, ContentCheckCatchesBrokenLevels) {
  struct Case {
    const char* what;
    CN_Level level;
    int number;
    const char* reason;
  } cases[] = {
      {"consecutive numbers apart", Board({"1* 3 2*"}), 3, "not neighbours"},
      {"too narrow", Board({"1* 2*", "4* 3*"}), 3, "columns"},
      {"too tall", Board({"1* 2* 3*", "6* 5* 4*", "7* 8* 9*", "12* 11* 10*", "13* 14* 15*", "18* 17* 16*"}), 3,
       "too tall"},
      {"a guided level too large", Board({"1* 2* 3* 4* 5*", "10* 9* 8* 7* 6*"}), 1, "4 x 4"},
      {"too few numbers shown", Board({"1* 2 3 4 5", "10* 9 8 7 6"}), 3, "quarter"},
      {"the last number hidden", Board({"1* 2* 3*", "6 5* 4*"}), 3, "last number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(CN_Generator::CheckContent(c.level, c.number).find(c.reason), std::string::npos)
        << CN_Generator::CheckContent(c.level, c.number);
  }
}

}  // namespace
}  // namespace Quorvale::ChainsNumber

// The pruning never loses a solution: on small random boards the solver's count equals a plain
// search's that tries every king path by the game's rule.
namespace Quorvale::ChainsNumber {
namespace {

// Tries each cell at each step, so its time grows fast with the hidden cells. The board needs a 1
// and numbers without gaps.
int PlainCount(const CN_Level& level) {
  const int size = level.col * level.row;
  std::vector<int> shownAt(CN_LevelFile::kMaxNumber + 2, -1), shownNum(static_cast<size_t>(size), 0);
  std::vector<bool> open(static_cast<size_t>(size), false), used(static_cast<size_t>(size), false);
  int n = 0, start = -1;
  for (const CN_Level::Grid& g : level.grid) n = std::max(n, g.num);
  for (const CN_Level::Grid& g : level.grid) {
    const int p = g.y * level.col + g.x;
    if (g.num == 0) continue;
    open[static_cast<size_t>(p)] = true;
    if (g.num == 1) start = p;
    // The last number's cell counts as known even when hidden, so a path can end nowhere else.
    if (g.show || g.num == n) {
      shownAt[static_cast<size_t>(g.num)] = p;
      shownNum[static_cast<size_t>(p)] = g.num;
    }
  }
  int count = 0;
  std::function<void(int, int)> walk = [&](int head, int k) {
    if (k == n) {
      ++count;
      return;
    }
    for (int q = 0; q < size; ++q) {
      if (!open[static_cast<size_t>(q)] || used[static_cast<size_t>(q)]) continue;
      // Columns and rows are compared apart: on three columns, cells 2 and 3 are neighbours by
      // index but lie two columns apart.
      if (std::max(std::abs(q % level.col - head % level.col), std::abs(q / level.col - head / level.col)) != 1)
        continue;
      const bool shownHere = shownNum[static_cast<size_t>(q)] != 0;
      // A cell with a known number takes just that number, and a number with a known cell goes
      // nowhere else.
      if (shownHere ? shownNum[static_cast<size_t>(q)] != k + 1 : shownAt[static_cast<size_t>(k + 1)] >= 0) continue;
      used[static_cast<size_t>(q)] = true;
      walk(q, k + 1);
      used[static_cast<size_t>(q)] = false;
    }
  };
  used[static_cast<size_t>(start)] = true;
  walk(start, 1);
  return count;
}

TEST(CN_Solver, CountsAsManyAsAPlainSearchOnRandomSmallBoards) {
  int unique = 0, several = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    // A board from the generator's walk with a random share of its numbers hidden.
    std::optional<CN_Generated> g = CN_Generator(seed).Generate(3 + static_cast<int>(seed % 40));
    ASSERT_TRUE(g);
    CN_Level level = g->level;
    // The seed is at least 1 and the factor odd, so bits is not zero; from zero the shifts below
    // would stay at zero.
    std::uint64_t bits = seed * 0x9E3779B97F4A7C15ULL;
    for (CN_Level::Grid& cell : level.grid) {
      bits ^= bits << 13;
      bits ^= bits >> 7;
      bits ^= bits << 17;
      if (cell.num > 1 && bits % 3 == 0) cell.show = false;
    }
    const int plain = PlainCount(level);
    const CN_SolveResult r = CN_Solver::Count(level, 1 << 30, 1LL << 40);
    ASSERT_TRUE(r.exhausted);
    EXPECT_EQ(r.solutions, plain) << "seed " << seed;
    unique += plain == 1;
    several += plain > 1;
  }
  EXPECT_GT(unique, 0);
  EXPECT_GT(several, 0) << "the boards include ambiguous ones";
}

}  // namespace
}  // namespace Quorvale::ChainsNumber
