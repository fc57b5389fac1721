// Taps, moves, undo, the extra tube, the tutorial and broken level files, on the live game.
#include <fstream>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/core/Store.hpp"
#include "engine/ui/Text.hpp"
#include "games/ballsort/SortBall_BallAgent.hpp"
#include "games/ballsort/rules/SortBallLayout.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "tests/games/ballsort/game/BallSortFixture.hpp"

namespace ballsorttest {

using engine::Store;

// Plays the live game by taps on tubes and buttons and compares three records of one position: the
// rules' board, the ball objects held by the tubes, and the undo counter on screen. A tap changes
// the board at once while the ball still flies, so tests read the board straight away but wait
// some tenths of a second before they compare ball positions. Most tests start with EnterLevel,
// which must write the store before the game is entered. Expected moves come from the solver, run
// on a copy of the board.
class BallSortPlayTest : public BallSortFixture {
 protected:
  // Enters the game on `level` (the highest unlocked one), with no popup in the way.
  void EnterLevel(int level) {
    // LoadData writes the first-run values, level 1 among them, only while this marker is missing,
    // so setting it keeps the level stored next.
    Store::SetInt("Sortball", 1);
    Store::SetInt("Sortball level", level);
    EnterGame();
    ClosePopupIfShown();
    // ASSERT_EQ returns from the function it stands in, which is why this helper returns void.
    ASSERT_EQ(SortBall_GameManager::pLevel, level);
  }
  // Checks for a missing popup first, so a test that expects a message fails on its comparison
  // instead of reading through a null pointer.
  std::string PopupText() {
    auto* o = Find("SortBall_Popup/Panel/Text");
    return o ? o->GetComponent<engine::Text>()->text : "";
  }
  // Takes a plain function pointer, so only lambdas without captures fit; they get the board as an
  // argument. The result is -1 when no tube matches, and callers must check that before using it
  // as an index.
  int FirstWhere(bool (*pred)(const SortBallBoard&, int)) {
    const SortBallBoard& b = Game().board();
    for (int i = 0; i < b.TubeCount(); ++i)
      if (pred(b, i)) return i;
    return -1;
  }
};

// Level 150: five full mixed tubes and two empty ones (see its file).
TEST_F(BallSortPlayTest, TapsFollowTheSelectionRules) {
  EnterLevel(150);
  // A copy, so that the taps and new deals below cannot change what later positions are compared
  // with.
  const SortBallBoard start = Game().board();
  const int empty = FirstWhere([](const SortBallBoard& b, int i) { return b.IsEmpty(i); });
  const int full = FirstWhere([](const SortBallBoard& b, int i) { return b.IsFull(i); });
  ASSERT_GE(empty, 0);
  ASSERT_GE(full, 0);
  int otherFull = -1;  // a full tube whose top differs from `full`'s
  // There is no break, so the last match is kept; any match would serve the case that needs it.
  for (int i = 0; i < start.TubeCount(); ++i)
    if (i != full && start.IsFull(i) && start.TopColour(i) != start.TopColour(full)) otherFull = i;
  ASSERT_GE(otherFull, 0);

  struct Case {
    const char* what;
    std::vector<int> taps;
    bool selected;  // a selection remains afterwards
    int moves;      // moves recorded
  };
  const std::vector<Case> cases = {
      {"an empty tube cannot be selected", {empty}, false, 0},
      {"a tube with balls is selected", {full}, true, 0},
      {"tapping the selection again puts the ball back", {full, full}, false, 0},
      {"a full tube refuses the ball and clears the selection", {full, otherFull}, false, 0},
      {"an empty tube takes the ball", {full, empty}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Deals the level afresh for each case, which also has to drop the old selection. The second
    // case leaves a tube selected; if that carried over, the third case's two taps would put the
    // ball back and then lift it again, ending selected instead of clear.
    Game().SetUp(false, true);
    Seconds(0.3f);
    for (int t : c.taps) {
      TapTube(t);
      Seconds(0.3f);
    }
    EXPECT_EQ(static_cast<bool>(SortBall_GameManager::previousChoose), c.selected);
    // The game and the board each keep a record of moves, and the two must stay the same length.
    EXPECT_EQ(static_cast<int>(Game().listMovements().size()), c.moves);
    EXPECT_EQ(Game().board().History().size(), static_cast<std::size_t>(c.moves));
    // This holds with a ball lifted too: a selected ball still belongs to its tube, both on the
    // board and in the tube's list, until a move is decided.
    EXPECT_EQ(ShownStacks(Game()), Game().board().Tubes()) << "the objects show the board";
    if (c.moves == 0) {
      EXPECT_TRUE(Game().board().SamePosition(start));
    }
    auto* count = Find("BottomBar/Undo/Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<engine::Text>()->text, std::to_string(c.moves));
  }
}

TEST_F(BallSortPlayTest, AColourMismatchSendsTheBallHome) {
  EnterLevel(150);
  // A reference to the live board, so it follows the taps below; the snapshot taken later is a
  // copy.
  const SortBallBoard& b = Game().board();
  int from = -1, to = -1;
  // The break leaves only the inner loop, so the outer condition tests from as well to stop at the
  // first pair.
  for (int i = 0; i < b.TubeCount() && from < 0; ++i)
    for (int j = 0; j < b.TubeCount(); ++j)
      if (i != j && !b.IsEmpty(i) && !b.IsEmpty(j) && !b.IsFull(j) && b.TopColour(i) != b.TopColour(j)) {
        from = i, to = j;
        break;
      }
  // Level 150 starts with tubes that are either full or empty, so no tube has both a ball and
  // room. Moving the top ball of tube 0 onto empty tube 5 makes one.
  if (from < 0) {  // make room: move one ball onto an empty tube first
    TapTube(0);
    TapTube(5);
    Seconds(0.3f);
    from = 1, to = 5;
    // Tube 5 now shows the colour that was on top of tube 0. If tube 1 had the same colour on top,
    // the taps below would be a legal move and not a mismatch.
    ASSERT_NE(b.TopColour(1), b.TopColour(5));
  }
  // Taken after the preparing move, since that is the position the refused ball must return to.
  const SortBallBoard before = b;
  TapTube(from);
  TapTube(to);
  Seconds(0.4f);
  EXPECT_TRUE(b.SamePosition(before));
  auto* top = Game().listTubes[from]->ballsInTube.back();
  // Slots count from 0, so a tube of four balls has its top ball in slot 3. The height shows that
  // the ball came down again and does not hang above its tube.
  EXPECT_NEAR(top->transform().position().y, Game().listTubes[from]->SlotY(b.BallCount(from) - 1), 1e-3);
}

TEST_F(BallSortPlayTest, UndoRestoresTheExactBoardAlsoDuringAFlight) {
  EnterLevel(150);
  const SortBallBoard start = Game().board();
  auto solution = Quorvale::SortBall::SortBallSolver::Solve(start);
  ASSERT_TRUE(solution.solved);
  ASSERT_GE(solution.moves.size(), 3u);
  // seen[k] is the board after k moves, with the start at index 0. Undoing move 3 must therefore
  // give seen[2], and undoing move 1 gives the start.
  std::vector<SortBallBoard> seen{start};
  for (int i = 0; i < 3; ++i) {
    TapTube(solution.moves[i].from);
    TapTube(solution.moves[i].to);
    if (i < 2) Seconds(0.3f);  // the third move is undone while its ball is still in the air
    // Recorded without waiting for the third ball, because the board holds the move as soon as the
    // second tap is handled.
    seen.push_back(Game().board());
  }
  for (int i = 3; i > 0; --i) {
    // No time is given between the undos, so the board, the tubes' lists and the counter must be
    // right before the balls have flown back.
    Tap("BottomBar/Undo");
    EXPECT_TRUE(Game().board().SamePosition(seen[i - 1])) << i;
    EXPECT_EQ(ShownStacks(Game()), Game().board().Tubes());
    EXPECT_EQ(Find("BottomBar/Undo/Count")->GetComponent<engine::Text>()->text, std::to_string(i - 1));
  }
  // Only the drawn positions need time; once the flights end, each ball must rest in the slot its
  // place in the list gives it.
  Seconds(0.5f);
  for (SortBall_TubeAgent* t : Game().listTubes)
    for (std::size_t k = 0; k < t->ballsInTube.size(); ++k) {
      auto p = t->ballsInTube[k]->transform().position();
      EXPECT_NEAR(p.x, t->pivotPos.x, 1e-3);
      EXPECT_NEAR(p.y, t->SlotY(static_cast<int>(k)), 1e-3);
    }
  Tap("BottomBar/Undo");
  Seconds(0.3f);
  EXPECT_EQ(PopupText(), "You cannot back to previous movement!!");
}

// The screen is the rules' board: each tube draws the board's stack in its slots, the undo counter
// is the size of the board's move record, and undo is refused exactly when that record is empty.
TEST_F(BallSortPlayTest, TheScreenIsTheBoardThroughMovesUndoTheExtraTubeAndReplay) {
  EnterLevel(150);
  const SortBallBoard start = Game().board();
  auto solution = Quorvale::SortBall::SortBallSolver::Solve(start);
  ASSERT_TRUE(solution.solved);
  // The steps index moves 0 to 2 without a range check, so a shorter solution has to stop the test
  // here.
  ASSERT_GE(solution.moves.size(), 3u);
  // Builds a step to be run later: the move is copied into the closure, and nothing is tapped
  // until the step is called.
  auto move = [&](std::size_t i) {
    return [this, m = solution.moves[i]] {
      TapTube(m.from);
      TapTube(m.to);
    };
  };
  auto undo = [this] { Tap("BottomBar/Undo"); };
  struct Step {
    const char* what;
    std::function<void()> act;
    // The size of the move record expected after the step, not the number of moves the step adds.
    std::size_t moves;
  };
  // The order matters, as each step plays on what the one before left. The extra tube comes
  // between moves 2 and 3, so the undos must cross it, taking the count from 3 to 0 without
  // counting the tube as a move.
  const std::vector<Step> steps = {
      {"a move", move(0), 1},
      {"a second move", move(1), 2},
      {"its undo", undo, 1},
      {"the second move again", move(1), 2},
      {"the extra tube, which is no move", [this] { Game().AddTubeManager(); }, 2},
      {"a third move", move(2), 3},
      {"undo", undo, 2},
      {"undo", undo, 1},
      {"undo", undo, 0},
      {"a move", move(0), 1},
      {"the level again", [this] { Game().SetUp(false, true); }, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Seconds(0.4f);
    // Clears a popup that a step may have brought up, so it is not in the way of the next step's
    // taps.
    ClosePopupIfShown();
    EXPECT_EQ(Game().board().History().size(), step.moves);
    EXPECT_EQ(ShownStacks(Game()), Game().board().Tubes());
    for (SortBall_TubeAgent* t : Game().listTubes)
      for (std::size_t k = 0; k < t->ballsInTube.size(); ++k) {
        const auto p = t->ballsInTube[k]->transform().position();
        EXPECT_NEAR(p.x, t->pivotPos.x, 1e-3);
        EXPECT_NEAR(p.y, t->SlotY(static_cast<int>(k)), 1e-3);
      }
    EXPECT_EQ(Find("BottomBar/Undo/Count")->GetComponent<engine::Text>()->text, std::to_string(step.moves));
  }
  // The last step dealt the level again, so the tube added halfway must be gone too for the board
  // to match the start.
  EXPECT_TRUE(Game().board().SamePosition(start));
  // Nothing left to take back: undo says so and changes nothing.
  undo();
  Seconds(0.3f);
  EXPECT_EQ(PopupText(), "You cannot back to previous movement!!");
  EXPECT_TRUE(Game().board().SamePosition(start));
  EXPECT_EQ(ShownStacks(Game()), start.Tubes());
}

TEST_F(BallSortPlayTest, ATapDuringAFlightPlaysOnTheDecidedBoard) {
  EnterLevel(150);
  // This copy is advanced by the rules alone, beside the live game, and shows where the taps
  // should lead.
  SortBallBoard expected = Game().board();
  auto solution = Quorvale::SortBall::SortBallSolver::Solve(expected);
  ASSERT_TRUE(solution.solved);
  // Two moves with no wait between them: the second is decided while the first ball flies.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(expected.Apply(solution.moves[i]));
    TapTube(solution.moves[i].from);
    TapTube(solution.moves[i].to);
  }
  // One wait covers both flights; the balls must settle in the right slots even though the flights
  // overlapped.
  Seconds(0.5f);
  EXPECT_TRUE(Game().board().SamePosition(expected));
  EXPECT_EQ(Game().listMovements().size(), 2u);
  EXPECT_EQ(ShownStacks(Game()), expected.Tubes());
  for (SortBall_TubeAgent* t : Game().listTubes)
    for (std::size_t k = 0; k < t->ballsInTube.size(); ++k)
      EXPECT_NEAR(t->ballsInTube[k]->transform().position().y, t->SlotY(static_cast<int>(k)), 1e-3);
}

TEST_F(BallSortPlayTest, TheExtraTubeComesAfterAWatchedAdvertisementAndStopsAtThirteen) {
  // Set before entry because a skin chosen during a level leaves the tubes already dealt as they
  // are. EnterLevel writes the first-run marker, so entry does not put the default skin back.
  SortBall_GameManager::SetSkin("Gem");  // not the look a tube from the pool starts with
  EnterLevel(150);
  const int before = static_cast<int>(Game().listTubes.size());
  Seconds(1.f);  // the rewarded advertisement loads
  Tap("BottomBar/AddTube");
  EXPECT_EQ(static_cast<int>(Game().listTubes.size()), before) << "the tube is the reward, after the advertisement";
  Seconds(6.f);  // the stand-in runs five seconds and pays
  ASSERT_EQ(static_cast<int>(Game().listTubes.size()), before + 1);
  EXPECT_EQ(Game().board().TubeCount(), before + 1);
  SortBall_TubeAgent& added = *Game().listTubes.back();
  EXPECT_EQ(added.skin, "Gem") << "the added tube wears the chosen skin";
  EXPECT_EQ(added.skin, Game().listTubes.front()->skin);
  EXPECT_TRUE(added.ballsInTube.empty());
  // One more tube changes the layout of the whole board, so the old tubes are checked along with
  // the new one: 7 tubes become 8, at indices 0 to 7.
  auto layout =
      Quorvale::SortBall::SortBallLayout::Compute(before + 1, Game().levelCurrent.max, engine::Screen::aspect());
  for (int i = 0; i <= before; ++i) {
    auto p = Game().listTubes[i]->transform().position();
    EXPECT_NEAR(p.x, layout.positions[i].x, 1e-3) << i;
    EXPECT_NEAR(p.y, layout.positions[i].y, 1e-3) << i;
  }
  EXPECT_NEAR(engine::Camera::main()->orthographicSize, layout.cameraSize, 1e-3);
  // The added tube takes a ball like any other.
  TapTube(0);
  // The old count is the index of the added tube, since indices start at 0.
  TapTube(before);
  Seconds(0.3f);
  EXPECT_EQ(Game().listTubes.back()->ballsInTube.size(), 1u);

  while (static_cast<int>(Game().listTubes.size()) < 13) Game().AddTubeManager();
  // The loop above adds tubes directly, without advertisements. Counting the shows here proves
  // that the refusal at 13 tubes comes before an advertisement is asked for.
  const int adsBefore = CountHistory("show rewarded");
  Tap("BottomBar/AddTube");
  Seconds(0.5f);
  EXPECT_EQ(PopupText(), "You cannot add more tube!!");
  EXPECT_EQ(Game().listTubes.size(), 13u);
  EXPECT_EQ(CountHistory("show rewarded"), adsBefore);
}

TEST_F(BallSortPlayTest, NoAdvertisementSaysSo) {
  // Set before entry, so that the rewarded advertisement already fails when the game tries to load
  // it.
  Ads("fail=rewarded");
  EnterLevel(150);
  Seconds(1.f);
  Tap("BottomBar/AddTube");
  Seconds(0.5f);
  EXPECT_EQ(PopupText(), "AD is not available!!");
  // The five full and two empty tubes of level 150, with none added.
  EXPECT_EQ(Game().listTubes.size(), 7u);
}

TEST_F(BallSortPlayTest, TheTutorialGatesTapsAndSurvivesAnUndo) {
  EnterGame();
  ClosePopupIfShown();
  ASSERT_EQ(SortBall_GameManager::pLevel, 1);
  TapTube(1);  // not armed yet
  EXPECT_FALSE(SortBall_GameManager::previousChoose);
  TapTube(0);
  EXPECT_TRUE(SortBall_GameManager::previousChoose);
  // Without the tutorial a second tap on the selected tube would clear the selection, so a
  // selection that remains shows the tap was ignored.
  TapTube(0);  // tube 0 no longer answers
  EXPECT_TRUE(SortBall_GameManager::previousChoose);
  TapTube(1);
  Seconds(0.3f);
  ASSERT_EQ(Game().listMovements().size(), 1u);
  EXPECT_TRUE(Game().board().IsWon());
  // Takes back the move that won. The tutorial's steps have passed by then, and both tubes must
  // still answer.
  Tap("BottomBar/Undo");
  // The player can still finish the level.
  TapTube(0);
  TapTube(1);
  Seconds(SortBall_GameManager::kWinDelay + 0.5f);
  EXPECT_NE(Find("WinPopup"), nullptr);
}

TEST_F(BallSortPlayTest, ABrokenLevelFileIsRefusedBeforeTheBoardIsTouched) {
  EnterLevel(150);
  // The copy and the tube count show later that the refused load changed neither the rules' board
  // nor the objects.
  const SortBallBoard before = Game().board();
  const std::size_t tubes = Game().listTubes.size();
  // Installed before the failing load, so that the refusal is written to the file read below.
  Quorvale::AnalyticsSink::InstallCrashLog();
  engine::Log::StartCapture();
  SortBall_GameManager::pLevel = 999;  // no such file
  Game().SetUp(true, false);
  auto lines = engine::Log::StopCapture();
  engine::Log::SetSink(nullptr);
  EXPECT_EQ(Game().failedLevel(), 999);
  // Counts the lines instead of stopping at the first, because a refusal logged twice is also
  // wrong.
  int named = 0;
  for (auto& l : lines) named += l.text.find("sortball/lvl999") != std::string::npos;
  EXPECT_EQ(named, 1);
  std::ifstream crash(Quorvale::AnalyticsSink::CrashLogFile());
  int crashLines = 0;
  for (std::string line; std::getline(crash, line);) crashLines += line.find("sortball/lvl999") != std::string::npos;
  EXPECT_EQ(crashLines, 1) << "the crash log holds the refusal once";
  auto* bar = Find("TopBar/Level");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetComponent<engine::Text>()->text, "LEVEL 999") << "the bar names the level that failed";
  EXPECT_TRUE(Game().board().SamePosition(before));
  EXPECT_EQ(Game().listTubes.size(), tubes);
  Seconds(0.5f);
  EXPECT_NE(PopupText().find("could not be loaded"), std::string::npos);
  Tap("SortBall_Popup/Panel/OK");  // the next level
  Seconds(0.5f);
  EXPECT_EQ(SortBall_GameManager::pLevel, 1) << "past the last level the offer starts again at level 1";
  // Zero means no level has failed, so the good load of level 1 must clear the 999.
  EXPECT_EQ(Game().failedLevel(), 0);
}

TEST_F(BallSortPlayTest, TheLastLevelIsPlayableAndOffersASkinFirst) {
  EnterLevel(300);
  PlayToWin();
  // Just past the win delay: long enough for the offer to show, and early enough to see that the
  // win popup has not come with it.
  Seconds(SortBall_GameManager::kWinDelay + 0.2f);
  // A fifth level: the skin offer comes before the win popup; declining grants nothing.
  ASSERT_NE(Find("RewardedSkin"), nullptr);
  EXPECT_EQ(Find("WinPopup"), nullptr);
  Seconds(1.5f);
  Tap("RewardedSkin/Bg/NoThanks");
  Seconds(1.f);
  EXPECT_EQ(Find("RewardedSkin"), nullptr);
  ASSERT_NE(Find("WinPopup"), nullptr);
  EXPECT_FALSE(SortBall_GameManager::IsUnlockBallSkin("Marble"));
  Tap("WinPopup/Panel/Next");
  Seconds(1.f);
  // Next would lead to 301, but levels are capped at 300, so the last level stays current and the
  // stored progress does not grow.
  EXPECT_EQ(SortBall_GameManager::pLevel, 300);
  EXPECT_EQ(Store::GetInt("Sortball level"), 300);
}

}  // namespace ballsorttest
