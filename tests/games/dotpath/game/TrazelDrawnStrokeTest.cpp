// What the scene draws is the rules' stroke and nothing else: after each way the stroke changes
// (the layout, steps under a finger, refused steps, the cut back, the restart, a hint, the win and
// the next level's layout) the main line runs through the stroke's cells in order and exactly the
// dots on the stroke show the visited sprite.
#include <algorithm>

#include "games/dotpath/rules/Level.hpp"
#include "tests/games/dotpath/TrazelTestLevels.hpp"
#include "tests/games/dotpath/game/TrazelFixture.hpp"

namespace trazeltest {
namespace {

std::string LevelFile(const std::vector<std::string>& picture) { return Trazel::WriteLevel(Picture(picture)); }

class TrazelDrawnStroke : public TrazelFixture {
 protected:
  static void ExpectDrawnIsTheRulesStroke(const std::string& after) {
    SCOPED_TRACE("after " + after);
    const Board& b = TheBoard();
    const std::vector<Cell>& stroke = b.state.stroke();
    ASSERT_FALSE(stroke.empty());
    const std::vector<engine::Vec3>& drawn = Line::Instance()->lrMain->positions();
    ASSERT_EQ(drawn.size(), stroke.size()) << "one line point a cell of the stroke";
    for (size_t i = 0; i < stroke.size(); ++i) {
      const engine::Vec3 at = CellObject(stroke[i])->transform().position();
      EXPECT_NEAR(drawn[i].x, at.x, 1e-4f) << "point " << i;
      EXPECT_NEAR(drawn[i].y, at.y, 1e-4f) << "point " << i;
    }
    for (int x = 0; x < b.Col; ++x)
      for (int y = 0; y < b.Row; ++y) {
        const Cell c{x, y};
        if (PointAt(c).value == Trazel::kWall) continue;
        const bool onStroke = std::find(stroke.begin(), stroke.end(), c) != stroke.end();
        EXPECT_EQ(ShowsVisited(c), onStroke) << "the dot at " << x << "," << y;
      }
  }
};

TEST_F(TrazelDrawnStroke, TheLineAndTheLitDotsFollowTheRulesStrokeThroughEveryChange) {
  // Level 3: no free hint starts by itself; the coins pay for one.
  UseLevels({{3, LevelFile({"1234", "8765"})}, {4, LevelFile({"125", "#34"})}});
  Enter(3, 250);
  ExpectDrawnIsTheRulesStroke("the layout");

  Stroke({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}, false);
  ASSERT_EQ(TheBoard().state.stroke().size(), 5u);
  ExpectDrawnIsTheRulesStroke("five steps");
  // The finger goes on over a covered dot and a far one: both refused.
  engine::Input::InjectMove(ScreenOf({3, 0}));
  Frames(1);
  engine::Input::InjectMove(ScreenOf({0, 1}));
  Frames(1);
  Release({0, 1});
  ASSERT_EQ(TheBoard().state.stroke().size(), 5u);
  ExpectDrawnIsTheRulesStroke("refused steps");

  PressOn({1, 0});
  ASSERT_EQ(TheBoard().state.stroke().size(), 2u);
  ExpectDrawnIsTheRulesStroke("the cut back to the second dot");
  Stroke({{1, 0}, {1, 1}, {2, 1}});
  ASSERT_EQ(TheBoard().state.stroke().size(), 4u);
  ExpectDrawnIsTheRulesStroke("new steps after the cut back");
  PressOn({0, 0});
  ASSERT_EQ(TheBoard().state.stroke().size(), 1u);
  ExpectDrawnIsTheRulesStroke("the cut back to the start");

  Stroke({{0, 0}, {0, 1}, {1, 1}});
  Tap("Restart");
  ASSERT_EQ(TheBoard().state.stroke().size(), 1u);
  ExpectDrawnIsTheRulesStroke("the restart");

  Tap("Hint");
  ASSERT_TRUE(Line::Instance()->isHinted());
  Stroke({{0, 0}, {1, 0}, {2, 0}});
  Seconds(1.f);
  ExpectDrawnIsTheRulesStroke("steps under a running hint");
  Tap("Restart");
  ExpectDrawnIsTheRulesStroke("the restart that removes the hint");

  WinLevel();
  ExpectDrawnIsTheRulesStroke("the win");
  Next();
  ASSERT_EQ(TheBoard().Col, 3);
  ExpectDrawnIsTheRulesStroke("the next level's layout");
  Stroke({{0, 0}, {1, 0}, {1, 1}});
  ExpectDrawnIsTheRulesStroke("steps on the next level");
}

}  // namespace
}  // namespace trazeltest
