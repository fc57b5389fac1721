// The table of passes, the stroke with its punitive undo, and the win, on small hand-made graphs.
#include <gtest/gtest.h>

#include "games/onestroke/rules/OneStroke_Board.hpp"

namespace Quorvale::OneStroke {
namespace {

OneStroke_Level Graph(std::vector<Edge> edges, int balls = 4) {
  OneStroke_Level level;
  for (int i = 0; i < balls; ++i) level.vertices.push_back({std::to_string(i), 100.f * static_cast<float>(i), 0});
  level.edges = std::move(edges);
  return level;
}

Edge E(const char* s, const char* e, int repeat = 1, bool locked = false) { return {s, e, repeat, locked, 0}; }

TEST(OneStrokeIndex, IdsToTableIndices) {
  const std::pair<const char*, int32_t> cases[] = {{"7", 7}, {"B", 1}, {"12", 12}, {"1C", 12},
                                                   {"A", 0}, {"0", 0}, {"Z", 25},  {"29", 29}};
  for (auto [id, index] : cases) EXPECT_EQ(ConvertStringToNumber(id), index) << id;
  // Letters and digits can name the same entry.
  EXPECT_EQ(ConvertStringToNumber("B"), ConvertStringToNumber("1"));
  EXPECT_EQ(ConvertStringToNumber("A"), ConvertStringToNumber("0"));
}

TEST(OneStrokeTable, APairListedTwiceKeepsTheLargerCountBothWays) {
  OneStroke_Board b;
  b.Load(Graph({E("0", "1", 2), E("1", "0", 3)}));
  EXPECT_EQ(b.Remaining(0, 1), 3);
  EXPECT_EQ(b.Remaining(1, 0), 3);
  b.Load(Graph({E("0", "1", 3), E("0", "1", 2)}));
  EXPECT_EQ(b.Remaining(0, 1), 3);
}

TEST(OneStrokeTable, RepeatZeroNeverTracedAndNeverInTheWay) {
  OneStroke_Board b;
  b.Load(Graph({E("0", "1", 0), E("1", "2")}));
  ASSERT_TRUE(b.Press("0").accepted);
  EXPECT_FALSE(b.Enter("1").accepted);
  ASSERT_TRUE(b.UndoMovement());
  ASSERT_TRUE(b.Press("1").accepted);
  StepOutcome last = b.Enter("2");
  EXPECT_TRUE(last.accepted);
  EXPECT_TRUE(last.won);
}

TEST(OneStrokeTable, NoEdgesIsWonByTheFirstPress) {
  OneStroke_Board b;
  b.Load(Graph({}));
  StepOutcome first = b.Press("2");
  EXPECT_TRUE(first.won);
  EXPECT_TRUE(b.IsWin());
  EXPECT_FALSE(b.Press("1").accepted);  // nothing after the win
}

TEST(OneStrokeStroke, HeadAgainAndUnjoinedBallsAreRefused) {
  OneStroke_Board b;
  b.Load(Graph({E("0", "1"), E("1", "2")}));
  ASSERT_TRUE(b.Press("1").accepted);
  EXPECT_FALSE(b.Press("1").accepted);
  EXPECT_FALSE(b.Enter("3").accepted);
  EXPECT_EQ(b.current(), "1");
  EXPECT_EQ(b.undoCount(), 1u);
  // A step goes either way along an unlocked edge.
  EXPECT_TRUE(b.Enter("0").accepted);
  EXPECT_EQ(b.Remaining(0, 1), 0);
  EXPECT_EQ(b.Remaining(1, 0), 0);
  EXPECT_EQ(b.stroke(), (std::vector<std::string>{"1", "0"}));
}

TEST(OneStrokeStroke, ThreePassesCountDownAndUndoGivesThemBack) {
  OneStroke_Board b;
  b.Load(Graph({E("0", "1", 3)}));
  ASSERT_TRUE(b.Press("0").accepted);
  ASSERT_TRUE(b.Enter("1").accepted);
  EXPECT_EQ(b.Remaining(0, 1), 2);
  ASSERT_TRUE(b.Enter("0").accepted);  // backwards along it
  EXPECT_EQ(b.Remaining(1, 0), 1);
  ASSERT_TRUE(b.UndoMovement());
  EXPECT_EQ(b.Remaining(0, 1), 2);
  EXPECT_EQ(b.current(), "1");
  ASSERT_TRUE(b.Enter("0").accepted);
  StepOutcome last = b.Enter("1");
  EXPECT_TRUE(last.won);
  EXPECT_FALSE(b.Enter("0").accepted);
}

TEST(OneStrokeStroke, OneWayBackwardsIsRefusedAndCostsTheLastStep) {
  OneStroke_Board b;
  b.Load(Graph({E("0", "1", 1, true), E("1", "2"), E("2", "3")}));
  // From a one-ball stroke: the first ball itself is taken back.
  ASSERT_TRUE(b.Press("1").accepted);
  StepOutcome back = b.Enter("0");
  EXPECT_FALSE(back.accepted);
  EXPECT_TRUE(back.oneWayRefused);
  EXPECT_TRUE(back.undone);
  EXPECT_FALSE(b.current().has_value());
  EXPECT_EQ(b.undoCount(), 0u);
  // After two steps: one step back, with its pass returned.
  ASSERT_TRUE(b.Press("3").accepted);
  ASSERT_TRUE(b.Enter("2").accepted);
  ASSERT_TRUE(b.Enter("1").accepted);
  back = b.Enter("0");
  EXPECT_TRUE(back.oneWayRefused);
  EXPECT_EQ(b.current(), "2");
  EXPECT_EQ(b.Remaining(1, 2), 1);
  // Forwards it is an ordinary step.
  OneStroke_Board f;
  f.Load(Graph({E("0", "1", 1, true)}));
  ASSERT_TRUE(f.Press("0").accepted);
  EXPECT_TRUE(f.Enter("1").won);
}

TEST(OneStrokeStroke, TheFirstEdgeInFileOrderDecides) {
  // A one-way listing before an open one of the same pair refuses the reverse step.
  OneStroke_Board b;
  b.Load(Graph({E("0", "1", 2, true), E("1", "0", 2)}));
  ASSERT_TRUE(b.Press("1").accepted);
  EXPECT_TRUE(b.Enter("0").oneWayRefused);
  // The other order lets it through.
  b.Load(Graph({E("1", "0", 2), E("0", "1", 2, true)}));
  ASSERT_TRUE(b.Press("1").accepted);
  EXPECT_TRUE(b.Enter("0").accepted);
}

TEST(OneStrokeStroke, UndoingEverythingLeavesNoHeadAndAnEmptyUndoRefuses) {
  OneStroke_Board b;
  b.Load(Graph({E("0", "1"), E("1", "2")}));
  ASSERT_TRUE(b.Press("0").accepted);
  ASSERT_TRUE(b.Enter("1").accepted);
  EXPECT_TRUE(b.UndoMovement());
  EXPECT_TRUE(b.UndoMovement());
  EXPECT_FALSE(b.current().has_value());
  EXPECT_TRUE(b.stroke().empty());
  EXPECT_FALSE(b.UndoMovement());
  EXPECT_EQ(b.Remaining(0, 1), 1);
  // A new stroke may start anywhere.
  EXPECT_TRUE(b.Press("2").accepted);
}

}  // namespace
}  // namespace Quorvale::OneStroke
