// The glass game in the whole headless app: entered through the hub's tile, levels played by real
// press, move and release at screen points, and every shipped level won by its stored drops.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/input/Input.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/ACup.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/GravityByClick.hpp"
#include "games/glassdrop/Popups.hpp"
#include "games/glassdrop/SD_LevelPlayer.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/games/glassdrop/game/GlassApp.hpp"
#include "tests/support/DrawnText.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace glassdroptest {
using namespace Quorvale::Shardrop;
using engine::Store;

// Drives the glass game inside the booted app and checks what it leaves in the store, in the scene
// and in the dialogs' text. Tests reach the game in two ways: Enter() taps the hub's tile as a
// player would, while others load the "Shardrop" scene straight after the menu and set levels up
// with SD_LevelPlayer::StartLevel. From there they play stored drops, drop balls wide, or call the
// game manager and glasses directly to reach one rule. Stored level and star keys count from 0,
// while level names, layout files and the record count from 1, so expected values often differ by
// one. Seconds and Frames let the game's delays pass between an action and its check.
int ReadLayoutChildren(int level) {
  std::ifstream in(std::string(HUB_TEST_RESOURCES) + "/Shardrop/Levels/lvl" + std::to_string(level) + ".json");
  return static_cast<int>(engine::ParseJson<nlohmann::json>(in).at("children").size());
}

// One long session in which each part builds on the one before: the win on level 1 unlocks level
// 2, the loss there must leave the coins of that win, and the shop is opened from the hub the loss
// returns to. Moving a part changes the expected values after it.
TEST_F(GlassApp, TutorialWinNextLoseHomeAndASkinFromTheShop) {
  Enter();
  // First run: the game's keys and the record.
  EXPECT_EQ(Store::GetInt("Shardrop", -1), 0);
  EXPECT_EQ(Store::GetInt("LV", -1), 1);
  EXPECT_EQ(Store::GetInt("SD/LEVELREAL", -1), 1);
  EXPECT_EQ(Store::GetInt("SD/SKIN", -1), 0);
  EXPECT_TRUE(Store::HasKey("SD/UNLOCKSKIN0"));
  // Compared as whole text, so the order of the record's keys and its spacing count as well as its
  // values.
  EXPECT_EQ(Store::GetString("player"),
            R"({"levelUnlock":1,"coin":0,"starSum":0,"sound":true,"music":true,"listLevel":[{"level":1,"star":0}]})");
  EXPECT_EQ(Store::GetString("GM_ORDER_").substr(0, 1), "5");
  EXPECT_EQ(Text("LevelName"), "LEVEL 1");
  ASSERT_NE(Find("Tutorial"), nullptr);
  GravityByClick* ball = GM()->CurrentBall();
  ASSERT_NE(ball, nullptr);
  // Read before any win, so the checks up to the shop are on the change in coins and not on a
  // fixed total.
  const int coins = Quorvale::GM_Utils::coin;

  // The ball stays until 0.2 s after the tutorial closes.
  Tap("Tutorial");
  // 0.1 s and the three frames of DropAt (0.05 s) make 0.15 s, so press, move and release all fall
  // inside the 0.2 s in which the ball must not react.
  Seconds(0.1f);
  DropAt(2.f);
  EXPECT_FALSE(ball->isClick);
  Seconds(0.3f);
  EXPECT_EQ(Find("Tutorial"), nullptr);
  // PlayStored counts the stored times from this call, not from the level's set-up, so the wait
  // for the tutorial does not shift the drops.
  PlayStored(1);
  EXPECT_TRUE(ball->isClick);
  ASSERT_TRUE(WaitFor("WinGame", 6.f));
  Seconds(1.5f);
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 20);
  // Level 1 is index 0, hence STAR0. It is won with one drop of its three balls; the two left give
  // 3 stars and 20 coins.
  EXPECT_EQ(Store::GetInt("SD/STAR0", -1), 3);
  EXPECT_EQ(Text("WinGame/Panel/Coin"), "+20");
  EXPECT_EQ(Text("CoinPlayer"), std::to_string(coins + 20));

  Tap("Next");
  Seconds(1.f);
  ASSERT_NE(GM(), nullptr);
  // The same level in two countings: index 1 here and in SD/UNLOCKED is level 2 in SD/LEVELREAL,
  // in the label and in the record's levelUnlock.
  EXPECT_EQ(Controller::level_current, 1);
  EXPECT_EQ(Store::GetInt("SD/UNLOCKED", -1), 1);
  EXPECT_EQ(Store::GetInt("SD/LEVELREAL", -1), 2);
  EXPECT_EQ(Text("LevelName"), "LEVEL 2");
  EXPECT_EQ(Find("Tutorial"), nullptr);
  EXPECT_NE(Store::GetString("player").find(R"("levelUnlock":2)"), std::string::npos) << Store::GetString("player");

  // Level 2, every ball dropped wide: the more-balls offer, declined, then the lose dialog.
  int balls = GM()->Balls;
  for (int i = 0; i < balls; ++i) {
    Seconds(0.8f);
    DropAt(5.2f);
  }
  // The offer comes some time after the last ball, so WaitFor steps a frame at a time, up to 7 *
  // 60 = 420 frames, and stops at the first that shows it.
  ASSERT_TRUE(WaitFor("GetMoreBall", 7.f));
  EXPECT_EQ(Find("LoseGame"), nullptr);
  Seconds(0.5f);
  Tap("nothanks");
  ASSERT_TRUE(WaitFor("LoseGame", 1.f));
  Seconds(1.f);
  EXPECT_EQ(Find("GetMoreBall"), nullptr);
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 20) << "a loss pays nothing";

  Tap("Home");
  Seconds(1.f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(GM(), nullptr);
  EXPECT_EQ(Text("HubMenu/Header/CoinBar/CoinText"), std::to_string(coins + 20));

  // The shop's glass tab sells ball skin 2; the next level draws its sprites.
  Quorvale::GM_Utils::COIN(1000);
  Tap("Shop");
  Seconds(0.5f);
  Tap("Tab_BALL_SD");
  Seconds(0.3f);
  Tap("Item_2");
  Seconds(0.5f);
  EXPECT_EQ(Store::GetInt("SD/SKIN", -1), 2);
  EXPECT_TRUE(Controller::IsUnlockSkin("2"));
  // A fixed total, unlike the checks before: it rests on the COIN(1000) call above and on the
  // price of this item.
  EXPECT_EQ(Quorvale::GM_Utils::coin, 700);
  Tap("ShopGotSkin/Panel/OK");
  Seconds(0.3f);
  Tap("ShopClose");
  Seconds(0.5f);
  Tap("SD");
  Seconds(3.5f);
  ASSERT_NE(GM(), nullptr);
  // Fetched again because the ball held since the first level went with its scene when Home was
  // tapped.
  ball = GM()->CurrentBall();
  ASSERT_NE(ball, nullptr);
  auto* sr = ball->object().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  ASSERT_TRUE(sr->sprite);
  // "ShardSkin/2" is 11 characters long, so the check is on the start of the path and leaves the
  // rest of the sprite's name free.
  EXPECT_EQ(sr->sprite->path.substr(0, 11), "ShardSkin/2");
}

// Skip on the lose panel asks for a rewarded advertisement 0.2 s later; Replay, tapped before that,
// replaces the scene. No advertisement runs over the replayed level (it would pay nobody), and no
// reward reaches the game manager of the scene that went.
TEST_F(GlassApp, SkipThenReplayOnTheLosePanelLeavesTheLevelAsItWas) {
  Ads("fail=banner,close=auto,delay=0");
  Enter();
  Tap("Tutorial");
  Seconds(0.3f);
  for (int i = 0, balls = GM()->Balls; i < balls; ++i) {
    Seconds(0.8f);
    DropAt(5.2f);
  }
  ASSERT_TRUE(WaitFor("GetMoreBall", 7.f));
  Seconds(0.5f);
  Tap("nothanks");
  ASSERT_TRUE(WaitFor("LoseGame", 1.f));
  Seconds(1.f);
  // Kept from before the replay, to show afterwards that neither the index nor the layout number
  // moved on.
  const int level = Controller::level_current, real = Controller::level_real;

  // A Ref turns false once its object is destroyed, which a plain pointer could not tell. The loop
  // below uses it to find the moment the old scene has gone, giving up after 60 frames.
  const engine::Ref<GameManager> lost(GM());
  Tap("LoseGame/Panel/Skip");
  Seconds(0.1f);
  Tap("LoseGame/Panel/Replay");  // within the 0.2 s before Skip asks for the advertisement
  for (int i = 0; i < 60 && lost; ++i) Frames(1);
  ASSERT_FALSE(lost) << "Replay set the level up again";
  Frames(1);  // the replayed level's first frame
  int shown = 0;
  // The loop header steps one frame after each look, so 420 frames in a row are sampled and even
  // an advertisement shown for a single frame would count.
  for (int i = 0; i < 60 * 7; ++i, Frames(1)) shown += Showing(Quorvale::AdKind::Rewarded);
  EXPECT_EQ(shown, 0) << "frames of a rewarded advertisement over the replayed level";
  ASSERT_NE(GM(), nullptr);
  EXPECT_EQ(Controller::level_current, level) << "the replayed level stays";
  EXPECT_EQ(Controller::level_real, real);
  EXPECT_EQ(Store::GetInt("SD/LEVEL", -1), level);
  EXPECT_EQ(Text("LevelName"), "LEVEL " + std::to_string(real));
}

// Plays levels 1 to 8 one after another in a single loaded scene, so each StartLevel must also
// clear away what the level before it left.
TEST_F(GlassApp, EveryShippedLevelWinsByItsStoredDrops) {
  BootToMenu();
  engine::SceneManager::LoadSceneNow("Shardrop");
  Frames(2);
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Solution s = SolutionOf(level);
    ASSERT_TRUE(SD_LevelPlayer::StartLevel(level));
    EXPECT_EQ(GM()->Balls, s.balls);
    // The time limit is the last drop's time and 8 s more, for the last ball to fall and the win
    // to be declared. It reads the last drop, so a solution needs at least one.
    PlayResult r = SD_LevelPlayer::Play(s.drops, s.drops.back().at + 8.f);
    EXPECT_TRUE(r.won) << r.error << " glasses left " << r.glassesLeft;
    EXPECT_EQ(r.ballsLeft, s.ballsLeft);
    EXPECT_TRUE(engine::TemplateLoader::Check("Shardrop/Levels/lvl" + std::to_string(level)).empty());
  }
}

TEST_F(GlassApp, ABadLevelFileShowsTheNoticeNamesTheFileAndKeepsTheStore) {
  BootToMenu();
  engine::SceneManager::LoadSceneNow("Shardrop");
  Frames(2);
  Store::SetInt("GM COIN", 77);
  // Three ways to be bad: text that does not parse, JSON with an empty ball list, and JSON with
  // seven balls that give nothing but a height.
  for (const char* text : {"{ not json", R"({"balls": []})", R"({"balls":[{"height":1},{"height":1},{"height":1},
      {"height":1},{"height":1},{"height":1},{"height":1}]})"}) {
    SCOPED_TRACE(text);
    std::string t = text;
    // Replaces the data file of level 3 alone; other paths are read as usual. The text is captured
    // by value, so the reader does not depend on the loop's variables.
    GameManager::levelReader = [t](const std::string& path) -> std::optional<std::string> {
      if (path == "Shardrop/lvl3") return t;
      return engine::Paths::ReadResourceText(path);
    };
    engine::Log::StartCapture();
    EXPECT_FALSE(SD_LevelPlayer::StartLevel(3));
    auto lines = engine::Log::StopCapture();
    bool named = false;
    for (auto& l : lines) named = named || l.text.find("Shardrop/lvl3.json") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_NE(Find("CommingSoon"), nullptr);
    EXPECT_TRUE(GM()->balls.empty()) << "never a half-built level";
    EXPECT_EQ(Store::GetInt("GM COIN", 0), 77);
    // Level 3 is index 2: the failed load neither moves the unlocked level on nor sets it back.
    EXPECT_EQ(Store::GetInt("SD/UNLOCKED", -1), 2);
  }
  // The reader is static and would outlive this test, feeding the last bad text to whatever loads
  // level 3 next.
  GameManager::levelReader = nullptr;
  Tap("CommingSoon/Panel/Home");
  Seconds(1.f);
  EXPECT_NE(Find("HubMenu"), nullptr);
}

TEST_F(GlassApp, ControllerStoredKeysLevelSetterLayoutCycleAndSkins) {
  BootToMenu();
  engine::SceneManager::LoadSceneNow("Shardrop");
  Frames(2);
  ASSERT_TRUE(Controller::Instance());
  // Raises the unlocked index to 5, so that LEVEL(3) is a replay and changes only the level in
  // memory, while LEVEL(6) goes past it and writes the level, the unlocked index, an empty star
  // entry and the record.
  Controller::LEVEL_UNLOCK(5);
  Controller::LEVEL(3);
  EXPECT_EQ(Controller::level_current, 3);
  EXPECT_EQ(Store::GetInt("SD/LEVEL", -1), 0) << "replaying stores nothing";
  Controller::LEVEL(6);
  EXPECT_EQ(Store::GetInt("SD/LEVEL", -1), 6);
  EXPECT_EQ(Store::GetInt("SD/UNLOCKED", -1), 6);
  EXPECT_EQ(Store::GetInt("SD/STAR6", -1), 0);
  EXPECT_NE(Store::GetString("player").find(R"("levelUnlock":7)"), std::string::npos);
  Controller::LEVEL_UNLOCK(49);
  Controller::LEVEL(57);
  // Index 49 is level 50, the last one: 57 is cut down to it.
  EXPECT_EQ(Controller::level_current, 49);

  // Past the last layout the index cycles back to 10.
  Controller::LEVEL_REAL(51);
  EXPECT_TRUE(Controller::Instance()->LoadLevel());
  EXPECT_EQ(Store::GetInt("SD/LEVELREAL", -1), 10);
  // The name and the content come from different numbers here: level_current is 49, so the root is
  // "lvl50", while its children are those of layout 10.
  engine::SceneObject* root = Find("lvl" + std::to_string(Controller::level_current + 1));
  ASSERT_NE(root, nullptr) << "the layout's root is named after the current level";
  EXPECT_EQ(root->transform().childCount(), ReadLayoutChildren(10)) << "and holds layout 10";

  // Skins.
  Store::DeleteKey("SD/SKIN");
  EXPECT_EQ(Controller::CurrentSkin(), "0");
  EXPECT_FALSE(Controller::IsUnlockSkin("3"));
  // The stored value is 0 on purpose: ownership must not depend on what the key holds.
  Store::SetInt("SD/UNLOCKSKIN3", 0);
  EXPECT_TRUE(Controller::IsUnlockSkin("3")) << "owned by presence";
  Controller::SetSkin(" 4");
  EXPECT_EQ(Controller::skin, 4);
  EXPECT_EQ(Store::GetInt("SD/SKIN", -1), 4);
  EXPECT_TRUE(Store::HasKey("SD/UNLOCKSKIN4"));
  // The id is read as the number 4 for the skin in use, but the unlock is written under the number
  // and under the text as given, space included. The reset below must clear this second key too.
  EXPECT_TRUE(Store::HasKey("SD/UNLOCKSKIN 4"));
  engine::Log::StartCapture();
  Controller::SetSkin("four");
  engine::Log::StopCapture();
  EXPECT_EQ(Store::GetInt("SD/SKIN", -1), 4) << "a bad id writes nothing";
  EXPECT_FALSE(Store::HasKey("SD/UNLOCKSKINfour"));

  // The reset clears only the game's keys.
  Store::SetInt("GM COIN", 55);
  Controller::ClearGameKeys();
  EXPECT_FALSE(Store::HasKey("SD/UNLOCKSKIN 4"));
  EXPECT_FALSE(Store::HasKey("player"));
  EXPECT_FALSE(Store::HasKey("Shardrop"));
  EXPECT_EQ(Store::GetInt("GM COIN", 0), 55);
}

// The keys are written before the app boots, because the record is rebuilt while the game starts.
// Unlocked index 2 becomes levelUnlock 3, and the list runs from level 1 to 3; SD/STAR2 is not
// set, so level 3 comes out with 0 stars.
TEST_F(GlassApp, AnUnreadableRecordIsRebuiltFromTheLevelKeys) {
  Store::SetInt("Shardrop", 0);
  Store::SetInt("SD/UNLOCKED", 2);
  Store::SetInt("SD/LEVEL", 2);
  Store::SetInt("SD/STAR0", 3);
  Store::SetInt("SD/STAR1", 2);
  Store::SetString("player", "{broken");
  BootToMenu();
  engine::Log::StartCapture();
  engine::SceneManager::LoadSceneNow("Shardrop");
  Frames(3);
  engine::Log::StopCapture();
  ASSERT_TRUE(Controller::Instance());
  EXPECT_EQ(Store::GetString("player"),
            R"({"levelUnlock":3,"coin":0,"starSum":0,"sound":true,"music":true,"listLevel":[{"level":1,"star":3},)"
            R"({"level":2,"star":2},{"level":3,"star":0}]})");
  EXPECT_NE(GM(), nullptr) << "start-up finished and the level set up";
}

TEST_F(GlassApp, StarsCoinsDoubleCoinsAndTheSeventhLevelOffer) {
  BootToMenu();
  Manager().TimePerFullAds = 10000;
  engine::SceneManager::LoadSceneNow("Shardrop");
  Frames(2);
  struct Case {
    int left, stars, coins;
  };
  // No ball left pays 10, one pays 15, two or more pay 20. The cases rise because the store keeps
  // the best stars of the level: a lower case after a higher one would still read the higher
  // stars.
  for (Case c : {Case{0, 1, 10}, Case{1, 2, 15}, Case{2, 3, 20}, Case{5, 3, 20}}) {
    ASSERT_TRUE(SD_LevelPlayer::StartLevel(4));
    int before = Quorvale::GM_Utils::coin;
    // Sets the balls left by hand and opens the dialog directly, so the reward is tested without
    // playing the level.
    GM()->numberOfBall = c.left;
    GM()->OpenDialogWinGame();
    Seconds(1.5f);
    EXPECT_EQ(Quorvale::GM_Utils::coin, before + c.coins);
    EXPECT_EQ(Text("WinGame/Panel/Coin"), "+" + std::to_string(c.coins));
    EXPECT_EQ(Store::GetInt("SD/STAR3", -1), c.stars) << "the best stars are kept";
  }
  // Double coins: paid once more, then the button goes.
  int before = Quorvale::GM_Utils::coin;
  // Uses the dialog the last case left open. That win paid 20, so the second payment adds 20 and
  // the label shows the sum, 40.
  Tap("DoubleCoins");
  Seconds(7.f);
  EXPECT_EQ(Quorvale::GM_Utils::coin, before + 20);
  EXPECT_EQ(Text("WinGame/Panel/Coin"), "+40");
  EXPECT_EQ(Find("DoubleCoins"), nullptr);

  // Level 7: the skin offer first; declining leads to the same win dialog.
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(7));
  GM()->OpenDialogWinGame();
  Seconds(0.5f);
  ASSERT_NE(Find("Reward"), nullptr);
  EXPECT_EQ(Find("WinGame"), nullptr);
  Tap("Reward/Panel/nothanks");
  Seconds(0.5f);
  EXPECT_EQ(Find("Reward"), nullptr);
  EXPECT_NE(Find("WinGame"), nullptr);
  // The skin offered lies in 1 to 6 and is not the one in use. For 0 and 9, outside that range,
  // nothing is ruled out; 3 and 6 try the middle and the upper end. Each is drawn 60 times, as a
  // single draw could miss a forbidden id.
  for (int current : {0, 3, 6, 9})
    for (int i = 0; i < 60; ++i) {
      int id = SD_Reward::DrawSkin(current);
      EXPECT_GE(id, 1);
      EXPECT_LE(id, 6);
      EXPECT_NE(id, current);
    }
  // Levels 6 and 8 go straight to the dialog.
  for (int level : {6, 8}) {
    ASSERT_TRUE(SD_LevelPlayer::StartLevel(level));
    GM()->OpenDialogWinGame();
    Seconds(0.5f);
    EXPECT_EQ(Find("Reward"), nullptr);
    EXPECT_NE(Find("WinGame"), nullptr);
  }
}

TEST_F(GlassApp, BreakRuleLastGlassInTheLoseCountdownWinsAndMoreBalls) {
  BootToMenu();
  Manager().TimePerFullAds = 10000;
  engine::SceneManager::LoadSceneNow("Shardrop");
  Frames(2);
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(2));
  std::vector<ACup*> cups = engine::SceneManager::FindObjectsOfType<ACup>();
  ASSERT_EQ(cups.size(), 2u);
  EXPECT_EQ(GM()->numberOfCup, 2);
  ACup& a = *cups[0];
  // Equal to the threshold does not break; a shard never does; "Destroy" on "Ground" always does.
  a.CallCollisionFromChild("Untagged", "Ball", a.forceToBreak, nullptr);
  EXPECT_FALSE(a.destroyTruth);
  a.CallCollisionFromChild("Untagged", "KhongVo", 1000.f, nullptr);
  EXPECT_FALSE(a.destroyTruth);
  a.CallCollisionFromChild("Untagged", "Untagged", -50.f, nullptr);
  EXPECT_FALSE(a.destroyTruth) << "a ball coming down onto a glass reads a negative speed";
  a.CallCollisionFromChild("Destroy", "Ground", 0.f, nullptr);
  EXPECT_TRUE(a.destroyTruth);
  a.CallCollisionFromChild("Destroy", "Ground", 0.f, nullptr);  // a second hit in the same step
  Frames(1);
  // Two hits came before the frame ran, yet the count goes from 2 to 1 and not to 0, which would
  // have won the level with a glass still standing.
  EXPECT_EQ(GM()->numberOfCup, 1) << "counted once";

  // Drop every ball wide; while the lose countdown runs the last glass breaks: a win.
  for (int i = 0; i < GM()->Balls; ++i) {
    Seconds(0.8f);
    DropAt(5.2f);
  }
  Seconds(1.f);
  // The test needs this window: all balls are gone and the countdown runs, but the more-balls
  // offer is not open yet. A longer wait above could miss it.
  ASSERT_TRUE(GM()->isLoseCoolDown);
  std::vector<ACup*> left = engine::SceneManager::FindObjectsOfType<ACup>();
  ASSERT_EQ(left.size(), 1u);
  // One above the threshold, since a hit equal to it does not break.
  left[0]->CallCollisionFromChild("Untagged", "Untagged", left[0]->forceToBreak + 1.f, nullptr);
  ASSERT_TRUE(WaitFor("WinGame", 3.f));
  EXPECT_EQ(Find("GetMoreBall"), nullptr);

  // More balls: a fresh tray, the countdowns back, the dropped balls still in the scene.
  ASSERT_TRUE(SD_LevelPlayer::StartLevel(2));
  for (int i = 0; i < GM()->Balls; ++i) {
    Seconds(0.8f);
    DropAt(5.2f);
  }
  ASSERT_TRUE(WaitFor("GetMoreBall", 7.f));
  Seconds(0.5f);
  Tap("getIt");
  Seconds(8.f);
  EXPECT_EQ(Find("GetMoreBall"), nullptr);
  EXPECT_EQ(GM()->numberOfBall, GM()->Balls);
  EXPECT_FLOAT_EQ(GM()->waitLose, GM()->waitLoseOrigin);
  EXPECT_FALSE(GM()->isLoseCoolDown);
  // Passing true takes in inactive balls as well. The total is twice the tray: the balls dropped
  // wide and the fresh ones.
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<GravityByClick>(true).size(),
            static_cast<std::size_t>(2 * GM()->Balls));
  EXPECT_FLOAT_EQ(GM()->listBallsImage[0]->color.a, 1.f);
}

TEST_F(GlassApp, LevelEventEveryFifthLevel) {
  BootToMenu();
  Seconds(2.f);
  FirebaseInit::Event_Level_Play(4);
  FirebaseInit::Event_Level_Play(5);
  FirebaseInit::Event_Level_Play(50);
  std::vector<std::string> names;
  for (const auto& e : Quorvale::AnalyticsSink::ReadEvents()) {
    std::string n = e["name"].get<std::string>();
    // True only when the name starts with the prefix, so other events the app logged while booting
    // are left out.
    if (n.rfind("event_level_play_", 0) == 0) names.push_back(n);
  }
  // Comparing the whole list checks the order too, and shows that level 4 logged nothing.
  EXPECT_EQ(names, (std::vector<std::string>{"event_level_play_5", "event_level_play_50"}));
}

// The offers' titles ("MORE BALLS?", "NEW BALL!") keep clear of the close button in the panel's corner
// at every size.
TEST_F(GlassApp, OfferTitlesKeepClearOfTheirCloseButtonAtEverySize) {
  Enter();
  // The dialogs are closed at this point, so they are looked up with inactive objects included.
  ASSERT_NE(engine::SceneManager::FindObjectOfType<SD_GetMoreBall>(true), nullptr);
  ASSERT_NE(engine::SceneManager::FindObjectOfType<SD_Reward>(true), nullptr);
  for (engine::SceneObject* root : {&engine::SceneManager::FindObjectOfType<SD_GetMoreBall>(true)->object(),
                                    &engine::SceneManager::FindObjectOfType<SD_Reward>(true)->object()}) {
    const std::string offer = root->name();
    root->SetActive(true);
    Frames(2);
    auto* title = root->transform().Find("Panel/Title")->object().GetComponent<engine::Text>();
    for (auto [w, h] : hubtest::kLayoutSizes) {
      engine::Screen::SetWindow(w, h);
      // Gives the layout frames to settle at the new size before the title is measured.
      Frames(2);
      const std::string close = offer + "/Panel/close";
      hubtest::ExpectTextInItsSlot(*title, {close.c_str()}, offer + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    // Hides this offer and puts the screen back to 540 by 960, so the second offer starts from the
    // same state as the first.
    root->SetActive(false);
    engine::Screen::SetSize(540, 960);
  }
}

// A broken glass's water splashes where it broke: upright, spreading flat and fading, and gone within a
// second, never left standing (or hanging in the air, tilted) in the glass's shape.
TEST_F(GlassApp, TheWaterOfABrokenGlassSplashesAndGoes) {
  Enter();
  Tap("Tutorial");
  Seconds(0.3f);
  ACup* cup = engine::SceneManager::FindObjectOfType<ACup>();
  ASSERT_NE(cup, nullptr);
  // Taken while the glass is whole: the cup pointer is of no use after the break, and the Ref also
  // tells when the water itself has gone.
  engine::Ref<engine::SceneObject> water(cup->childrenWater.get());
  ASSERT_TRUE(water);
  // The world scale, so the later height can be compared with it even though the glass is gone by
  // then.
  const float tall = water->transform().lossyScale().y;
  PlayStored(1);
  // Stops at the frame the glass is gone, so the splash is met near its start; 600 frames, 10 s,
  // is the limit if it does not break.
  int frames = 0;
  while (engine::SceneManager::FindObjectOfType<ACup>() && frames++ < 600) Frames(1);
  ASSERT_EQ(engine::SceneManager::FindObjectOfType<ACup>(), nullptr) << "the glass never broke";
  ASSERT_TRUE(water) << "the water went with the glass";
  auto* sprite = water->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  const float alpha0 = sprite->color.a;
  Seconds(0.25f);
  ASSERT_TRUE(water) << "the splash is seen";
  EXPECT_LT(sprite->color.a, alpha0);
  EXPECT_LT(water->transform().lossyScale().y, tall * 0.8f);
  // The shortest turn from upright, so an angle of 359.5 counts as half a degree off and not as
  // nearly a full turn.
  EXPECT_NEAR(engine::DeltaAngle(0.f, water->transform().eulerAngles().z), 0.f, 1.f);
  // With the 0.25 s above this makes the full second the water may last.
  Seconds(0.75f);
  EXPECT_FALSE(water) << "the water of a broken glass is left in the scene";
}

}  // namespace glassdroptest
