// The game in a headless scene: first run, the stroke by real drags, undo, the one-way refusal, the
// win and its popup, lift-off, and what a won level ignores.
#include "engine/ui/Text.hpp"
#include "games/onestroke/OneStroke_RepeatBox.hpp"
#include "tests/games/onestroke/game/OneStrokeGameFixture.hpp"

namespace onestroketest {
namespace {

using engine::Store;

// A square with a diagonal, an edge of three passes and a one-way edge: 0-1 x3, 1->2 one-way, 2-0.
constexpr const char* kSmall = R"({"edges":[
  {"start":"0","end":"1","repeat":3,"locked":false,"id":0},{"start":"1","end":"0","repeat":3,"locked":false,"id":1},
  {"start":"0","end":"1","repeat":3,"locked":false,"id":2},{"start":"1","end":"2","repeat":1,"locked":true,"id":3},
  {"start":"2","end":"3","repeat":1,"locked":false,"id":4}],
  "color":{"line_tmp":"4FC3F7"},
  "vertices":[{"id":"0","x":100,"y":100},{"id":"1","x":500,"y":100},{"id":"2","x":500,"y":600},{"id":"3","x":100,"y":600}],
  "graph":{"width":600,"height":700}})";

using OneStrokePlay = OneStrokeGameFixture;

TEST_F(OneStrokePlay, FirstRunStoresItsKeysAndOpensLevelOneWithTheFreeWalk) {
  Store::SetString("GM_ORDER_", "3 0 5");
  OneStroke_GameManager& gm = Start();
  EXPECT_EQ(Store::GetInt("OneStroke", 0), 1);
  EXPECT_EQ(Store::GetInt("OneStroke Unlocked", 0), 1);
  EXPECT_EQ(Store::GetInt("OneStroke HintCount", 0), 1);
  EXPECT_EQ(OneStroke_GameManager::pLevel, 1);
  EXPECT_EQ(Store::GetString("GM_ORDER_", ""), "0 3 5");
  EXPECT_TRUE(Active("PopupLevel1"));
  EXPECT_TRUE(gm.hintRunning());
  Seconds(2.f);
  EXPECT_EQ(Store::GetInt("OneStroke HintCount", 0), 1);  // the free walk spends nothing
  EXPECT_EQ(gm.listBalls.size(), 3u);
}

TEST_F(OneStrokePlay, LevelOneTracedInOneDragWinsAndThePopupPaysLater) {
  OneStroke_GameManager& gm = Start();
  const int coins = Quorvale::GM_Utils::coin;
  // Until its popup is closed the board takes no press.
  Trace(gm, EdgeListStroke(gm));
  EXPECT_EQ(gm.current(), nullptr);
  Seconds(0.3f);
  Tap("Close");
  Seconds(0.3f);
  Trace(gm, EdgeListStroke(gm));
  EXPECT_TRUE(gm.IsWin());
  EXPECT_FALSE(Active("WinPopup"));
  Seconds(1.4f);
  EXPECT_FALSE(Active("WinPopup"));
  Seconds(0.2f);
  EXPECT_TRUE(Active("WinPopup"));
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 35);
  EXPECT_EQ(Store::GetInt("GM COIN", 0), coins + 35);
  // Undo and presses change nothing on a won level.
  const size_t stroke = gm.board().stroke().size();
  gm.UndoMovement();
  Trace(gm, {gm.edges.front().start, gm.edges.front().end});
  EXPECT_EQ(gm.board().stroke().size(), stroke);
}

TEST_F(OneStrokePlay, PassesCountDownOnTheLabelAndUndoBringsItBack) {
  UseLevels({{5, kSmall}});
  OneStroke_GameManager& gm = StartAt(5);
  ASSERT_EQ(gm.levelError(), "");
  // One label for the pair however often it is listed.
  Quorvale::OneStroke::OneStroke_RepeatBox* box = gm.repeatBoxes[0][1];
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box, gm.repeatBoxes[1][0]);
  int labels = 0;
  for (auto* b : root_->GetComponentsInChildren<Quorvale::OneStroke::OneStroke_RepeatBox>()) labels += b ? 1 : 0;
  EXPECT_EQ(labels, 1);
  int arrows = 0;
  for (auto& child : root_->children())
    if (child->name() == "Pool")
      for (auto& item : child->children()) arrows += item->name() == "Arrow" && item->activeSelf() ? 1 : 0;
  EXPECT_EQ(arrows, 1);
  EXPECT_EQ(box->repeatText->text, "3");
  Trace(gm, {"0", "1", "0"});
  EXPECT_EQ(box->repeatText->text, "1");
  Trace(gm, {"0", "1"});  // a new press on a ball joined to the head goes on from it
  EXPECT_FALSE(box->object().activeSelf());
  Tap("Undo");
  EXPECT_TRUE(box->object().activeSelf());
  EXPECT_EQ(box->repeatText->text, "1");
  EXPECT_EQ(gm.current()->ID, "0");
}

TEST_F(OneStrokePlay, BackwardsOntoAOneWayEdgeShowsTheHelpAndTakesOneStepBackOnce) {
  UseLevels({{5, kSmall}});
  OneStroke_GameManager& gm = StartAt(5);
  Trace(gm, {"3", "2"});
  ASSERT_EQ(gm.current()->ID, "2");
  // Pressing on 2 and dragging to 1 runs against the arrow; the pointer then rests on 1.
  const engine::Vec2 from = BallWorld(gm, "2"), to = BallWorld(gm, "1");
  engine::Input::InjectPress(ScreenOf(from));
  Frames(1);
  engine::Input::InjectMove(ScreenOf(to));
  Frames(1);
  EXPECT_TRUE(Active("TutorialDir"));
  EXPECT_EQ(gm.current()->ID, "3");
  Frames(10);  // resting on the ball tries it once only
  EXPECT_EQ(gm.current()->ID, "3");
  EXPECT_EQ(gm.board().undoCount(), 1u);
  engine::Input::InjectRelease(ScreenOf(to));
  Frames(1);
}

TEST_F(OneStrokePlay, TheStrokeSurvivesLiftOffAndAPressOffTheBallsOnlyTrails) {
  UseLevels({{5, kSmall}});
  OneStroke_GameManager& gm = StartAt(5);
  Trace(gm, {"3", "2"});
  EXPECT_EQ(gm.mainLr->positionCount(), 2);
  const engine::Vec2 empty = engine::Vec2::Lerp(BallWorld(gm, "0"), BallWorld(gm, "2"), 0.5f);
  engine::Input::InjectPress(ScreenOf(empty));
  Frames(1);
  EXPECT_EQ(gm.mainLr->positionCount(), 3);  // the trailing point under the finger
  engine::Input::InjectRelease(ScreenOf(empty));
  Frames(1);
  EXPECT_EQ(gm.mainLr->positionCount(), 2);
  EXPECT_EQ(gm.current()->ID, "2");
}

TEST_F(OneStrokePlay, AnEmptyUndoSaysSoAndAHoldFromTheInterfaceDrawsNothing) {
  UseLevels({{5, kSmall}});
  OneStroke_GameManager& gm = StartAt(5);
  Tap("Undo");
  ASSERT_TRUE(Active("PopupNotify"));
  EXPECT_EQ(FindActive("PopupNotify/Content/Text")->GetComponent<engine::Text>()->text,
            "You cannot Undo this movement");
  Seconds(0.3f);
  Tap("Close");
  Seconds(0.3f);
  // A drag that starts on the undo button and runs over the balls steps onto none.
  auto undoAt = engine::ScriptRunner::ScreenCenter(*FindActive("Undo"));
  ASSERT_TRUE(undoAt.has_value());
  engine::Input::InjectPress(*undoAt);
  Frames(1);
  for (const char* id : {"3", "2"}) {
    engine::Input::InjectMove(ScreenOf(BallWorld(gm, id)));
    Frames(1);
  }
  engine::Input::InjectRelease(ScreenOf(BallWorld(gm, "2")));
  Frames(1);
  EXPECT_EQ(gm.current(), nullptr);
  EXPECT_EQ(gm.mainLr->positionCount(), 0);
}

TEST_F(OneStrokePlay, SpaceUndoesAndEveryUndoLeavesTheHeadWhereTheStrokeWas) {
  UseLevels({{5, kSmall}});
  OneStroke_GameManager& gm = StartAt(5);
  Trace(gm, {"0", "1", "0", "1"});
  ASSERT_EQ(gm.board().undoCount(), 4u);
  engine::Input::InjectKey(engine::Key::Space);
  Frames(1);
  EXPECT_EQ(gm.current()->ID, "0");
  for (int i = 0; i < 3; ++i) gm.UndoMovement();
  EXPECT_EQ(gm.current(), nullptr);
  EXPECT_EQ(gm.board().Remaining(0, 1), 3);
}

}  // namespace
}  // namespace onestroketest
