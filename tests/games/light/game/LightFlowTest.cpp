// The light game's flow inside the hub: pause, the rate popup, the chooser's pages, the game's own
// sound switch, skipping, the last level, a tap during a turn, the second before the win panel, and
// a level file that cannot be played,
// nor read as UTF-8.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/device/Device.hpp"
#include "engine/json/JsonText.hpp"
#include "games/light/LevelSelect.hpp"
#include "tests/games/light/game/LightFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace lighttest {

TEST_F(LightFixture, PauseStopsTheClockAndClosingItLateRestartsNothing) {
  Returning(3);
  EnterGame();
  Seconds(1.5f);
  Tap("BtnPause");
  Seconds(0.3f);
  ASSERT_TRUE(Active("Pause"));
  const int paused = Clock().TimeCount;
  Seconds(4.f);
  EXPECT_EQ(Clock().TimeCount, paused);
  Tap("PauseResume");
  Seconds(3.f);
  EXPECT_LT(Clock().TimeCount, paused);
  EXPECT_FALSE(Active("Pause"));

  // The pause opened in the second before the win panel and closed after it: the clock stays stopped.
  Seconds(0.5f);
  PlayToWin();
  Tap("BtnPause");
  Seconds(1.2f);
  ASSERT_TRUE(Active("Win"));
  Tap("PauseResume");
  Seconds(0.8f);
  EXPECT_FALSE(Clock().isContinueCounting);
}

TEST_F(LightFixture, ATimeUpInTheSecondBeforeTheWinPanelDoesNothing) {
  Returning(3);
  EnterGame();
  Seconds(0.5f);
  auto r = Quorvale::Brenlow::Puzzle::LightSolver::Solve(Board());
  ASSERT_TRUE(r.solved);
  for (std::size_t i = 0; i + 1 < r.taps.size(); ++i) {
    TapCell(r.taps[i].x, r.taps[i].y);
    Seconds(0.22f);
  }
  Clock().TimeCount = 1;
  Clock().time = 0.5f;  // time is up half a second after the winning tap
  TapCell(r.taps.back().x, r.taps.back().y);
  ASSERT_TRUE(PuzzleManager::WIN);
  Seconds(1.2f);
  EXPECT_TRUE(Active("Win"));
  EXPECT_FALSE(Game().PAUSE);
  Seconds(1.f);
  EXPECT_FALSE(Active("MoreTime"));
  EXPECT_FALSE(Active("Lose"));
}

TEST_F(LightFixture, ATapDuringATurnNeitherTurnsNorCounts) {
  Returning(3);
  EnterGame();
  Seconds(0.5f);
  int x = 0, y = 0;
  while (!CellAt(x, y) || CellAt(x, y)->numberOfRotate == 0) {
    if (++x == PuzzleManager::COL) x = 0, ++y;
  }
  const auto before = CellAt(x, y)->direction();
  // The cell shows the board's openings at its place, which a turn changes.
  ASSERT_EQ(before, Game().board().At(x, y)->openings);
  ASSERT_NE(Quorvale::Brenlow::Puzzle::Turn(before, 1), before);
  engine::Audio::ClearPlays();
  TapCell(x, y);
  TapCell(x, y);  // two frames later: still inside the 0.2 s turn
  EXPECT_EQ(PuzzleManager::counting, 1);
  EXPECT_EQ(LightPlays("slide"), 1);
  EXPECT_EQ(CellAt(x, y)->direction(), Quorvale::Brenlow::Puzzle::Turn(before, 1));
  Seconds(0.3f);
  TapCell(x, y);
  EXPECT_EQ(PuzzleManager::counting, 2);
  EXPECT_EQ(CellAt(x, y)->direction(), Quorvale::Brenlow::Puzzle::Turn(before, 2));
  Seconds(0.3f);
  const float shown = CellAt(x, y)->contentRotate->localRotation() - CellAt(x, y)->targetAngle();
  EXPECT_NEAR(std::remainder(shown, 360.f), 0.f, 0.01f) << "the picture ends where the openings are";
}

TEST_F(LightFixture, AFixedCellDoesNotTurnYetSoundsAndCounts) {
  Returning(250);
  EnterGame();
  Seconds(0.5f);
  int x = -1, y = 0;
  for (int i = 0; i < PuzzleManager::COL * PuzzleManager::ROW && x < 0; ++i)
    if (Cell* c = CellAt(i % PuzzleManager::COL, i / PuzzleManager::COL); c && c->numberOfRotate == 0)
      x = i % PuzzleManager::COL, y = i / PuzzleManager::COL;
  ASSERT_GE(x, 0) << "level 250 has fixed pipes";
  const auto before = CellAt(x, y)->direction();
  const float angle = CellAt(x, y)->targetAngle();
  engine::Audio::ClearPlays();
  TapCell(x, y);
  EXPECT_EQ(PuzzleManager::counting, 1);
  EXPECT_EQ(LightPlays("slide"), 1);
  EXPECT_EQ(CellAt(x, y)->direction(), before);
  EXPECT_EQ(CellAt(x, y)->targetAngle(), angle);
}

TEST_F(LightFixture, RatePopupAtLevelFourOncePerVisitAndNeverOnceRated) {
  Returning(4);
  EnterGame();
  ASSERT_TRUE(Active("RatePopup"));
  const int held = Clock().TimeCount;
  Seconds(3.f);
  EXPECT_EQ(Clock().TimeCount, held) << "level 4's clock waits for the popup";
  Tap("RateLater");
  Seconds(2.5f);
  EXPECT_FALSE(Active("RatePopup"));
  EXPECT_LT(Clock().TimeCount, held);
  Tap("BtnPause");
  Seconds(0.7f);
  Tap("PauseRestart");
  Seconds(1.f);
  EXPECT_FALSE(Active("RatePopup")) << "once per visit";

  GoHome();
  ReEnter();
  ASSERT_TRUE(Active("RatePopup")) << "a new visit";
  Seconds(1.f);
  engine::Url::Reset();
  Tap("RateNow");
  Seconds(0.5f);
  EXPECT_EQ(engine::Store::GetInt("Rate"), 1);
  ASSERT_EQ(engine::Url::opened().size(), 1u);
  EXPECT_EQ(engine::Url::opened()[0], engine::AppInfo::StorePageUrl());
  EXPECT_EQ(Quorvale::Toast::Instance()->text(), "Thanks for rating!!");
  GoHome();
  ReEnter();
  EXPECT_FALSE(Active("RatePopup"));
}

TEST_F(LightFixture, TheChooserOpensOnThePageOfTheHighestLevel) {
  Returning(31);
  EnterGame();
  Tap("BtnPause");
  Seconds(0.7f);
  Tap("PauseLevels");
  Seconds(1.f);
  ASSERT_TRUE(Active("LevelSelect"));
  EXPECT_EQ(TextOf("PageText"), "2 / 9");
  EXPECT_EQ(TextOf("LevelButton1/Number"), "31");
  EXPECT_TRUE(Active("LevelButton1/Current"));
  EXPECT_TRUE(Active("LevelButton2/Locked"));
  engine::Log::StartCapture();
  Tap("LevelButton2");
  Seconds(0.3f);
  EXPECT_TRUE(engine::Log::Contains("LOCKED LEVEL"));
  engine::Log::StopCapture();
  EXPECT_EQ(PuzzleManager::lv, 31);

  Tap("PagePrevious");
  Tap("PagePrevious");
  Seconds(0.3f);
  EXPECT_EQ(TextOf("PageText"), "9 / 9");
  EXPECT_EQ(TextOf("LevelButton1/Number"), "241");
  EXPECT_TRUE(Active("LevelButton10"));
  EXPECT_FALSE(Active("LevelButton11"));
  Tap("PageNext");
  Seconds(0.3f);
  EXPECT_EQ(TextOf("PageText"), "1 / 9");
  EXPECT_TRUE(Active("LevelButton5/Unlocked"));
  Tap("LevelButton5");
  Seconds(0.8f);
  EXPECT_EQ(PuzzleManager::lv, 5);
  EXPECT_EQ(TextOf("LevelName"), "Level: 5");
  EXPECT_FALSE(Active("LevelSelect"));
  EXPECT_TRUE(Clock().isContinueCounting);
  EXPECT_EQ(engine::Store::GetInt("MAX"), 31);

  Tap("BtnPause");
  Seconds(0.7f);
  Tap("PauseLevels");
  Seconds(1.f);
  Tap("LevelTutorial");
  Seconds(0.8f);
  EXPECT_EQ(PuzzleManager::lv, 0);
  EXPECT_TRUE(Active("Hand"));
}

TEST_F(LightFixture, TheGamesOwnSoundSwitchSilencesItWhateverTheHubSays) {
  Returning(5);
  EnterGame();
  Seconds(0.5f);
  Tap("BtnPause");
  Seconds(0.7f);
  Tap("PauseSound");
  EXPECT_EQ(engine::Store::GetInt("SOUND"), 0);
  Tap("PauseResume");
  Seconds(0.8f);
  ASSERT_TRUE(Quorvale::GM_Utils::sfx);
  engine::Audio::ClearPlays();
  PlayToWin();
  Seconds(2.f);
  EXPECT_TRUE(Active("Win"));
  EXPECT_EQ(LightPlays(), 0);
  Tap("WinNext");
  Seconds(1.f);
  // Switched on again, in the next visit too.
  Tap("BtnPause");
  Seconds(0.7f);
  Tap("PauseSound");
  EXPECT_EQ(engine::Store::GetInt("SOUND"), 1);
  Tap("PauseResume");
  Seconds(0.8f);
  engine::Audio::ClearPlays();
  TapCell(0, 0);
  EXPECT_EQ(LightPlays("slide"), 1);
}

TEST_F(LightFixture, SkipForAnAdvertisementCountsAsReachedAndLeavesTheTutorialBehind) {
  EnterGame();
  ASSERT_EQ(PuzzleManager::lv, 0);
  ASSERT_TRUE(Active("Hand"));
  Seconds(1.f);
  Tap("BtnSkip");
  Seconds(7.f);
  EXPECT_EQ(PuzzleManager::lv, 1);
  EXPECT_EQ(engine::Store::GetInt("MAX"), 1);
  EXPECT_FALSE(Active("Hand"));
  EXPECT_FALSE(Active("TutorialText"));
  EXPECT_FALSE(Game().isInTutorial);
}

TEST_F(LightFixture, SkipWithoutAnAdvertisementChangesNothing) {
  Ads("fail=rewarded");
  Returning(7);
  EnterGame();
  Seconds(1.f);
  Tap("BtnSkip");
  Seconds(0.2f);
  EXPECT_EQ(Quorvale::Toast::Instance()->text(), "ADS is not available!");
  Seconds(6.f);
  EXPECT_EQ(PuzzleManager::lv, 7);
  EXPECT_EQ(engine::Store::GetInt("MAX"), 7);
}

TEST_F(LightFixture, NextAfterTheLastLevelPlaysItAgain) {
  Returning(250);
  EnterGame();
  ASSERT_EQ(PuzzleManager::lv, 250);
  Seconds(0.5f);
  PlayToWin();
  Seconds(2.f);
  Tap("WinNext");
  Seconds(1.f);
  EXPECT_EQ(PuzzleManager::lv, 250);
  EXPECT_EQ(engine::Store::GetInt("MAX"), 250);
  EXPECT_FALSE(PuzzleManager::WIN);
}

// The next board is made ready behind the frame before it, at the angles its cells come to rest at
// too; they are put back after, so that as it shows each cell still turns into place over the turn.
TEST_F(LightFixture, TheNextBoardsCellsStillTurnIntoPlaceAfterItIsMadeReady) {
  Returning(10);
  EnterGame();
  Seconds(0.5f);
  PlayToWin();
  Seconds(2.f);
  Tap("WinNext");  // its release builds the next board
  ASSERT_EQ(PuzzleManager::lv, 11);
  auto apart = [](const Cell& c) {
    return std::fabs(std::remainder(c.contentRotate->localRotation() - c.targetAngle(), 360.f));
  };
  std::vector<Cell*> cells;
  for (int y = 0; y < PuzzleManager::ROW; ++y)
    for (int x = 0; x < PuzzleManager::COL; ++x)
      if (Cell* c = CellAt(x, y); c && c->contentRotate) cells.push_back(c);
  ASSERT_FALSE(cells.empty());
  int turning = 0;
  for (Cell* c : cells) turning += apart(*c) > 1.f;
  EXPECT_GT(turning, 0) << "of " << cells.size() << " cells none is on its way into place";
  Seconds(0.3f);
  for (Cell* c : cells) EXPECT_NEAR(apart(*c), 0.f, 0.01f) << "cell " << c->x << ", " << c->y;
}

TEST_F(LightFixture, AStoredLevelOutOfBoundsReadsAsTheNearestBound) {
  Returning(9000);
  EnterGame();
  EXPECT_EQ(PuzzleManager::lv, 250);
}

// A resource folder like the shipped one but for level 1, which the test writes.
class ReplacedLevelFixture : public LightFixture {
 protected:
  virtual std::string LevelOne() const = 0;
  void SetUp() override {
    LightFixture::SetUp();
    namespace fs = std::filesystem;
    const fs::path real = HUB_TEST_RESOURCES;
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "Light") fs::create_directory_symlink(e.path(), res_.path() / e.path().filename());
    fs::create_directories(res_.path() / "Light");
    for (const auto& e : fs::directory_iterator(real / "Light")) {
      if (e.path().filename() == "lv1.json") continue;
      if (e.is_directory())
        fs::create_directory_symlink(e.path(), res_.path() / "Light" / e.path().filename());
      else
        fs::create_symlink(e.path(), res_.path() / "Light" / e.path().filename());
    }
    std::ofstream(res_.path() / "Light/lv1.json") << LevelOne();
    engine::Paths::SetResourceDir(res_.path());
  }
  hubtest::TempDir res_{"light-res"};
};

class BrokenLevelFixture : public ReplacedLevelFixture {
  std::string LevelOne() const override { return "{\"col\": 3, \"row\": 3, \"grid\": [{\"type\": 2}]}"; }
};

// Bytes that are not UTF-8, which the parser quotes in its message.
class BadBytesLevelFixture : public ReplacedLevelFixture {
  std::string LevelOne() const override { return "{\"col\": \"\xff\xfe\", \"row\": 3, \"grid\": []}"; }
};

// The tutorial's row with its straight already turned: lit as built.
class WonAsBuiltFixture : public ReplacedLevelFixture {
  std::string LevelOne() const override {
    return "{\"col\": 3, \"row\": 1, \"grid\": [{\"id\": 0, \"type\": 2, \"rotate\": 1}, {\"id\": 1, \"type\": 3, "
           "\"rotate\": 0}, {\"id\": 2, \"type\": 1, \"rotate\": 3}]}";
  }
};

TEST_F(WonAsBuiltFixture, ALevelLitAsBuiltIsWonByTheFirstSearch) {
  Returning(1);
  EnterGame();
  // The game was created during the 3 s of EnterGame: its first search has run.
  EXPECT_TRUE(PuzzleManager::WIN);
  Seconds(1.5f);
  EXPECT_TRUE(Active("Win"));
  EXPECT_EQ(PuzzleManager::counting, 0);
  Seconds(1.f);
  Tap("WinNext");
  Seconds(0.2f);
  EXPECT_EQ(PuzzleManager::lv, 2);
  EXPECT_FALSE(PuzzleManager::WIN) << "until the new level's first search";
}

TEST_F(BrokenLevelFixture, ABadLevelFileIsNamedReportedAndTheNextLevelOffered) {
  Returning(1);
  Quorvale::AnalyticsSink::InstallCrashLog();
  EnterGame();
  ASSERT_TRUE(Active("LevelError"));
  EXPECT_EQ(TextOf("LevelError/Content/Message"), "Level 1 could not be loaded.\nPlay the next level, or go home.");
  EXPECT_TRUE(Game().PAUSE);
  EXPECT_FALSE(Clock().isContinueCounting);
  std::ifstream crash(Quorvale::AnalyticsSink::CrashLogFile());
  std::stringstream text;
  text << crash.rdbuf();
  EXPECT_NE(text.str().find("level file Light/lv1: the grid holds 1 slots"), std::string::npos);
  Tap("LevelErrorNext");
  Seconds(1.f);
  EXPECT_FALSE(Active("LevelError"));
  EXPECT_EQ(PuzzleManager::lv, 2);
  EXPECT_EQ(engine::Store::GetInt("MAX"), 2);
  EXPECT_TRUE(Clock().isContinueCounting);
}

}  // namespace lighttest

namespace lighttest {

// The parser's message quotes the file's bytes. It is no message for a player: the panel says which
// level could not be loaded, the log says why (the file and the parser's words, as valid UTF-8), and
// the dump of the scene is still written as JSON.
TEST_F(BadBytesLevelFixture, ALevelFileThatIsNotUtf8ShowsAPlayersMessageAndLogsTheParsersOne) {
  Returning(1);
  engine::Log::StartCapture();
  EnterGame();
  const std::vector<engine::LogLine> lines = engine::Log::StopCapture();
  ASSERT_TRUE(Active("LevelError"));
  const std::string message = TextOf("LevelError/Content/Message");
  EXPECT_EQ(message, "Level 1 could not be loaded.\nPlay the next level, or go home.");
  bool logged = false;
  for (const engine::LogLine& line : lines) {
    EXPECT_TRUE(engine::IsValidUtf8(line.text)) << line.text;
    logged |= line.level == engine::LogLevel::Error && line.text.find("level file Light/lv1: ") != std::string::npos &&
              line.text.find("parse_error") != std::string::npos;
  }
  EXPECT_TRUE(logged) << "the file and the parser's message are logged";

  hubtest::TempDir out{"light-dump"};
  const std::string file = (out / "dump.json").string();
  ASSERT_TRUE(engine::ScriptRunner::Dump(file));
  std::ifstream in(file);
  const nlohmann::json dump = engine::ParseJsonOrDiscarded<nlohmann::json>(in);
  ASSERT_FALSE(dump.is_discarded());
  bool found = false;
  for (const auto& o : dump.at("objects"))
    if (o.contains("text") && o["text"].get<std::string>() == message) found = true;
  EXPECT_TRUE(found) << "the message is in the dump";
}

}  // namespace lighttest
