// The whole hub, headless, in this process: into the monkey game from the hub's tile, levels 1 and
// 20 won by their stored plans through real presses, moves and releases; a level lost into a saw,
// the revive declined and the level replayed; home to the hub's new total; a monkey skin bought in
// the shop and worn in the game; the busiest level won by its plan written as a hub script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Store.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/GameController.hpp"
#include "games/monkey/GameManager.hpp"
#include "games/monkey/LevelPlayer.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/games/monkey/game/MonkeyGameFixture.hpp"
#include "tests/support/WholeAppFixture.hpp"
#include "tools/monkey_gen/MonkeyPlanScript.hpp"

namespace Quorvale::Monkey {
namespace {

using engine::Store;

// The test's way to lose: the end dragged straight onto the target, a finger held from the start.
Plan StraightAndHeld(const Layout& l) {
  Plan p;
  p.start = 0.3f;
  p.drag = {{0, l.ropeEnd}, {1.5f, l.target}, {1.9f, l.target}};
  p.tapAt = {l.target.x > 0 ? -2.5f : 2.5f, -6.3f};
  p.sends = {{0.2f, 6.f}};
  return p;
}

// The first shipped level that this play loses with every monkey cut (a saw on the straight line),
// as a 0-based index.
int LevelLostIntoASaw() {
  for (int n = 3; n <= 60; ++n) {
    const auto text = engine::Paths::ReadResourceText("monkey/Data/lvl" + std::to_string(n));
    const auto layoutText = engine::Paths::ReadResourceText("Level " + std::to_string(n));
    if (!text || !layoutText) continue;
    const auto level = ReadLevel(*text);
    const auto read = ReadTemplateText(*layoutText, "Level " + std::to_string(n) + ".json");
    const std::optional<Layout> layout = read.value ? std::optional<Layout>(read.value->layout) : std::nullopt;
    if (!level.value || !layout || level.value->rescueTarget > 10) continue;
    bool lost = true;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      const ReplayResult r = Replay(*level.value, *layout, StraightAndHeld(*layout), seed, 0);
      lost = lost && r.outcome == Outcome::Lose && r.died == level.value->rescueOrigin;
    }
    if (lost) return n - 1;
  }
  return -1;
}

TEST_F(MonkeyWholeApp, FromTheHubThroughLevelsOneAndTwentyALossAndBack) {
  BootToMenu();
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Store::GetInt("MONKEY KEY", 0), 20);
  EXPECT_TRUE(Store::HasKey("SKIN MONKEY UNLOCK0"));
  const int start = GM_Utils::coin;
  EnterGame();
  EXPECT_EQ(Store::GetInt("TIME", 0), 1);
  EXPECT_EQ(Store::GetString("GM_ORDER_", "").substr(0, 1), "3");
  EXPECT_NE(Find("Popup"), nullptr);  // the first level's hint

  // Level 1 by its plan: three stars pay 35 to both counters.
  Play();
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL0", 0), 3);
  EXPECT_EQ(Store::GetInt("GM COIN", 0), start + 35);
  EXPECT_EQ(Store::GetInt("MONKEY COIN CURRENT", 0), 35);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 1);
  EXPECT_EQ(Store::GetInt("MONKEY KEY", 0), 20 + 5);
  Seconds(1.f);
  Tap("Next");
  Seconds(0.5f);
  EXPECT_NE(Find("Level 2"), nullptr);

  // Level 20, made current, won by its plan.
  ASSERT_NE(LoadShipped(19), nullptr);
  ASSERT_NE(Find("Level 20"), nullptr);
  Play();
  ASSERT_NE(Find("WinPopUp"), nullptr);
  const int stars20 = Store::GetInt("MONKEY LEVEL19", 0);
  ASSERT_GE(stars20, 1);
  const int pay20 = stars20 == 3 ? 35 : stars20 == 2 ? 25 : 15;
  EXPECT_EQ(Store::GetInt("GM COIN", 0), start + 35 + pay20);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 20);
  ASSERT_NE(Find("Reward/RewardText"), nullptr);
  EXPECT_EQ(Find("Reward/RewardText")->GetComponent<engine::Text>()->text, "NEW SKIN");

  // A level with a saw on the straight line, the end dragged straight over it: every monkey dies,
  // the revive is offered.
  Tap("WinReplay");  // back to level 20's index (behind an interstitial), then straight to that level
  Seconds(7.f);
  const int sawLevel = LevelLostIntoASaw();
  GameController* gc = LoadShipped(sawLevel);
  ASSERT_NE(gc, nullptr);
  // A finger held on the rope's start: every monkey goes at once into the saw's path.
  const Plan straight = StraightAndHeld(gc->layout);
  Play(&straight);
  Round* round = gc->round();
  ASSERT_NE(round, nullptr);
  EXPECT_GT(round->playerDie, 0);
  if (Find("RevivePopup")) {
    ASSERT_NE(Find("RevivePopup/TopBar/Description"), nullptr);
    EXPECT_NE(Find("RevivePopup/TopBar/Description")->GetComponent<engine::Text>()->text.find("monkeys"),
              std::string::npos);
    Tap("NoThanks");
    Seconds(0.3f);
  }
  ASSERT_NE(Find("PopUpLoseGame"), nullptr);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL" + std::to_string(sawLevel), 0), 0);
  Tap("LoseReplay");
  Seconds(0.3f);
  EXPECT_NE(Find("InGameCanvas"), nullptr);
  EXPECT_NE(Find("Level " + std::to_string(sawLevel + 1)), nullptr);
  EXPECT_NE(Manager().level(), gc);

  // Home: the game's menu, and from its level select back to the hub's scene with the new total.
  Tap("Home");
  Seconds(1.f);
  ASSERT_NE(Find("Menu"), nullptr);
  Tap("OpenSelectLevel");
  Seconds(0.5f);
  Tap("BackToMenu");
  Seconds(5.f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(GM_Utils::coin, start + 35 + pay20);

  // A monkey skin bought in the shop, worn in the game.
  Tap("Shop");
  Seconds(0.5f);
  Tap("Tab_MONKEY_SKIN");
  Seconds(0.3f);
  Tap("Item_1");
  Seconds(0.5f);
  EXPECT_EQ(Store::GetInt("SKIN MONKEY", 0), 1);
  EXPECT_EQ(Utils::skin, 1);
  EXPECT_EQ(GM_Utils::coin, start + 35 + pay20 - 300);
  Tap("ShopGotSkin/Panel/OK");
  Seconds(0.3f);
  Tap("ShopClose");
  Seconds(7.f);  // an interstitial that came due plays out
  EnterGame();
  engine::SceneObject* monkey = Find("Monkey1");
  ASSERT_NE(monkey, nullptr);
  auto* sr = monkey->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(sr && sr->sprite);
  EXPECT_NE(sr->sprite->path.find("monkey_1"), std::string::npos) << sr->sprite->path;
}

// The busiest shipped level's plan as the hub script the benchmark plays through the program, run by
// the program's script runner from the splash on: into the game from the hub's tile, the plan played
// a plan frame to a program frame, and the level won.
TEST_F(MonkeyWholeApp, TheBusiestLevelIsWonByItsPlanPlayedAsAHubScript) {
  constexpr int kBusiest = 324;
  const auto record = engine::Paths::ReadResourceText("monkey/Data/lvl" + std::to_string(kBusiest));
  ASSERT_TRUE(record);
  const std::optional<Plan> plan = ReadPlan(*record);
  ASSERT_TRUE(plan);
  const PlanScript play = WritePlanScript(kBusiest, *plan);
  engine::ScriptRunner script;
  std::string error;
  ASSERT_TRUE(script.Load(play.text + "wait 1\nexpect-active WinPopUp\n", error)) << error;
  engine::SceneManager::LoadSceneNow("Splash");
  // The program's loop: the script's commands before each frame, until it has run out.
  int frames = 0;
  while (script.BeforeFrame(kDt) || !script.finished()) {
    Frames(1);
    ASSERT_LT(++frames, 60 * 120) << "the script did not end";
  }
  EXPECT_FALSE(script.failed()) << script.failure();
  // Five seconds to the hub, its tap, four seconds into the game, the plan's frames and a second: each
  // frame of the plan took one frame of the program (a wait may round by a frame).
  EXPECT_NEAR(frames, 300 + 2 + 240 + play.frames + 60, 3);
  EXPECT_GE(Store::GetInt("MONKEY LEVEL" + std::to_string(kBusiest - 1), 0), 1);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), kBusiest);
}

// The house grid's cells are opened by wins: level 100's cell (row 2, column 1) goes from locked (-2)
// to open (-1); level 50's locked cell and level 150's open-valued cell stay as stored.
TEST_F(MonkeyWholeApp, WinningLevelOneHundredOpensItsHouseCellAndNoOther) {
  BootToMenu();
  EnterGame();
  Store::SetInt("GRID -2-1", -2);
  Store::SetInt("GRID -2-0", -2);
  Store::SetInt("GRID -2-2", 4);
  ASSERT_NE(LoadShipped(99), nullptr);
  Play();
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(Store::GetInt("GRID -2-1", 0), -1);
  EXPECT_EQ(Store::GetInt("GRID -2-0", 0), -2);
  EXPECT_EQ(Store::GetInt("GRID -2-2", 0), 4);
  // Won again, the open cell stays open.
  Tap("WinReplay");
  Seconds(7.f);
  ASSERT_NE(Find("Level 100"), nullptr);
  Play();
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(Store::GetInt("GRID -2-1", 0), -1);
}

TEST_F(MonkeyWholeApp, TheX2OfferAndAReplayForNoBetterStarsPaysNothing) {
  BootToMenu();
  const int start = GM_Utils::coin;
  EnterGame();
  Play();
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(GM_Utils::coin, start + 35);
  const int monkeys = Store::GetInt("MONKEY KEY", 0);
  // The x2 offer: a watched advertisement pays the win's coins once more to the hub wallet only.
  Seconds(1.f);
  Tap("X2Coin");
  for (int i = 0; i < 60 * 20 && Find("X2Coin"); ++i) Frames(1);
  EXPECT_EQ(Find("X2Coin"), nullptr);
  EXPECT_EQ(GM_Utils::coin, start + 70);
  EXPECT_EQ(Store::GetInt("MONKEY COIN CURRENT", 0), 35);
  EXPECT_EQ(Find("CoinBar/CoinToGet")->GetComponent<engine::Text>()->text, "+70");
  Seconds(1.f);
  Tap("WinReplay");
  Seconds(7.f);  // behind an interstitial
  EXPECT_EQ(Utils::LEVEL_INDEX, 0);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL UNLOCK", 0), 1);  // the unlocked index stays raised
  Play();
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(Find("CoinBar/CoinToGet")->GetComponent<engine::Text>()->text, "+ 0");
  EXPECT_EQ(Find("X2Coin"), nullptr);  // nothing to double
  EXPECT_EQ(GM_Utils::coin, start + 70);
  EXPECT_EQ(Store::GetInt("MONKEY COIN CURRENT", 0), 35);
  EXPECT_EQ(Store::GetInt("MONKEY KEY", 0), monkeys);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 1);
}

// The first two levels' lessons follow the rope: level 1 says to drag the end onto the hook until it
// is there and then to tap; level 2 says to tap only once the end is on the hook.
TEST_F(MonkeyWholeApp, TheFirstLevelsLessonsFollowTheRope) {
  BootToMenu();
  EnterGame();
  for (int index : {0, 1}) {
    GameController* gc = LoadShipped(index);
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(Find("Popup") != nullptr, index == 0) << "level " << index + 1;
    EXPECT_EQ(Find("HandTutorial"), nullptr) << "level " << index + 1 << ": the tap lesson before the rope is placed";
    auto& player = engine::SceneObject::Create("Player").AddComponent<LevelPlayer>();
    ASSERT_TRUE(player.LoadPlan(index + 1));
    for (int f = 0; f < 60 * 10 && !gc->round()->canRescue(); ++f) {
      Frames(1);
      if (!gc->round()->canRescue()) {
        EXPECT_EQ(Find("HandTutorial"), nullptr) << "level " << index + 1;
      }
    }
    ASSERT_TRUE(gc->round()->canRescue()) << "level " << index + 1;
    Frames(1);
    EXPECT_EQ(Find("Popup"), nullptr) << "level " << index + 1 << ": the drag lesson with the rope on the hook";
    EXPECT_NE(Find("HandTutorial"), nullptr) << "level " << index + 1 << ": nothing says to tap";
    engine::Input::InjectRelease({0, 0});
    engine::Destroy(player.object());
    Frames(1);
  }
}

// The top bar's counters follow the round as the monkeys go, frame by frame, not only at the end.
TEST_F(MonkeyWholeApp, TheTopBarCountsTheRescuedAsTheyArrive) {
  BootToMenu();
  EnterGame();
  GameController* gc = LoadShipped(0);
  ASSERT_NE(gc, nullptr);
  auto text = [&](const char* name) {
    return Find(std::string("InGameCanvas/") + name)->GetComponent<engine::Text>()->text;
  };
  auto& player = engine::SceneObject::Create("Player").AddComponent<LevelPlayer>();
  ASSERT_TRUE(player.LoadPlan(1));
  int shownRescued = 0;
  for (int f = 0; f < 60 * 60 && !Find("WinPopUp"); ++f) {
    Frames(1);
    if (Find("WinPopUp")) break;
    const Round& r = *gc->round();
    ASSERT_EQ(text("Rescued"), std::to_string(r.countRescue) + "/" + std::to_string(r.targetLevelPass)) << f;
    ASSERT_EQ(text("TargetAll"), std::to_string(r.targetThreeStar) + "/" + std::to_string(r.targetOrigin)) << f;
    shownRescued = r.countRescue;
  }
  EXPECT_GT(shownRescued, 0);  // a rescue was shown before the level ended
  engine::Input::InjectRelease({0, 0});
  engine::Destroy(player.object());
  Frames(1);
}

TEST_F(MonkeyWholeApp, TheReviveCountsDownSixSecondsIntoTheLoss) {
  BootToMenu();
  EnterGame();
  GameController* gc = LoadShipped(LevelLostIntoASaw());
  ASSERT_NE(gc, nullptr);
  const Plan straight = StraightAndHeld(gc->layout);
  Play(&straight);
  ASSERT_NE(Find("RevivePopup"), nullptr);
  EXPECT_EQ(Find("RevivePopup/TopBar/Ring/Counting")->GetComponent<engine::Text>()->text, "6");
  Seconds(3.f);
  EXPECT_EQ(Find("RevivePopup/TopBar/Ring/Counting")->GetComponent<engine::Text>()->text, "3");
  EXPECT_TRUE(gc->round()->ready() == Outcome::None && !gc->end);  // the level is still going
  Seconds(2.8f);
  EXPECT_NE(Find("RevivePopup"), nullptr);
  Seconds(0.5f);
  EXPECT_EQ(Find("RevivePopup"), nullptr);
  ASSERT_NE(Find("PopUpLoseGame"), nullptr);
  EXPECT_TRUE(gc->end);
}

TEST_F(MonkeyWholeApp, PauseHoldsTheSendsUntilResumed) {
  BootToMenu();
  EnterGame();
  GameController* gc = Manager().level();
  ASSERT_NE(gc, nullptr);
  Tap("Pause");
  Seconds(0.3f);
  ASSERT_NE(Find("PopUpPauseGame"), nullptr);
  EXPECT_EQ(Find("InGameCanvas"), nullptr);
  EXPECT_TRUE(gc->pause);
  Tap("Resume");
  Frames(1);
  EXPECT_FALSE(gc->pause);  // at once; the play screen 0.1 s later
  EXPECT_NE(Find("PopUpPauseGame"), nullptr);
  Seconds(0.15f);
  EXPECT_EQ(Find("PopUpPauseGame"), nullptr);
  EXPECT_NE(Find("InGameCanvas"), nullptr);
}

TEST_F(MonkeyWholeApp, EffectsNeedBothSoundSwitchesAndARunningLevel) {
  BootToMenu();
  EnterGame();
  GameController* gc = Manager().level();
  ASSERT_NE(gc, nullptr);
  struct Case {
    bool hub, game, pause, end, effect, levelEffect;
  } cases[] = {
      {true, true, false, false, true, true},    {false, true, false, false, false, false},
      {true, false, false, false, false, false}, {true, true, true, false, false, false},
      {true, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    GM_Utils::sfx = c.hub;
    Utils::isSound = c.game;
    gc->pause = c.pause;
    gc->end = c.end;
    EXPECT_EQ(SoundManager::CanPlay(), c.effect) << c.hub << c.game << c.pause << c.end;
    EXPECT_EQ(SoundManager::CanPlayInLevel(), c.levelEffect) << c.hub << c.game << c.pause << c.end;
  }
}

// The shipped resources seen through links, with level 21's record replaced by broken text.
// The shipped resources with one file (a path below them) replaced by `text`: everything else is
// linked.
std::filesystem::path ResourcesWith(const std::string& replaced, const std::string& text) {
  namespace fs = std::filesystem;
  fs::path src = HUB_TEST_RESOURCES;
  const fs::path to = fs::temp_directory_path() / ("monkey_broken." + std::to_string(::getpid()));
  fs::remove_all(to);
  fs::create_directories(to);
  fs::path dst = to;
  const fs::path rel(replaced);
  for (auto it = rel.begin(); it != rel.end(); ++it) {
    for (const auto& e : fs::directory_iterator(src))
      if (e.path().filename() != *it) fs::create_symlink(e.path(), dst / e.path().filename());
    if (std::next(it) == rel.end()) {
      std::ofstream(dst / *it) << text;
    } else {
      fs::create_directory(dst / *it);
      src /= *it;
      dst /= *it;
    }
  }
  return to;
}

std::string Shipped(const std::string& rel) {
  std::ifstream in(std::filesystem::path(HUB_TEST_RESOURCES) / rel);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_F(MonkeyWholeApp, ABrokenLevelFileKeepsTheShownLevelAndShowsComingSoon) {
  BootToMenu();
  EnterGame();
  GameController* shown = Manager().level();
  ASSERT_NE(shown, nullptr);
  const std::string level21 = Shipped("Level 21.json");
  struct Case {
    std::string file, text, error;
  } cases[] = {
      {"monkey/Data/lvl21.json", "{\"level\": 21, \"rescueOrigin\": ", "monkey/Data/lvl21"},
      {"Level 21.json", level21.substr(0, level21.size() / 2), "Level 21.json: not valid JSON"},
      {"Level 21.json", std::string(level21).insert(level21.find("\"children\""), "\"_x\": 1, \"colour\": 2, "),
       "Level 21.json: Level 21: colour: unknown key"},
      {"Level 21.json",
       std::string(level21).insert(level21.find("{\n   \"type\": \"LevelManager\""), "{\"type\": \"Rocket\"}, "),
       "unknown component type 'Rocket'"},
      // A sound template with one trapped monkey fewer than the record holds.
      {"Level 21.json", Shipped("Level 15.json"), "Level 21.json: the template holds 0 trapped monkeys, the record 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.error);
    const auto resources = ResourcesWith(c.file, c.text);
    engine::Paths::SetResourceDir(resources);
    engine::TemplateLoader::ClearCache();
    Utils::SetLevelIndexCurrent(20);
    Manager().LoadLevel();
    Frames(2);
    EXPECT_NE(Find("CommingSoon"), nullptr);
    EXPECT_EQ(Manager().level(), shown);  // built and checked before the shown level goes
    EXPECT_NE(Manager().levelError().find(c.error), std::string::npos) << Manager().levelError();
    EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 20);
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
    engine::TemplateLoader::ClearCache();
    std::filesystem::remove_all(resources);
  }
  // The sound level still loads after them.
  Manager().LoadLevel();
  Frames(2);
  EXPECT_NE(Manager().level(), shown);
  EXPECT_EQ(Manager().levelError(), "");
}

// Level 14 teaches taking a trapped friend along: its counter asks for every monkey, the friend too,
// and its stored plan, which collects the friend, brings them all home to a win.
TEST_F(MonkeyWholeApp, TheTrappedFriendTutorialCountsTheFriendIntoWhatWins) {
  BootToMenu();
  EnterGame();
  GameController* gc = LoadShipped(13);
  ASSERT_NE(gc, nullptr);
  ASSERT_NE(Find("TutorialSave"), nullptr);
  auto counter = [&] { return Find("Rescued")->GetComponent<engine::Text>()->text; };
  const Round& r = *gc->round();
  const int all = r.origin + r.Rescue2Person;
  ASSERT_GT(r.Rescue2Person, 0);
  EXPECT_EQ(counter(), "0/" + std::to_string(all)) << "the friend is part of the target";
  EXPECT_EQ(r.targetLevelPass, all);
  Play();
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(gc->round()->countRescue, all);
  EXPECT_EQ(gc->round()->Rescue2Person, 0);
}

}  // namespace
}  // namespace Quorvale::Monkey
