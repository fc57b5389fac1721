/*
 * Checks the solver against an independent count and against the rules of the board. Explore walks
 * every position reachable from small random deals, and its numbers must equal those of the
 * exhaustive search. Larger deals use the exhaustive result as the measure for the default search
 * and for the lower bound. PlaysToAWin replays returned moves, so a solution counts only if the
 * board accepts each step and ends won. Random engines have fixed seeds and are passed on from
 * deal to deal, so the deals depend on the order of the calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "games/ballsort/rules/SortBallSolver.hpp"

namespace Quorvale::SortBall {
namespace {

using Tubes = std::vector<std::vector<int>>;

// Plays the moves on a copy of the board through the rules; true when every move is legal and
// the board ends won.
bool PlaysToAWin(const SortBallBoard& start, const std::vector<SortBallMove>& moves) {
  SortBallBoard board = start;
  for (SortBallMove move : moves) {
    if (!board.Apply(move)) return false;
  }
  return board.IsWon();
}

// A plain breadth-first count over every reachable position, written apart from the solver
// to check its numbers: positions, positions with no win left, and the fewest moves.
struct Reference {
  size_t positions = 0;
  size_t deadEnds = 0;
  // Stays -1 when no win can be reached, the same value the solver gives as solutionLength, so the
  // two compare directly.
  int fewestMoves = -1;
};

// Works in two passes. The first goes forward from the start, recording the depth of each position
// and the positions one move away. The second goes backward from the won positions to find those
// that can still reach a win; the rest are dead ends. Both use sorted tubes as the key, so {{1},
// {0}} and {{0}, {1}} count as one position.
Reference Explore(const SortBallBoard& start) {
  auto canonical = [](Tubes tubes) {
    std::sort(tubes.begin(), tubes.end());
    return tubes;
  };
  // Besides the move count, depth serves as the set of positions already seen.
  std::map<Tubes, int> depth;
  std::map<Tubes, std::set<Tubes>> children;
  std::deque<Tubes> queue;
  depth[canonical(start.Tubes())] = 0;
  queue.push_back(canonical(start.Tubes()));
  Reference result;
  while (!queue.empty()) {
    Tubes tubes = queue.front();
    queue.pop_front();
    SortBallBoard board(start.Capacity(), tubes);
    // The queue hands out positions in order of depth, so the first won one has the fewest moves.
    // The walk goes on from there, because the counts have to cover everything reachable.
    if (board.IsWon() && result.fewestMoves < 0) result.fewestMoves = depth[tubes];
    for (SortBallMove move : board.LegalMoves()) {
      SortBallBoard next = board;
      next.Apply(move);
      Tubes key = canonical(next.Tubes());
      children[tubes].insert(key);
      // emplace succeeds only on the first arrival, which in this order is also the shortest way
      // there. Later arrivals add an edge to children but do not queue the position again.
      if (depth.emplace(key, depth[tubes] + 1).second) queue.push_back(key);
    }
  }
  std::set<Tubes> alive;
  for (const auto& [tubes, d] : depth)
    if (SortBallBoard(start.Capacity(), tubes).IsWon()) alive.insert(tubes);
  // The map's order has nothing to do with the order of play, so a position may be passed over
  // before its child is known to be alive. Passes repeat until one adds nothing.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [tubes, next] : children) {
      if (alive.count(tubes)) continue;
      for (const Tubes& child : next) {
        if (alive.count(child)) {
          alive.insert(tubes);
          grew = true;
          break;
        }
      }
    }
  }
  result.positions = depth.size();
  result.deadEnds = depth.size() - alive.size();
  return result;
}

// Fills the first tubes to the top and leaves emptyTubes of them empty: with 2 colours of 3, balls
// 0 to 2 go into tube 0 and 3 to 5 into tube 1. Nothing prevents a tube that is complete from the
// start.
SortBallBoard RandomDeal(std::mt19937& random, int colours, int capacity, int emptyTubes) {
  std::vector<int> balls;
  for (int c = 0; c < colours; ++c) balls.insert(balls.end(), capacity, c);
  std::shuffle(balls.begin(), balls.end(), random);
  Tubes tubes(colours + emptyTubes);
  for (size_t i = 0; i < balls.size(); ++i) tubes[i / capacity].push_back(balls[i]);
  std::shuffle(tubes.begin(), tubes.end(), random);  // empty tubes anywhere, not only last
  return SortBallBoard(capacity, tubes);
}

const SortBallSolver::Options kExhaustive{SortBallSolver::Search::Exhaustive, 1'000'000};

TEST(SortBallSolver, ExhaustiveSearchMatchesAPlainCount) {
  std::mt19937 random(5);
  struct Size {
    int colours, capacity, empty;
  };
  // The sizes stay small because Explore stores every position together with all its successors.
  const Size sizes[] = {{2, 3, 1}, {3, 3, 1}, {3, 4, 1}, {3, 3, 2}, {4, 3, 1}, {4, 4, 1}};
  for (const Size& size : sizes) {
    for (int deal = 0; deal < 4; ++deal) {
      SortBallBoard board = RandomDeal(random, size.colours, size.capacity, size.empty);
      SCOPED_TRACE(testing::Message() << size.colours << " colours of " << size.capacity << ", deal " << deal);
      Reference expected = Explore(board);
      SortBallSolution solution = SortBallSolver::Solve(board, kExhaustive);
      EXPECT_TRUE(solution.stats.exhaustive);
      EXPECT_EQ(solution.stats.exploredStates, expected.positions);
      EXPECT_EQ(solution.stats.deadEndStates, expected.deadEnds);
      EXPECT_DOUBLE_EQ(solution.stats.deadEndShare,
                       static_cast<double>(expected.deadEnds) / static_cast<double>(expected.positions));
      EXPECT_EQ(solution.solved, expected.fewestMoves >= 0);
      EXPECT_EQ(solution.stats.solutionLength, expected.fewestMoves);
      if (solution.solved) {
        EXPECT_TRUE(PlaysToAWin(board, solution.moves));
      }
    }
  }
}

TEST(SortBallSolver, BestFirstSolutionsPlayToAWin) {
  std::mt19937 random(11);
  int solved = 0;
  for (int deal = 0; deal < 12; ++deal) {
    // Deals cycle through 5, 6 and 7 colours, which with two empty tubes makes boards of 7 to 9
    // tubes.
    SortBallBoard board = RandomDeal(random, 5 + deal % 3, 4, 2);
    SortBallSolution solution = SortBallSolver::Solve(board);
    SortBallSolution exact = SortBallSolver::Solve(board, kExhaustive);
    ASSERT_EQ(solution.solved, exact.solved) << "deal " << deal;
    if (!solution.solved) continue;
    ++solved;
    EXPECT_TRUE(PlaysToAWin(board, solution.moves)) << "deal " << deal;
    EXPECT_EQ(solution.stats.solutionLength, static_cast<int>(solution.moves.size()));
    EXPECT_GE(solution.stats.solutionLength, exact.stats.solutionLength) << "nothing beats the fewest moves";
  }
  // Unsolvable deals are skipped above, so without this the test could pass having replayed
  // nothing.
  EXPECT_GT(solved, 0);
}

TEST(SortBallSolver, KnownBoards) {
  // Two full mixed tubes and nowhere to go.
  SortBallBoard stuck(2, {{0, 1}, {1, 0}});
  // No move is possible, so the start is the only position explored and also a dead end, which
  // makes the share 1 of 1.
  SortBallSolution none = SortBallSolver::Solve(stuck, kExhaustive);
  EXPECT_FALSE(none.solved);
  EXPECT_EQ(none.stats.solutionLength, -1);
  EXPECT_EQ(none.stats.exploredStates, 1u);
  EXPECT_DOUBLE_EQ(none.stats.deadEndShare, 1.0);

  // The extra tube is what makes it solvable: three moves at the fewest.
  ASSERT_TRUE(stuck.AddTube());
  // One way in three: the 1 on tube 0 goes to the new tube, the 0 on tube 1 goes onto tube 0, and
  // the two 1s left alone are joined.
  SortBallSolution three = SortBallSolver::Solve(stuck, kExhaustive);
  ASSERT_TRUE(three.solved);
  EXPECT_EQ(three.stats.solutionLength, 3);
  EXPECT_TRUE(PlaysToAWin(stuck, three.moves));

  // The level-1 shape: one move from tube 0 onto tube 1.
  SortBallBoard tutorial(4, {{0}, {0, 0, 0}});
  SortBallSolution one = SortBallSolver::Solve(tutorial, kExhaustive);
  ASSERT_TRUE(one.solved);
  EXPECT_EQ(one.moves, (std::vector<SortBallMove>{{0, 1}}));
}

TEST(SortBallSolver, MovesAreInTheBoardsOwnTubeOrder) {
  // The search sorts tubes internally; the answer must still name the board's tubes.
  SortBallBoard board(3, {{}, {2, 1, 0}, {0, 2, 1}, {1, 0, 2}, {}});
  // A plain sort would put both empty tubes first, so index 1 would be an empty tube there and a
  // full one here. Moves left in sorted numbering would name the wrong tubes.
  for (const SortBallSolver::Options& options : {SortBallSolver::Options{}, kExhaustive}) {
    SortBallSolution solution = SortBallSolver::Solve(board, options);
    ASSERT_TRUE(solution.solved);
    EXPECT_TRUE(PlaysToAWin(board, solution.moves));
  }
}

TEST(SortBallSolver, LowerBoundNeverExceedsTheFewestMoves) {
  std::mt19937 random(23);
  for (int deal = 0; deal < 30; ++deal) {
    // The remainders are tied together: even deals have 2 or 4 colours, capacity 3 and one empty
    // tube, and odd ones 3 or 5 colours, capacity 4 and two. Deal 5, for example, has 3 colours of
    // 4 with two empty tubes.
    SortBallBoard board = RandomDeal(random, 2 + deal % 4, 3 + deal % 2, 1 + deal % 2);
    SortBallSolution exact = SortBallSolver::Solve(board, kExhaustive);
    // An unsolved board has length -1, which a bound of 0 or more would always exceed.
    if (!exact.solved) continue;
    EXPECT_LE(SortBallSolver::MovesLowerBound(board), exact.stats.solutionLength) << "deal " << deal;
  }
  EXPECT_EQ(SortBallSolver::MovesLowerBound(SortBallBoard(2, {{0, 0}, {}, {1, 1}})), 0);
  EXPECT_EQ(SortBallSolver::MovesLowerBound(SortBallBoard(2, {{0}, {0}, {1, 1}})), 1);
}

TEST(SortBallSolver, StopsAtTheStateLimit) {
  std::mt19937 random(3);
  SortBallBoard board = RandomDeal(random, 6, 4, 2);
  SortBallSolution cut = SortBallSolver::Solve(board, {SortBallSolver::Search::Exhaustive, 50});
  EXPECT_TRUE(cut.stats.hitStateLimit);
  EXPECT_FALSE(cut.stats.exhaustive);
  // The board has 8 tubes, so one position has at most 8 * 7 = 56 moves to another tube, which
  // stays within the 64 allowed here.
  EXPECT_LE(cut.stats.exploredStates, 50u + 64u) << "one expansion may pass the limit by its children";
}

}  // namespace
}  // namespace Quorvale::SortBall
