// The game's menu through the whole hub, headless in this process: level 1 won by its stored plan,
// home to the menu and its numbers, the level select's chapter and slots, a locked slot, a slot
// played, and back to the hub; the last chapter and its wrapping; the menu's panels by real taps.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/GameManager.hpp"
#include "games/monkey/LevelPlayer.hpp"
#include "games/monkey/MenuController.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace Quorvale::Monkey {
namespace {

using engine::Store;

// Drives the monkey game's menu inside the running hub by tapping named objects, letting frames
// pass, and then reading labels, pictures, scene names and stored keys. A test boots first, may
// write progress into the store, and then enters the game, because the menu draws itself from what
// is stored when it loads. Stored level numbers count from 0 while labels and slots count from 1,
// so key "MONKEY LEVEL0" belongs to "LEVEL 1" and to slot 1. Waits are part of the checks: popups
// grow, buttons swell and scenes load over time, so a shorter or longer wait can change what a
// line proves.
class MonkeyMenu : public hubtest::WholeAppFixture {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    // Opened links and shared texts are recorded in static lists, and the tests below expect exact
    // sizes such as one entry, so both start empty.
    engine::Url::Reset();
    engine::ShareSheet::Reset();
  }
  void TearDown() override {
    // The app is taken down first and the statics are reset after it. Statics outlive a test in
    // the same process, and several tests here write to them directly.
    WholeAppFixture::TearDown();
    engine::StaticResets::RunAll();
    AnalyticsSink::Reset();
  }
  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    EXPECT_NE(o, nullptr) << name;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string SpriteOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    EXPECT_NE(o, nullptr) << name;
    auto* img = o ? o->GetComponent<engine::Image>() : nullptr;
    return img && img->sprite ? img->sprite->path : "<none>";
  }
  // A stored key over the game's first-run defaults (which the first entry would write).
  static void Given(const std::string& key, int value) {
    // The defaults go in before the value, or they could replace it. Tests call this several times
    // in a row and count on earlier values surviving the repeated FirstRun.
    Utils::FirstRun();
    Store::SetInt(key, value);
  }
  static std::string Slot(int n) { return "Slot " + std::to_string(n); }
  // An ASSERT inside a helper leaves the helper and not the test, so a failed entry is reported
  // here and the test's next lines still run.
  void EnterGame() {
    Tap("Monkey");
    Seconds(4.f);
    ASSERT_NE(Find("InGameCanvas"), nullptr);
  }
  // The shown level played by its stored plan until a popup opens.
  void PlayByPlan() {
    auto& player = engine::SceneObject::Create("Player").AddComponent<LevelPlayer>();
    // Plans are numbered from 1 and LEVEL_INDEX from 0: index 0 loads plan 1.
    ASSERT_TRUE(player.LoadPlan(Utils::LEVEL_INDEX + 1));
    // At 60 frames a second the limit is one minute of game time, so a stuck plan cannot hang the
    // run. A loss ends the loop as well, which is why the caller checks for the win popup itself.
    for (int i = 0; i < 60 * 60 && !Find("WinPopUp") && !Find("PopUpLoseGame"); ++i) Frames(1);
    // The loop can end while the plan still holds a press. Letting go and removing the player
    // keeps both from disturbing the taps that follow.
    engine::Input::InjectRelease({0, 0});
    engine::Destroy(player.object());
    Frames(1);
  }
  // From the hub straight into the game's menu (its home button).
  void IntoMenu() {
    EnterGame();
    Tap("Home");
    Seconds(1.f);
    ASSERT_NE(Find("Menu"), nullptr);
    ASSERT_EQ(engine::SceneManager::Active().name(), Utils::MENUSCENE);
  }
  void OpenLevelSelect() {
    Tap("OpenSelectLevel");
    Seconds(0.3f);
    ASSERT_NE(Find("levelSelected"), nullptr);
    // Find passes over inactive objects, so null here means that the main panel is hidden while
    // the level select is open.
    ASSERT_EQ(Find("Menu"), nullptr);
  }
};

TEST_F(MonkeyMenu, LevelOneWonThenTheMenuItsLevelSelectAndBackToTheHub) {
  BootToMenu();
  // Read before any play, so that the check at the end measures what this visit added to the hub's
  // total.
  const int start = GM_Utils::coin;
  EnterGame();
  PlayByPlan();
  ASSERT_NE(Find("WinPopUp"), nullptr);
  ASSERT_EQ(Store::GetInt("MONKEY LEVEL0", 0), 3);
  Seconds(1.f);

  // Home from the win popup lands on the game's menu.
  Tap("WinHome");
  Seconds(1.f);
  ASSERT_NE(Find("Menu"), nullptr);
  EXPECT_EQ(TextOf("levelCurrent"), "LEVEL 2");
  EXPECT_EQ(TextOf("coinPlayerCurrent"), "35");
  // The first check ties the label to its stored key, the second fixes the amount, so a label and
  // a key that are wrong together still fail.
  EXPECT_EQ(TextOf("MonkeyText"), std::to_string(Store::GetInt("MONKEY KEY", 0)));
  EXPECT_EQ(TextOf("MonkeyText"), "25");

  // Chapter 1: level 1 opened with its three gold stars, level 2 the newest (no number, pulsing),
  // the rest locked.
  OpenLevelSelect();
  EXPECT_EQ(TextOf("paperName"), "CHAPTER 1");
  EXPECT_EQ(SpriteOf(Slot(1)), "monkey/menu/slot_open");
  EXPECT_EQ(TextOf(Slot(1) + "/Text"), "1");
  for (int s = 1; s <= 3; ++s) {
    const std::string star = Slot(1) + "/Star" + std::to_string(s);
    EXPECT_EQ(SpriteOf(star), "monkey/art/star") << star;
    EXPECT_FLOAT_EQ(Find(star)->transform().localScale().x, 1.f);
  }
  EXPECT_EQ(SpriteOf(Slot(2)), "monkey/menu/slot_current");
  EXPECT_EQ(TextOf(Slot(2) + "/Text"), "");
  // Tweens are looked up by the address of what they move, here the slot's own transform.
  EXPECT_TRUE(engine::Tweens::IsTweening(&Find(Slot(2))->transform()));
  EXPECT_FLOAT_EQ(Find(Slot(2) + "/Star1")->transform().localScale().x, 0.f);  // never won: no stars
  for (int n = 3; n <= 30; ++n) {
    EXPECT_EQ(SpriteOf(Slot(n)), "monkey/menu/slot_locked") << n;
    EXPECT_EQ(TextOf(Slot(n) + "/Text"), std::to_string(n));
  }

  // A locked slot opens the locked popup and loads nothing.
  Tap(Slot(7));
  Seconds(1.f);
  ASSERT_NE(Find("LevelLocked"), nullptr);
  EXPECT_EQ(engine::SceneManager::Active().name(), Utils::MENUSCENE);
  // Still 1, the index of level 2 reached by the win; slot 7, had it been accepted, would have
  // stored 6.
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 1);
  Tap("LockedOk");
  Seconds(0.5f);
  EXPECT_EQ(Find("LevelLocked"), nullptr);

  // Slot 1 plays level 1 again.
  Tap(Slot(1));
  Seconds(1.f);
  ASSERT_NE(Find("InGameCanvas"), nullptr);
  EXPECT_NE(Find("Level 1"), nullptr);
  // Replaying an older level moves the current index back from 1 to 0.
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 0);

  // Home, the level select, and its back button: the hub's scene with the new total.
  Tap("Home");
  Seconds(1.f);
  OpenLevelSelect();
  Tap("BackToMenu");
  Seconds(5.f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  // The 35 coins shown in the game's menu have also been added to the hub's own total.
  EXPECT_EQ(GM_Utils::coin, start + 35);
  EXPECT_EQ(TextOf("CoinText"), std::to_string(start + 35));
}

TEST_F(MonkeyMenu, TheLastChapterShowsTwentyLevelsAndTheArrowsWrap) {
  BootToMenu();
  // Index 349 is level 350. With 30 levels to a chapter, 349 / 30 gives 11 full chapters before
  // it, hence chapter 12, whose slot 1 is level 331.
  Given("MONKEY LEVEL UNLOCK", 349);
  IntoMenu();
  EXPECT_EQ(TextOf("levelCurrent"), "LEVEL 350");
  OpenLevelSelect();
  EXPECT_EQ(TextOf("paperName"), "CHAPTER 12");
  // Stops at slot 19, level 349, because slot 20 is the newest level and shows no number.
  for (int n = 1; n <= 19; ++n) EXPECT_EQ(TextOf(Slot(n) + "/Text"), std::to_string(330 + n)) << n;
  EXPECT_EQ(SpriteOf(Slot(20)), "monkey/menu/slot_current");
  for (int n = 21; n <= 30; ++n) EXPECT_EQ(Find(Slot(n)), nullptr) << n;
  Tap("NextButton");
  Frames(2);
  EXPECT_EQ(TextOf("paperName"), "CHAPTER 1");
  // Chapter 1 needs all thirty slots, so the ten that were absent for the short chapter must come
  // back.
  for (int n = 21; n <= 30; ++n) EXPECT_NE(Find(Slot(n)), nullptr) << n;
  // Slot 30 is index 29, far below the unlocked 349, so it is open and not current.
  EXPECT_EQ(SpriteOf(Slot(30)), "monkey/menu/slot_open");
  // The first press wraps from chapter 1 to 12, the second is a plain step down to 11.
  Tap("BackButton");
  Frames(2);
  EXPECT_EQ(TextOf("paperName"), "CHAPTER 12");
  Tap("BackButton");
  Frames(2);
  EXPECT_EQ(TextOf("paperName"), "CHAPTER 11");

  // A level that is not shipped yet: the play scene shows its coming-soon panel, progress kept.
  Tap("NextButton");
  Frames(2);
  Tap(Slot(20));
  Seconds(1.f);
  ASSERT_EQ(engine::SceneManager::Active().name(), Utils::PLAYSCENE);
  EXPECT_NE(Find("CommingSoon"), nullptr);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 349);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL UNLOCK", -1), 349);
  // Past the last level (level 350 won) the same panel, and the unlocked index stays at the last.
  Utils::LEVEL_INDEX = 350;
  // The index set above is one past the last valid one, 349. The manager lives in the play scene
  // loaded by the slot, so the level can be reloaded directly.
  ASSERT_TRUE(GameManager::Exists());
  GameManager::Instance()->LoadLevel();
  Frames(2);
  EXPECT_NE(Find("CommingSoon"), nullptr);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL UNLOCK", -1), 349);
}

TEST_F(MonkeyMenu, PlayAndALevelButtonStoreTheIndexAndLoadThePlayScene) {
  BootToMenu();
  Given("MONKEY LEVEL UNLOCK", 7);
  IntoMenu();
  OpenLevelSelect();
  EXPECT_EQ(SpriteOf(Slot(8)), "monkey/menu/slot_current");
  // Slot 5 is below the newest level, 8, and so open; it must store index 4.
  Tap(Slot(5));
  Seconds(1.f);
  ASSERT_EQ(engine::SceneManager::Active().name(), Utils::PLAYSCENE);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 4);
  EXPECT_NE(Find("Level 5"), nullptr);
  Tap("Home");
  Seconds(1.f);
  Tap("PlayGame");
  Seconds(1.f);
  ASSERT_EQ(engine::SceneManager::Active().name(), Utils::PLAYSCENE);
  // The menu's play button goes to the newest level, index 7, and not back to level 5, which was
  // played last.
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 7);
  EXPECT_NE(Find("Level 8"), nullptr);
}

// The stored number is how many stars are gold. Slot 2 reads "MONKEY LEVEL1" with 2, giving gold,
// gold, dark; slot 4 is open but has no stored result, so it shows none.
TEST_F(MonkeyMenu, StoredStarsShowGoldThenDark) {
  BootToMenu();
  Given("MONKEY LEVEL UNLOCK", 5);
  Given("MONKEY LEVEL1", 2);
  Given("MONKEY LEVEL2", 1);
  IntoMenu();
  OpenLevelSelect();
  const struct {
    int slot;
    std::vector<std::string> stars;  // empty: none shown
  } cases[] = {
      {2, {"monkey/art/star", "monkey/art/star", "monkey/art/star_slot"}},
      {3, {"monkey/art/star", "monkey/art/star_slot", "monkey/art/star_slot"}},
      {4, {}},
  };
  for (const auto& c : cases)
    for (int s = 1; s <= 3; ++s) {
      const std::string star = Slot(c.slot) + "/Star" + std::to_string(s);
      // Stars that are not shown are shrunk to zero and stay active, so Find still returns them
      // and the scale tells the cases apart.
      const float scale = Find(star)->transform().localScale().x;
      if (c.stars.empty()) {
        EXPECT_FLOAT_EQ(scale, 0.f) << star;
      } else {
        // Dark stars are full size as well; the picture alone separates them from gold ones.
        EXPECT_FLOAT_EQ(scale, 1.f) << star;
        EXPECT_EQ(SpriteOf(star), c.stars[static_cast<std::size_t>(s - 1)]) << star;
      }
    }
}

TEST_F(MonkeyMenu, TheRateOfferComesOnTheSixthEntriesOnceARun) {
  BootToMenu();
  // 12 is a multiple of six and gets the offer, 7 is not; 0 is refused although six divides it,
  // and 6 is refused because the player has already rated.
  const struct {
    int time;
    bool rated;
    bool offered;
  } cases[] = {{12, false, true}, {0, false, false}, {7, false, false}, {6, true, false}};
  for (const auto& c : cases) {
    // Clears the mark of the run, so each case begins like a fresh start. It is left alone before
    // the second visit below, which must therefore offer nothing.
    Utils::checkRateMenu = 0;
    Store::SetInt("TIME", c.time);
    if (c.rated)
      Store::SetInt("RateCheck", 1);
    else
      Store::DeleteKey("RateCheck");
    engine::SceneManager::LoadSceneNow(Utils::MENUSCENE);
    Frames(30);
    EXPECT_EQ(Find("ratingBox") != nullptr, c.offered) << c.time << c.rated;
    // A second visit in the same run offers nothing.
    engine::SceneManager::LoadSceneNow(Utils::MENUSCENE);
    Frames(30);
    EXPECT_EQ(Find("ratingBox"), nullptr) << c.time << c.rated;
  }
}

TEST_F(MonkeyMenu, RateStoresAndOpensTheStorePageLaterStoresNothing) {
  BootToMenu();
  IntoMenu();
  Tap("RateMe");
  Seconds(0.5f);
  ASSERT_NE(Find("ratingBox"), nullptr);
  Tap("Later");
  Seconds(0.5f);
  EXPECT_EQ(Find("ratingBox"), nullptr);
  // Asks for the key itself, because reading a value with a default could not tell a stored 0 from
  // nothing stored.
  EXPECT_FALSE(Store::HasKey("GM RATE"));
  EXPECT_FALSE(Store::HasKey("RateCheck"));
  EXPECT_TRUE(engine::Url::opened().empty());

  Tap("RateMe");
  Seconds(0.5f);
  Tap("Rate");
  Frames(2);
  // "GM RATE" is written on the tap itself, before the box has shrunk and the page opens.
  EXPECT_EQ(Store::GetInt("GM RATE", 0), 1);
  EXPECT_TRUE(engine::Url::opened().empty());  // after the 0.3 s shrink
  Seconds(0.4f);
  EXPECT_EQ(Find("ratingBox"), nullptr);
  ASSERT_EQ(engine::Url::opened().size(), 1u);
  EXPECT_EQ(engine::Url::opened()[0], engine::AppInfo::StorePageUrl());
  EXPECT_EQ(Store::GetInt("RateCheck", 0), 1);
  EXPECT_TRUE(Utils::RateCheck);
}

TEST_F(MonkeyMenu, SettingsShowAndFlipTheGameSwitches) {
  BootToMenu();
  // Vibration starts off while music and sound start on, so the test flips switches in both
  // directions.
  Given("MONKEY VIBRATE", 0);
  IntoMenu();
  Tap("ClickSound");
  Seconds(0.5f);
  ASSERT_NE(Find("settingsBox"), nullptr);
  EXPECT_FLOAT_EQ(Find("settingsBox/Panel")->transform().localScale().x, 1.f);
  EXPECT_EQ(SpriteOf("Music"), "hub/toggle_on");
  EXPECT_EQ(SpriteOf("Sound"), "hub/toggle_on");
  EXPECT_EQ(SpriteOf("Vibrate"), "hub/toggle_off");

  // Looks at the source that plays the music, so the test proves that the switch reaches the sound
  // and not just its picture.
  auto* music = Find("SoundManager/MusicSource")->GetComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->mute);
  Tap("Music");
  Frames(2);
  EXPECT_EQ(SpriteOf("Music"), "hub/toggle_on");  // the switch flips once the button has grown
  Seconds(0.15f);
  EXPECT_EQ(Store::GetInt("MONKEY MUSIC", -1), 0);
  EXPECT_TRUE(music->mute);
  EXPECT_EQ(SpriteOf("Music"), "hub/toggle_off");

  Tap("Sound");
  Seconds(0.3f);
  EXPECT_EQ(Store::GetInt("MONKEY SOUND", -1), 0);
  EXPECT_EQ(SpriteOf("Sound"), "hub/toggle_off");
  EXPECT_FALSE(SoundManager::CanPlay());
  Tap("Vibrate");
  Seconds(0.3f);
  EXPECT_EQ(Store::GetInt("MONKEY VIBRATE", -1), 1);
  EXPECT_EQ(SpriteOf("Vibrate"), "hub/toggle_on");

  // Music back on, but the hub's switch off keeps it silent: both are needed.
  GM_Utils::music = false;
  Tap("Music");
  Seconds(0.3f);
  EXPECT_EQ(Store::GetInt("MONKEY MUSIC", -1), 1);
  // The game's key is 1 again and the source still stays muted, because the hub's switch is off.
  EXPECT_TRUE(music->mute);
  GM_Utils::music = true;

  // The privacy panel and its link; close hides both; reopened, the panel grows from nothing.
  Tap("Privacy");
  Seconds(0.3f);
  ASSERT_NE(Find("PrivacyBox"), nullptr);
  EXPECT_EQ(TextOf("privacyLink"), HubServices::kPolicyUrl);
  Tap("PolicyLink");
  // Checked with no frames between: the link opens on the tap itself, unlike the rating page,
  // which waits for its box.
  ASSERT_EQ(engine::Url::opened().size(), 1u);
  EXPECT_EQ(engine::Url::opened()[0], HubServices::kPolicyUrl);
  Tap("Ok");
  Frames(2);
  EXPECT_EQ(Find("PrivacyBox"), nullptr);
  Tap("Privacy");
  Seconds(0.3f);
  // The privacy panel covers the settings: its close button pressed by code.
  Find("settingsBox/Panel/Close")->GetComponent<engine::Button>()->Press();
  Seconds(0.6f);
  EXPECT_EQ(Find("settingsBox"), nullptr);
  EXPECT_EQ(Find("PrivacyBox"), nullptr);
  Tap("ClickSound");
  Seconds(0.15f);
  ASSERT_NE(Find("settingsBox"), nullptr);
  // After 0.15 s the panel must be partway. A panel that kept its old size from the last opening
  // would already read 1.
  const float growing = Find("settingsBox/Panel")->transform().localScale().x;
  EXPECT_GT(growing, 0.f);
  EXPECT_LT(growing, 1.f);
  EXPECT_EQ(Find("PrivacyBox"), nullptr);
}

TEST_F(MonkeyMenu, WatchVideoPaysFiftyGameCoinsOnly) {
  BootToMenu();
  IntoMenu();
  const int hub = GM_Utils::coin;
  Tap("WatchVideo");
  // Polls for the reward for up to 20 seconds of game time instead of assuming how long the video
  // takes. It relies on the coins starting at 0.
  for (int i = 0; i < 60 * 20 && Utils::COINPLAY == 0; ++i) Frames(1);
  EXPECT_EQ(Utils::COINPLAY, 50);
  EXPECT_EQ(Store::GetInt("MONKEY COIN CURRENT", 0), 50);
  EXPECT_EQ(GM_Utils::coin, hub);
  Seconds(0.5f);
  EXPECT_EQ(TextOf("coinPlayerCurrent"), "50");
}

TEST_F(MonkeyMenu, ShareHandsTheSheetTheTextAndTheStorePage) {
  BootToMenu();
  IntoMenu();
  Tap("ShareNative");
  Seconds(0.3f);
  ASSERT_NE(Find("ShareGO"), nullptr);
  Tap("Share");
  ASSERT_EQ(engine::ShareSheet::shared().size(), 1u);
  EXPECT_NE(engine::ShareSheet::shared()[0].find("Hey! Check out awesome game!!\n" + engine::AppInfo::StorePageUrl()),
            std::string::npos);
  Tap("ShareClose");
  Frames(2);
  EXPECT_EQ(Find("ShareGO"), nullptr);
}

TEST_F(MonkeyMenu, TheHouseButtonTellsItIsComingLockedOrNot) {
  BootToMenu();
  // Unlock 3 leaves the house off and 9 turns it on. At 9 the marker shows with 21 monkeys and not
  // with 20, which fixes its limit; with the house off even 40 monkeys bring no marker.
  const struct {
    int unlock, monkeys;
    const char* picture;
    bool marker;
  } cases[] = {{3, 40, "monkey/menu/house_off", false},
               {9, 21, "monkey/menu/house_on", true},
               {9, 20, "monkey/menu/house_on", false}};
  for (const auto& c : cases) {
    Given("MONKEY LEVEL UNLOCK", c.unlock);
    Store::SetInt("MONKEY KEY", c.monkeys);
    // The menu is loaded again for each case so that it draws from the values just stored.
    engine::SceneManager::LoadSceneNow(Utils::MENUSCENE);
    Frames(2);
    EXPECT_EQ(SpriteOf("simulationBtn"), c.picture) << c.unlock;
    EXPECT_EQ(Find("redAlertSimulation") != nullptr, c.marker) << c.unlock << " " << c.monkeys;
    Tap("simulationBtn");
    Seconds(0.4f);
    ASSERT_NE(Find("simulationPopup"), nullptr) << c.unlock;
    EXPECT_EQ(TextOf("simulationPopup/Panel/Text"), "Coming soon");
    EXPECT_EQ(engine::SceneManager::Active().name(), Utils::MENUSCENE);
    Tap("SimulationOk");
    Frames(2);
    EXPECT_EQ(Find("simulationPopup"), nullptr);
  }
}

TEST_F(MonkeyMenu, TheCutSceneUnlocksTheHouseEvenWhenClosedAtOnce) {
  BootToMenu();
  IntoMenu();
  ASSERT_FALSE(Utils::SimulationUnlock);
  EXPECT_EQ(Find("CutScene"), nullptr);  // nothing shows it
  // A search by full path that includes inactive objects, needed because the plain Find cannot see
  // the hidden scene.
  engine::SceneObject* cut = engine::SceneManager::Find("MonkeyMenu/CutScene", true);
  ASSERT_NE(cut, nullptr);
  cut->SetActive(true);
  Frames(2);
  Tap("CutScene");  // within its first 0.3 s
  EXPECT_EQ(Find("CutScene"), nullptr);
  EXPECT_EQ(Store::GetInt("Cutscene1", 0), 1);
  // Closing stores the key at once, but the flag follows later. The delayed step has to survive
  // its object being hidden, or the house would stay locked.
  EXPECT_FALSE(Utils::SimulationUnlock);
  Seconds(0.4f);
  EXPECT_TRUE(Utils::SimulationUnlock);
  EXPECT_EQ(SpriteOf("simulationBtn"), "monkey/menu/house_on");
}

TEST_F(MonkeyMenu, EveryPictureOfTheMenuIsShipped) {
  BootToMenu();
  // With level 4's two stars this puts many pictures in one scene: slots 1 to 12 open, 13 current,
  // 14 to 30 locked, and both gold and dark stars.
  Given("MONKEY LEVEL UNLOCK", 12);
  Given("MONKEY LEVEL3", 2);
  IntoMenu();
  std::vector<std::string> missing;
  // The closing argument includes inactive objects, so pictures in closed popups are checked too.
  engine::SceneManager::ForEachObject(
      [&](engine::SceneObject& o) {
        auto* img = o.GetComponent<engine::Image>();
        if (img && img->sprite && img->sprite->placeholder) missing.push_back(o.path() + ": " + img->sprite->path);
      },
      true);
  // The streamed text is evaluated when the check fails, and then the list has a first entry.
  EXPECT_TRUE(missing.empty()) << missing.front();
}

}  // namespace
}  // namespace Quorvale::Monkey
