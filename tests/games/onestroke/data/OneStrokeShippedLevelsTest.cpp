// Every shipped level file: it reads and checks whole, keeps the content rules, its edge list played
// through the game's rules wins exactly at its last step, and the independent search finds a stroke
// that really uses every pass.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "games/onestroke/rules/OneStroke_Level.hpp"
#include "tests/support/NoRepeats.hpp"
#include "tools/onestroke_gen/OneStrokeGenerator.hpp"
#include "tools/onestroke_gen/OneStrokeSolver.hpp"
#include "tools/onestroke_gen/OneStrokeVerifier.hpp"

namespace Quorvale::OneStroke {
namespace {

std::string ReadFile(int32_t n) {
  std::ifstream in(std::string(HUB_TEST_RESOURCES) + "/onestroke/lvl" + std::to_string(n) + ".json");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The search's stroke, checked step by step against the level's pairs.
std::string CheckStroke(const OneStroke_Level& level, const std::vector<std::string>& balls) {
  std::map<std::pair<std::string, std::string>, int> left;  // (from, to) passes; both ways unless one-way
  std::map<std::pair<std::string, std::string>, bool> oneWay;
  for (const Edge& e : level.edges) {
    auto key = std::minmax(e.start, e.end);
    left[key] = std::max(left[key], e.repeat);
    if (e.locked) oneWay[{e.end, e.start}] = true;
  }
  for (size_t i = 1; i < balls.size(); ++i) {
    auto key = std::minmax(balls[i - 1], balls[i]);
    if (left[key] <= 0) return "step " + std::to_string(i) + " has no pass left";
    if (oneWay.contains({balls[i - 1], balls[i]})) return "step " + std::to_string(i) + " against a one-way edge";
    --left[key];
  }
  for (auto& [key, n] : left)
    if (n != 0) return "pair " + key.first + "-" + key.second + " not fully passed";
  return {};
}

TEST(OneStrokeShippedLevels, EveryLevelIsWellFormedReplaysToItsWinAndIsSolvedBySearch) {
  const OneStrokeSolver solver(OneStrokeGenerator::kSearchBudget);
  double ballsFirstStage = 0, ballsLastStage = 0, passesFirstStage = 0, passesLastStage = 0;
  for (int32_t n = 1; n <= kLevelCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    LevelReadResult r = ReadLevel(ReadFile(n));
    ASSERT_TRUE(r.level) << r.error;
    const OneStroke_Level& level = *r.level;
    ASSERT_EQ(CheckContent(level, n), "");
    ASSERT_EQ(ReplayEdgeList(level), "");
    SolveResult s = solver.Solve(level);
    ASSERT_TRUE(s.solved) << (s.gaveUp ? "the search ran out of budget" : "no stroke");
    ASSERT_EQ(CheckStroke(level, s.balls), "");
    const double balls = static_cast<double>(level.vertices.size()), passes = static_cast<double>(level.edges.size());
    if (n <= 30) {
      ballsFirstStage += balls;
      passesFirstStage += passes;
    } else if (n > 720) {
      ballsLastStage += balls;
      passesLastStage += passes;
    }
  }
  // The levels grow: about 3 balls and passes at the start, about 30 balls and 60 passes at the end.
  EXPECT_LT(ballsFirstStage / 30, 8);
  EXPECT_GT(ballsLastStage / 38, 27);
  EXPECT_LT(passesFirstStage / 30, 10);
  EXPECT_GT(passesLastStage / 38, 55);
}

// The same graph with its balls moved is the same puzzle: no level repeats another that way.
TEST(OneStrokeShippedLevels, NoLevelRepeatsAnotherAsAGraph) {
  std::vector<std::pair<int, std::string>> forms;
  for (int32_t n = 1; n <= kLevelCount; ++n) {
    LevelReadResult r = ReadLevel(ReadFile(n));
    ASSERT_TRUE(r.level) << "level " << n << ": " << r.error;
    forms.emplace_back(n, CanonicalForm(*r.level));
  }
  levelrepeats::ExpectNone(forms);
}

}  // namespace
}  // namespace Quorvale::OneStroke
