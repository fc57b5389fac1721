// The game's components on real level files, driven by injected touches and keys.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "games/numberpath/CN_Config.hpp"
#include "games/numberpath/CN_LevelSelectUI.hpp"
#include "games/numberpath/CN_UIController.hpp"
#include "games/numberpath/CN_WinPopup.hpp"
#include "tests/games/numberpath/game/NumberPathGameFixture.hpp"

namespace numberpathtest {
namespace {

using Quorvale::ChainsNumber::CN_LevelSelectUI;
using Quorvale::ChainsNumber::CONFIG;

using NumberPathGame = NumberPathGameFixture;

// The cases run in order on the same state. Setting 5 moves the level but leaves the unlocked and
// stored 10 alone, 11 raises all three, and 397 is cut to the last level, 396.
TEST_F(NumberPathGame, LevelSetterUnlocksStoresAndCapsAtTheLastLevel) {
  CN_GameManager::UNLOCKED(10);
  engine::Store::SetInt("MAX NUMBERCONNECT", 10);
  struct Case {
    int set, level, unlocked, stored;
  } cases[] = {{5, 5, 10, 10}, {10, 10, 10, 10}, {11, 11, 11, 11}, {396, 396, 396, 396}, {397, 396, 396, 396}};
  for (const Case& c : cases) {
    CN_GameManager::LEVEL(c.set);
    EXPECT_EQ(CN_GameManager::LEVEL(), c.level) << c.set;
    EXPECT_EQ(CN_GameManager::UNLOCKED(), c.unlocked) << c.set;
    EXPECT_EQ(engine::Store::GetInt("MAX NUMBERCONNECT", 0), c.stored) << c.set;
  }
}

// The stored background is text and must survive any content: "99" is cut to the last index, 2,
// while "-3", an empty text and "1x", a number with something after it, give 0.
TEST_F(NumberPathGame, StartResumesAtTheStoredLevelWithTheStoredBackground) {
  struct Case {
    const char* stored;
    size_t index;
  } cases[] = {{"1", 1}, {"2", 2}, {"abc", 0}, {"-3", 0}, {"99", 2}, {"", 0}, {"1x", 0}};
  CN_GameManager& gm = StartAt(12);
  EXPECT_EQ(CN_GameManager::LEVEL(), 12);
  EXPECT_EQ(TextOf("LevelText"), "LEVEL 12");
  EXPECT_FALSE(CONFIG::isInTutorial);
  EXPECT_TRUE(gm.isFinishLoad);
  for (const Case& c : cases) EXPECT_EQ(gm.BackgroundIndex(c.stored), c.index) << c.stored;
}

// Levels count from 1, so a stored 0 must be raised to 1 before a level file is chosen.
TEST_F(NumberPathGame, DamagedStoredLevelResumesAtARealLevel) {
  StartAt(0);
  EXPECT_EQ(CN_GameManager::LEVEL(), 1);
  EXPECT_TRUE(Game().isFinishLoad);
}

// The press belongs to whatever it started on. Sliding off the button onto solution[0], a cell
// that could be picked, must leave the path and the line alone until the finger is lifted.
TEST_F(NumberPathGame, APressStartingOnAButtonNeitherPulsesPicksNorDraws) {
  CN_GameManager& gm = StartAt(4);
  const int lineBefore = gm.line->positionCount();
  const std::vector<int> solution = SolutionCells();
  // Despite its name, hint holds the centre of the Undo button.
  auto hint = engine::ScriptRunner::ScreenCenter(*Find("Undo"));
  ASSERT_TRUE(hint);
  engine::Input::InjectPress(*hint);
  Frames(2);
  engine::Input::InjectMove(ScreenOfCell(solution[0]));
  Frames(2);
  // One entry means the start cell alone, as the path holds its start from the beginning.
  EXPECT_EQ(gm.rules.stackPoints.size(), 1u) << "nothing picked while held";
  EXPECT_EQ(gm.line->positionCount(), lineBefore);
  for (const CN_Point* p : gm.listPoints) EXPECT_FALSE(p->isShowEffect);
  engine::Input::InjectRelease(ScreenOfCell(solution[0]));
  Frames(1);
  EXPECT_EQ(gm.line->positionCount(), lineBefore) << "the release does not shorten the line";
  // A flag left set here would make the board ignore the next press too.
  EXPECT_FALSE(gm.isClickedUI);
  // The next press on the board draws again.
  DragThrough(End(), {solution[0]});
  EXPECT_EQ(gm.rules.stackPoints.size(), 2u);
  EXPECT_EQ(gm.line->positionCount(), 2);
}

// The two looks for the popup stand on either side of the 0.3 s delay, at about 0.2 s and 0.32 s
// after the winning step. More frames between them and the drag would shift both.
TEST_F(NumberPathGame, WinPopupOpensThreeTenthsAfterTheLastCellAndTouchesBetweenDoNothing) {
  CN_GameManager& gm = StartAt(4);
  const int coins = Quorvale::GM_Utils::coin;
  const std::vector<int> solution = SolutionCells();
  engine::Audio::ClearPlays();
  DragThrough(End(), solution);
  ASSERT_TRUE(gm.win);
  EXPECT_EQ(gm.rules.countNumber, 0);
  int slides = 0;
  for (const auto& play : engine::Audio::Plays()) slides += play.clip == "sounds/numberschain/slide";
  EXPECT_EQ(slides, static_cast<int>(solution.size())) << "one slide per accepted step";
  // Undo by key and another drag in the dead time change nothing.
  engine::Input::InjectKey(engine::Key::Space);
  DragThrough(solution.front(), {solution[1]});
  EXPECT_EQ(gm.MoveCount(), static_cast<int>(solution.size()));
  Seconds(0.1f);  // 0.2 s since the winning step
  EXPECT_EQ(Find("WinPopup"), nullptr);
  Seconds(0.12f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  EXPECT_EQ(gm.line->positionCount(), static_cast<int>(gm.rules.stackPoints.size())) << "no trailing point left";
  // The 35 coins are in memory and in the store as soon as the popup is open; the popup's own text
  // is read later, after 1.5 s.
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 35);
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), coins + 35);
  Seconds(1.5f);
  EXPECT_EQ(TextOf("CoinSum"), "+35");
}

// Undo takes back one step at a time and stops at the start cell, where it logs a message instead
// of emptying the path.
TEST_F(NumberPathGame, UndoButtonAndSpaceKey) {
  CN_GameManager& gm = StartAt(4);
  const std::vector<int> solution = SolutionCells();
  DragThrough(End(), {solution[0], solution[1]});
  ASSERT_EQ(gm.MoveCount(), 2);
  Tap("Undo");
  EXPECT_EQ(gm.MoveCount(), 1);
  EXPECT_EQ(TextOf("Moves"), "1");
  engine::Input::InjectKey(engine::Key::Space);
  Frames(1);
  EXPECT_EQ(gm.MoveCount(), 0);
  EXPECT_EQ(gm.line->positionCount(), 1);
  // The path is down to its start cell here, so this tap has nothing to take back.
  engine::Log::StartCapture();
  Tap("Undo");
  auto lines = engine::Log::StopCapture();
  bool said = false;
  for (const auto& l : lines) said |= l.text == "You cannot back this movement";
  EXPECT_TRUE(said);

  // Guided: the button does nothing, the key still undoes and leaves the guide's queue behind.
  CN_GameManager::LEVEL(2);
  gm.Setup(false, false);
  Frames(3);
  ASSERT_TRUE(CONFIG::isInTutorial);
  const std::vector<int> guide = SolutionCells();
  DragThrough(End(), {guide[0]});
  ASSERT_EQ(gm.MoveCount(), 1);
  Tap("Undo");
  EXPECT_EQ(gm.MoveCount(), 1);
  engine::Input::InjectKey(engine::Key::Space);
  Frames(1);
  EXPECT_EQ(gm.MoveCount(), 0);
  // The drag took guide[0] off the queue and the undo does not return it: the path is back at its
  // start while the guide already waits for the second cell.
  EXPECT_EQ(gm.rules.GuideHead(), guide[1]);
}

// Level 1 is guided, so its hint costs nothing. On level 7 the first hint takes one of the five,
// returns the path to its start and turns the guide on, which then decides which cell may follow.
TEST_F(NumberPathGame, HintInGuidedModeSpendsNothingAndAHintTakesThePathBack) {
  CN_GameManager& gm = StartAt(1);
  ASSERT_TRUE(CONFIG::isInTutorial);
  // The taps need the popup at rest, so time passes before Close and again before Hint.
  Seconds(0.5f);  // the popup slides in
  Tap("Close");
  Seconds(0.4f);
  Tap("Hint");
  EXPECT_EQ(CN_GameManager::HINT(), 5);
  EXPECT_EQ(engine::Store::GetInt("HINT NUMBERCONNECT", 0), 5);

  CN_GameManager::LEVEL(7);
  gm.Setup(false, true);
  Frames(3);
  const std::vector<int> solution = SolutionCells();
  const int start = End();
  DragThrough(start, {solution[0], solution[1], solution[2]});
  Tap("Hint");
  EXPECT_EQ(CN_GameManager::HINT(), 4);
  EXPECT_EQ(gm.MoveCount(), 0);
  EXPECT_EQ(End(), start);
  EXPECT_EQ(gm.line->positionCount(), 1);
  for (int n = 0; n < 3; ++n) {
    const CN_Point* p = gm.PointOf(solution[static_cast<size_t>(n)]);
    // A cell off the path goes back to its own number if the level shows it, else to -1 for no
    // number.
    EXPECT_EQ(p->idNumberTemp, p->show ? p->idNumber : -1);
  }
  Tap("Hint");
  EXPECT_EQ(CN_GameManager::HINT(), 4) << "a second hint on the level spends nothing";
  // Only the guide's cell may follow now.
  DragThrough(End(), {solution[1]});
  EXPECT_EQ(gm.MoveCount(), 0);
  DragThrough(End(), {solution[0]});
  EXPECT_EQ(gm.MoveCount(), 1);
}

// The line drawn is the rules' path, cell by cell, and while a finger draws, one more point under it;
// every cell shows the number the rules give it.
void ExpectLineIsThePath(const std::optional<engine::Vec2>& finger) {
  CN_GameManager& gm = Game();
  // An ASSERT here leaves this helper alone and the calling test goes on; it also keeps the loop
  // below from reading past the shorter list.
  ASSERT_EQ(gm.listPoints.size(), gm.rules.cells.size());
  for (size_t i = 0; i < gm.listPoints.size(); ++i) {
    const int number = gm.rules.cells[i].idNumberTemp;
    EXPECT_EQ(gm.listPoints[i]->idNumberTemp, number) << "cell " << i;
    // Locked cells are left out of the visibility check, though their number is still compared.
    if (!gm.rules.cells[i].locked) {
      EXPECT_EQ(gm.listPoints[i]->NumberVisible(), number >= 0) << "cell " << i;
    }
  }
  std::vector<engine::Vec3> want;
  // stackPoints runs from the start cell to the path's end, which is the order the line must be
  // drawn in.
  for (int cell : gm.rules.stackPoints) want.push_back(gm.CellPosition(cell));
  if (finger) {
    // The finger's point is the exact place under the touch and not a cell centre, so it goes
    // through the camera.
    const engine::Vec2 w = engine::Camera::main()->ScreenToWorldPoint(*finger);
    want.push_back({w.x, w.y, 0});
  }
  const std::vector<engine::Vec3>& drawn = gm.line->positions();
  ASSERT_EQ(drawn.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(drawn[i].x, want[i].x, 1e-3f) << i;
    EXPECT_NEAR(drawn[i].y, want[i].y, 1e-3f) << i;
  }
}

// The cell of the level farthest from `cell`: a finger there is refused and leaves the path alone.
int FarthestFrom(int cell) {
  const auto& cells = Game().rules.cells;
  const auto& c = cells[static_cast<size_t>(cell)];
  // Starting at -1 lets the first cell win at once, and a tie keeps the earlier cell. Distance is
  // columns plus rows, where one step, even a diagonal one, covers at most 2; a cell at 3 or more
  // is thus out of a single step's reach.
  int best = cell, far = -1;
  for (size_t i = 0; i < cells.size(); ++i) {
    const int d = std::abs(cells[i].X - c.X) + std::abs(cells[i].Y - c.Y);
    if (d > far) best = static_cast<int>(i), far = d;
  }
  return best;
}

// Walks one game through each action that changes the path and compares the line after each. The
// stages build on one another, so the stack sizes depend on the order: 1 at the start, 4 after
// three steps, 3 and 2 after the undos, then 1 after the hint and after the replay.
TEST_F(NumberPathGame, TheDrawnLineIsAlwaysTheRulesPath) {
  CN_GameManager& gm = StartAt(7);
  ASSERT_FALSE(CONFIG::isInTutorial);
  const std::vector<int> solution = SolutionCells();
  const int start = End();
  {
    SCOPED_TRACE("laid out");
    ExpectLineIsThePath(std::nullopt);
  }
  engine::Input::InjectPress(ScreenOfCell(start));
  Frames(1);
  {
    SCOPED_TRACE("pressed");
    ExpectLineIsThePath(ScreenOfCell(start));
  }
  for (size_t n = 0; n < 3; ++n) {
    engine::Input::InjectMove(ScreenOfCell(solution[n]));
    Frames(1);
    SCOPED_TRACE("held on step " + std::to_string(n));
    // The start cell is on the stack too: after step 0 it holds two entries, after step 2 four.
    ASSERT_EQ(gm.rules.stackPoints.size(), n + 2);
    ExpectLineIsThePath(ScreenOfCell(solution[n]));
  }
  // Off to a cell that may not follow, then the key undoes while the finger stays down.
  const engine::Vec2 away = ScreenOfCell(FarthestFrom(End()));
  engine::Input::InjectMove(away);
  Frames(1);
  ASSERT_EQ(gm.rules.stackPoints.size(), 4u);
  engine::Input::InjectKey(engine::Key::Space);
  Frames(1);
  {
    SCOPED_TRACE("undone while held");
    // The undo removes a cell from the path but not the point under the finger, so the line has
    // four points for three cells.
    ASSERT_EQ(gm.rules.stackPoints.size(), 3u);
    ExpectLineIsThePath(away);
  }
  engine::Input::InjectRelease(away);
  Frames(1);
  {
    SCOPED_TRACE("released");
    ExpectLineIsThePath(std::nullopt);
  }
  Tap("Undo");
  {
    SCOPED_TRACE("undo button");
    ASSERT_EQ(gm.rules.stackPoints.size(), 2u);
    ExpectLineIsThePath(std::nullopt);
  }
  // The two undos left the path ending on solution[0], so the drag goes on with solution[1].
  DragThrough(End(), {solution[1], solution[2]});
  Tap("Hint");
  {
    SCOPED_TRACE("hint");
    ASSERT_EQ(gm.rules.stackPoints.size(), 1u);
    ExpectLineIsThePath(std::nullopt);
  }
  // The hint has turned the guide on, so the next cell has to be the first of the solution.
  DragThrough(End(), {solution[0]});
  Tap("Replay");
  {
    SCOPED_TRACE("replay");
    ASSERT_EQ(gm.rules.stackPoints.size(), 1u);
    ExpectLineIsThePath(std::nullopt);
  }
  DragThrough(End(), solution);
  // Long enough to pass the 0.3 s before the popup, so the line is compared with the popup open.
  Seconds(0.5f);
  {
    SCOPED_TRACE("won");
    ASSERT_TRUE(gm.win);
    ExpectLineIsThePath(std::nullopt);
  }
  Seconds(1.f);
  Tap("Next");
  Seconds(1.f);
  {
    SCOPED_TRACE("the next level");
    ASSERT_EQ(CN_GameManager::LEVEL(), 8);
    ASSERT_EQ(gm.rules.stackPoints.size(), 1u);
    ExpectLineIsThePath(std::nullopt);
  }
}

TEST_F(NumberPathGame, ReplayClearsThePathAndAPooledCellComesBackAtFullSize) {
  CN_GameManager& gm = StartAt(5);
  const std::vector<int> solution = SolutionCells();
  DragThrough(End(), {solution[0], solution[1]});
  CN_Point* pulsing = gm.PointOf(solution[0]);
  // The pulse is started by hand and caught in mid-growth, so the replay has a changed scale to
  // put right.
  pulsing->show = true;
  pulsing->SetEffectHint();
  Seconds(0.2f);
  ASSERT_GT(pulsing->transform().localScale().x, 1.01f);
  Tap("Replay");
  EXPECT_EQ(gm.MoveCount(), 0);
  EXPECT_EQ(gm.rules.stackPoints.size(), 1u);
  EXPECT_EQ(gm.line->positionCount(), 1);
  for (const CN_Point* p : gm.listPoints) {
    EXPECT_FLOAT_EQ(p->transform().localScale().x, 1.f);
    // A tween left running would change the scale again in later frames, even though it reads 1
    // now.
    EXPECT_FALSE(engine::Tweens::IsTweening(&p->transform()));
  }
}

// A page holds 30 levels, so level 45 opens the list on 31 - 60 and button n there stands for
// level 30 + n. With 396 levels the last page starts at 391 and has six buttons.
TEST_F(NumberPathGame, LevelListPagesWrapAndLockedLevelsStayShut) {
  CN_GameManager& gm = StartAt(45);
  // Raises the unlocked level in memory alone; the store keeps 45, which the last check relies on.
  CN_GameManager::UNLOCKED(50);
  // The list flashes the screen as it opens, closes and turns each page.
  const engine::Image* splash = Find("Splash")->GetComponent<engine::Image>();
  ASSERT_NE(splash, nullptr);
  auto tapWithFlash = [&](const char* button) {
    SCOPED_TRACE(button);
    // The flash before must have faded to zero, or the look after the tap could not tell a new
    // flash from the old one.
    Seconds(0.3f);
    ASSERT_FLOAT_EQ(splash->color.a, 0.f);
    Tap(button);
    EXPECT_GT(splash->color.a, 0.5f);
  };
  tapWithFlash("Levels");
  ASSERT_NE(Find("LevelSelect"), nullptr);
  EXPECT_EQ(TextOf("PageText"), "31 - 60");
  EXPECT_EQ(TextOf("Level1/Text"), "31");
  Tap("Level21");  // level 51: locked
  EXPECT_EQ(CN_GameManager::LEVEL(), 45);
  ASSERT_NE(Find("LevelSelect"), nullptr);
  tapWithFlash("PrevPage");
  tapWithFlash("PrevPage");
  EXPECT_EQ(TextOf("PageText"), "391 - 396") << "back from the first page is the last";
  EXPECT_NE(Find("Level6"), nullptr);
  EXPECT_EQ(Find("Level7"), nullptr);
  tapWithFlash("NextPage");
  EXPECT_EQ(TextOf("PageText"), "1 - 30") << "forward from the last page is the first";
  Tap("Level20");
  EXPECT_EQ(CN_GameManager::LEVEL(), 20);
  EXPECT_EQ(Find("LevelSelect"), nullptr);
  EXPECT_EQ(TextOf("LevelText"), "LEVEL 20");
  EXPECT_TRUE(gm.isFinishLoad);
  EXPECT_EQ(engine::Store::GetInt("MAX NUMBERCONNECT", 0), 45) << "a lower level stores nothing";
}

TEST_F(NumberPathGame, SoundsPlayOnlyWhileTheHubsEffectsAreOn) {
  CN_GameManager& gm = StartAt(4);
  const std::vector<int> solution = SolutionCells();
  // Counts this game's own clips by the start of their name, so sounds from elsewhere do not
  // matter.
  auto count = [] {
    int n = 0;
    for (const auto& p : engine::Audio::Plays()) n += p.clip.rfind("sounds/numberschain/", 0) == 0;
    return n;
  };
  Quorvale::GM_Utils::sfx = false;
  engine::Audio::ClearPlays();
  DragThrough(End(), {solution[0]});
  Tap("Undo");
  EXPECT_EQ(gm.MoveCount(), 0);
  EXPECT_EQ(count(), 0);
  // The undo has put the path back at its start, so the same step and tap can be repeated with
  // sounds on.
  Quorvale::GM_Utils::sfx = true;
  DragThrough(End(), {solution[0]});
  Tap("Undo");
  EXPECT_EQ(count(), 2) << "a slide and a button click";
}

TEST_F(NumberPathGame, WinPopupCloseStopsOnlyThisGamesTweens) {
  CN_GameManager& gm = StartAt(4);
  engine::SceneObject& outside = engine::SceneObject::Create("ToastLike");
  DragThrough(End(), SolutionCells());
  Seconds(1.5f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  // Started after the wait and lasting 3 s, this tween is still under way when Next is tapped, so
  // it can be missing only if something stopped it.
  engine::Tweens::Scale(outside.transform(), 2.f, 3.f);
  Tap("Next");
  EXPECT_TRUE(engine::Tweens::IsTweening(&outside.transform()));
  Seconds(1.f);
  EXPECT_EQ(CN_GameManager::LEVEL(), 5);
  EXPECT_EQ(engine::Store::GetInt("MAX NUMBERCONNECT", 0), 5);
  EXPECT_TRUE(gm.isFinishLoad);
  EXPECT_EQ(Find("WinPopup"), nullptr);
}

// A resource folder that is the real one except for level 1's file (file 5).
class BadLevelFile : public NumberPathGameFixture {
 protected:
  // Links each entry of the real folder into res_, but makes numberschain and Data as folders of
  // their own, because a file written through a linked folder would land in the real resources.
  // With no text the level file is simply absent. Call it after SetUp, which starts the engine on
  // the real folder.
  void WithLevel1(const std::optional<std::string>& text) {
    namespace fs = std::filesystem;
    const fs::path real = HUB_TEST_RESOURCES;
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "numberschain") fs::create_directory_symlink(e.path(), res_ / e.path().filename());
    fs::create_directories(res_ / "numberschain" / "Data");
    for (const auto& e : fs::directory_iterator(real / "numberschain"))
      if (e.path().filename() != "Data") fs::create_symlink(e.path(), res_ / "numberschain" / e.path().filename());
    // lvl5.json must not be linked: opening a link for writing would overwrite the real file.
    for (const auto& e : fs::directory_iterator(real / "numberschain" / "Data"))
      if (e.path().filename() != "lvl5.json")
        fs::create_symlink(e.path(), res_ / "numberschain" / "Data" / e.path().filename());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the game reads it.
    if (text) std::ofstream(res_ / "numberschain" / "Data" / "lvl5.json") << *text;
    engine::Paths::SetResourceDir(res_.path());
  }
  hubtest::TempDir res_{"numberpath-res"};
};

// Each case starts a new engine on a rebuilt folder, since the first SetUp has already run by the
// time the loop begins. TearDown comes before the folder is emptied, so the engine is stopped and
// back on the real resources by then.
TEST_F(BadLevelFile, IsRefusedWithAnErrorNamingTheFileAndNothingStoredChanges) {
  struct Case {
    const char* what;
    std::optional<std::string> text;
    // A piece of the logged reason. "missing" serves twice: for the absent file and for the gap,
    // where 1 and 3 are there but 2 is not.
    const char* reason;
  } cases[] = {
      {"missing", std::nullopt, "missing"},
      {"broken JSON", R"({"col":3,"row":1,"grid":[{"num":1)", "parse"},
      {"a number twice",
       R"({"col":3,"row":1,"grid":[{"num":1,"x":0,"y":0,"show":true},{"num":2,"x":1,"y":0},{"num":2,"x":2,"y":0}]})",
       "twice"},
      {"a gap", R"({"col":2,"row":1,"grid":[{"num":1,"x":0,"y":0,"show":true},{"num":3,"x":1,"y":0,"show":true}]})",
       "missing"},
      {"a cell outside",
       R"({"col":2,"row":1,"grid":[{"num":1,"x":0,"y":0,"show":true},{"num":2,"x":5,"y":0,"show":true}]})", "outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    std::filesystem::remove_all(res_.path());
    std::filesystem::create_directories(res_.path());
    SetUp();
    WithLevel1(c.text);
    // The coins are set in the store and in memory alike, so a later save would not change the
    // stored number by itself.
    engine::Store::SetInt("GM COIN", 1234);
    Quorvale::GM_Utils::coin = 1234;
    engine::Log::StartCapture();
    CN_GameManager& gm = StartAt(1);
    auto lines = engine::Log::StopCapture();
    bool logged = false;
    for (const auto& l : lines)
      logged |= l.text.rfind("Error: level file numberschain/Data/lvl5", 0) == 0 &&
                l.text.find(c.reason) != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(gm.isFinishLoad);
    EXPECT_TRUE(gm.listPoints.empty()) << "never a half-built board";
    EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), 1234);
    // StartAt stored this 1 itself, so the check shows that the failed load wrote no other level.
    EXPECT_EQ(engine::Store::GetInt("MAX NUMBERCONNECT", 0), 1);
    EXPECT_EQ(TextOf("LoadErrorText"), "Level 1 could not be loaded.\nPick another level from the list.");
    // The board takes no touch; the list and home still work.
    engine::Input::InjectPress({270, 480});
    Frames(2);
    engine::Input::InjectRelease({270, 480});
    Frames(1);
    EXPECT_EQ(gm.MoveCount(), 0);
    Tap("Levels");
    EXPECT_NE(Find("LevelSelect"), nullptr);
    Tap("CloseLevels");
    // One case is enough to show the way out of the error. Unlocking 5 first means that choosing 4
    // raises nothing, and the return to level 1 brings the failed state back for the Home check.
    if (c.text == std::nullopt) {
      // Another level from the list lays out and the message goes.
      CN_GameManager::UNLOCKED(5);
      CN_GameManager::LEVEL(4);
      gm.Setup(false, false);
      EXPECT_TRUE(gm.isFinishLoad);
      EXPECT_EQ(Find("LoadError"), nullptr);
      CN_GameManager::LEVEL(1);
      gm.Setup(false, false);
    }
    bool home = false;
    Quorvale::HubServices::action = [&] { home = true; };
    Tap("Home");
    Seconds(0.2f);
    EXPECT_TRUE(home);
  }
}

}  // namespace
}  // namespace numberpathtest
