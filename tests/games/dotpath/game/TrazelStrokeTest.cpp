// The stroke under a real finger: steps to orthogonal neighbours only, one touch sound a dot, the
// cut back by pressing a covered dot, and the win only when the finger lifts.
#include "engine/audio/Audio.hpp"
#include "games/dotpath/rules/Level.hpp"
#include "tests/games/dotpath/TrazelTestLevels.hpp"
#include "tests/games/dotpath/game/TrazelFixture.hpp"

namespace trazeltest {
namespace {

std::string File(const std::vector<std::string>& picture) { return Trazel::WriteLevel(Picture(picture)); }

int TouchSounds() {
  int n = 0;
  for (const auto& p : engine::Audio::Plays()) n += p.clip.find("Trazel/touch") != std::string::npos ? 1 : 0;
  return n;
}

class TrazelStroke : public TrazelFixture {
 protected:
  // Level 3: no free hint runs over the board.
  void EnterAt3(const std::vector<std::string>& picture) {
    UseLevels({{3, File(picture)}});
    Enter(3);
  }
};

TEST_F(TrazelStroke, DraggingAlongARowAddsEachDotWithOneSoundAndDiagonalsAddNothing) {
  EnterAt3({"1234", "8765"});
  engine::Audio::ClearPlays();
  Stroke({{0, 0}, {1, 0}, {2, 0}}, false);
  EXPECT_EQ(TheBoard().state.stroke().size(), 3u);
  EXPECT_EQ(TouchSounds(), 2);
  EXPECT_EQ(Line::Instance()->lrMain->positionCount(), 3);
  // From (2, 0) the finger slides to the diagonal (3, 1): nothing, until it reaches (3, 0).
  engine::Input::InjectMove(ScreenOf({3, 1}));
  Frames(1);
  EXPECT_EQ(TheBoard().state.stroke().size(), 3u);
  EXPECT_EQ(TouchSounds(), 2);
  engine::Input::InjectMove(ScreenOf({3, 0}));
  Frames(1);
  engine::Input::InjectMove(ScreenOf({3, 1}));
  Frames(1);
  EXPECT_EQ(TheBoard().state.stroke().size(), 5u);
  EXPECT_EQ(TouchSounds(), 4);
  // A far jump (one frame from (3, 1) to (0, 1)) is refused: only neighbours of the end count.
  engine::Input::InjectMove(ScreenOf({0, 1}));
  Frames(1);
  EXPECT_EQ(TheBoard().state.stroke().size(), 5u);
  Release({0, 1});
  EXPECT_TRUE(TheGame().start) << "no win with dots left";
}

TEST_F(TrazelStroke, TheWinComesOnlyWhenTheFingerLiftsAndOnlyOnce) {
  EnterAt3({"123", "654"});
  const int walletBefore = Quorvale::GM_Utils::coin;
  Stroke({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}, false);
  ASSERT_TRUE(TheBoard().state.AllCovered());
  Seconds(1.f);
  EXPECT_FALSE(TheGame().win) << "every dot covered, the finger still down";
  EXPECT_FALSE(Active("WinPanel"));
  Release({0, 1});
  EXPECT_TRUE(TheGame().win);
  EXPECT_FALSE(TheGame().start) << "input stops";
  Seconds(0.5f);
  EXPECT_TRUE(Active("WinPanel"));
  EXPECT_EQ(TheGame().coin, 35);
  EXPECT_EQ(Quorvale::GM_Utils::coin, walletBefore + 35);
  // More presses and releases change nothing.
  PressOn({0, 0});
  PressOn({2, 1});
  Seconds(0.5f);
  EXPECT_EQ(TheGame().coin, 35);
  EXPECT_EQ(Quorvale::GM_Utils::coin, walletBefore + 35);
  EXPECT_EQ(TheBoard().state.stroke().size(), 6u);
}

TEST_F(TrazelStroke, PressingTheThirdDotOfASevenDotStrokeCutsItBack) {
  EnterAt3({"1234", "8765"});
  const std::vector<Cell> seven{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}};
  Stroke(seven);
  ASSERT_EQ(TheBoard().state.stroke().size(), 7u);
  PressOn({2, 0});
  EXPECT_EQ(TheBoard().state.stroke().size(), 3u);
  EXPECT_EQ(Line::Instance()->lrMain->positionCount(), 3);
  EXPECT_EQ(Board::currentPoint().x, 2);
  for (size_t i = 3; i < seven.size(); ++i) {
    EXPECT_FALSE(ShowsVisited(seven[i]));
    EXPECT_EQ(TheBoard().getMatrixIndex(seven[i].x, seven[i].y), 1);
  }
  // The given-back dots are covered again, and the level won.
  Stroke({{2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}});
  Seconds(0.5f);
  EXPECT_TRUE(Active("WinPanel"));
}

TEST_F(TrazelStroke, PressingTheStartLeavesItAloneAndAOneDotStrokeStaysAsItIs) {
  EnterAt3({"1234", "8765"});
  Stroke({{0, 0}, {1, 0}, {2, 0}});
  PressOn({0, 0});
  EXPECT_EQ(TheBoard().state.stroke().size(), 1u);
  EXPECT_EQ(Line::Instance()->lrMain->positionCount(), 1);
  PressOn({0, 0});
  EXPECT_EQ(TheBoard().state.stroke().size(), 1u);
  // A press on a free dot or a wall does nothing either.
  PressOn({3, 1});
  EXPECT_EQ(TheBoard().state.stroke().size(), 1u);
}

TEST_F(TrazelStroke, TheFingerIgnoresWallsAndInputOffStopsEverything) {
  EnterAt3({"12#", "#3#"});
  Stroke({{0, 0}, {1, 0}, {2, 0}}, false);
  EXPECT_EQ(TheBoard().state.stroke().size(), 2u) << "the wall is refused";
  Release({2, 0});
  TheGame().start = false;
  Stroke({{1, 0}, {1, 1}});
  EXPECT_EQ(TheBoard().state.stroke().size(), 2u);
  EXPECT_FALSE(TheGame().win);
}

}  // namespace
}  // namespace trazeltest
