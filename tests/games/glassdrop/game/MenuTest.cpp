// The glass game's menu scene in the whole headless app: reached from the pause panel after real
// play, its chapter tiles, level page, settings switches, rate box and notice, driven by taps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/Chapters.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/LevelPage.hpp"
#include "games/glassdrop/Privacy.hpp"
#include "games/glassdrop/Scenes.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/games/glassdrop/game/GlassApp.hpp"
#include "tests/support/DrawnText.hpp"

namespace glassdroptest {
using engine::Store;

// Drives the glass game's menu through taps and simulated time, then checks it by what the scene
// shows, what the store holds and which scene is loaded. A test either plays its way to the menu
// or calls OpenMenuAt, which writes a progress record and loads the menu scene on top of it. The
// store, the Controller statics and the scene manager are shared state, so values must be written
// before the scene that reads them is loaded. Find gives null for a hidden object as well as a
// missing one, and the tests use that to tell which panel is up.
class GlassMenu : public GlassApp {
 protected:
  UIMainMenu* Menu() {
    // Several UIMainMenu components may turn up in a scene, so the one flagged `main` is picked
    // instead of the first found.
    for (auto* m : engine::SceneManager::FindObjectsOfType<UIMainMenu>())
      if (m->main) return m;
    return nullptr;
  }
  SetInformationLevel* Page() { return engine::SceneManager::FindObjectOfType<SetInformationLevel>(true); }
  LevelButton* Slot(int i) {
    engine::SceneObject* o = Find("Slot" + std::to_string(i));
    return o ? o->GetComponent<LevelButton>() : nullptr;
  }
  std::string Sprite(engine::Image* img) { return img && img->sprite ? img->sprite->path : ""; }
  // Counts stars by their own active flag, so the result doesn't depend on whether a parent panel
  // is showing. Empty star references count as not shown.
  int StarsShown(LevelButton& b) {
    int n = 0;
    for (auto& s : b.stars) n += s && s->object().activeSelf() ? 1 : 0;
    return n;
  }
  float NoticeY() {
    engine::SceneObject* p = Find("LockedNotice/Panel");
    // A missing notice gives 1e9, which fails both the "below -500" and the "at 0" check, so
    // absence can't pass for a position.
    return p ? p->GetComponent<engine::RectTransform>()->anchoredPosition.y : 1e9f;
  }
  // The menu scene with `unlocked` (0-based) as the highest unlocked level, as a record that far on holds it.
  void OpenMenuAt(int unlocked) {
    // The app is booted first and the progress is written afterwards; loading Menu_SD then builds
    // the menu from these values.
    BootToMenu();
    Store::SetInt("Shardrop", 0);
    Store::SetInt("SD/UNLOCKED", unlocked);
    Store::SetInt("SD/LEVEL", unlocked);
    Player p;
    // The store key is 0-based while the record counts from 1. With `unlocked` 14 the key holds
    // 14, levelUnlock is 15 and listLevel gets levels 1 to 15.
    p.levelUnlock = unlocked + 1;
    for (int l = 0; l <= unlocked; ++l) p.listLevel.emplace_back(l + 1, 0);
    Store::SetString("player", WritePlayer(p));
    engine::SceneManager::LoadSceneNow("Menu_SD");
    Frames(3);
    // A fatal assertion returns from this helper alone, which is why the helper is void; the
    // calling test carries on with its next line.
    ASSERT_NE(Menu(), nullptr);
  }
  void WinStored(int level) {
    // The tutorial isn't up on every level, so it is tapped away only when found, before the
    // stored drops are played.
    if (Find("Tutorial")) {
      Tap("Tutorial");
      Seconds(0.3f);
    }
    PlayStored(level);
    ASSERT_TRUE(WaitFor("WinGame", 8.f)) << "level " << level;
    // Callers tap the win panel or read coins straight after this, so the panel gets 1.5 s more
    // once it has appeared.
    Seconds(1.5f);
  }
};

TEST_F(GlassMenu, FromThePausePanelToTheLevelPageAReplayThatKeepsTheBestStarsAndHome) {
  Enter();
  const int coins = Quorvale::GM_Utils::coin;
  WinStored(1);
  Tap("Next");
  Seconds(1.f);
  WinStored(2);
  Tap("Next");
  Seconds(1.f);
  ASSERT_EQ(Text("LevelName"), "LEVEL 3");
  // Star keys are 0-based: SD/STAR0 belongs to level 1 and SD/STAR1 to level 2. The default of -1
  // keeps a missing key apart from a stored zero.
  const int star0 = Store::GetInt("SD/STAR0", -1), star1 = Store::GetInt("SD/STAR1", -1);
  ASSERT_EQ(star0, 3);
  // The balance after two wins is the base for the exact check on the replay's reward further
  // down.
  const int afterTwo = Quorvale::GM_Utils::coin;
  EXPECT_GT(afterTwo, coins);

  Tap("Pause");
  Seconds(0.3f);
  Tap("Levels");
  Seconds(1.f);
  ASSERT_NE(Menu(), nullptr);
  // No game manager means the play scene is really gone, not just covered by the menu.
  EXPECT_EQ(GM(), nullptr);
  EXPECT_EQ(Text("LevelButton"), "LEVEL 3");
  ASSERT_NE(Find("ChapterPanel"), nullptr);
  EXPECT_EQ(Find("LevelPanel"), nullptr);
  ASSERT_TRUE(SoundManager::Instance());
  EXPECT_EQ(SoundManager::Instance()->adsMusic->clip, SoundManager::Instance()->backgroundMusic) << "the menu music";
  EXPECT_TRUE(SoundManager::Instance()->adsMusic->isPlaying());
  // Chapter 1 is current (yellow, open), chapter 2 locked; the star totals.
  EXPECT_EQ(Text("Chapter1/Name"), "CHAPTER 1");
  // A chapter holds twelve levels with three stars each, hence 36. Four full chapters take 48 of
  // the 50 levels, so chapter 5 has two levels and a total of 6.
  EXPECT_EQ(Text("Chapter1/Stars"), std::to_string(star0 + star1) + "/36");
  EXPECT_EQ(Text("Chapter5/Stars"), "0/6");
  EXPECT_EQ(Find("Chapter1/Lock"), nullptr);
  EXPECT_NE(Find("Chapter2/Lock"), nullptr);
  EXPECT_EQ(Find("Chapter1")->GetComponent<engine::Image>()->color, engine::Color::Hex("#FFD23F"));
  EXPECT_EQ(Find("Chapter2")->GetComponent<engine::Image>()->color, engine::Color::White());
  EXPECT_EQ(Sprite(Find("Chapter3/Picture")->GetComponent<engine::Image>()), "Shardrop/art/chapter3");

  // A locked chapter only shows the notice.
  Tap("Chapter2");
  Seconds(0.5f);
  EXPECT_EQ(Text("LockedText"), "Chapter Locked");
  EXPECT_NE(Find("ChapterPanel"), nullptr);
  Tap("LockedNotice/Panel/OK");
  Seconds(0.5f);
  EXPECT_EQ(Find("LockedNotice"), nullptr);

  Tap("Chapter1");
  Seconds(0.5f);
  ASSERT_NE(Find("LevelPanel"), nullptr);
  EXPECT_EQ(Find("ChapterPanel"), nullptr);
  EXPECT_EQ(Page()->chapter, 0);
  LevelButton* one = Slot(1);
  LevelButton* three = Slot(3);
  LevelButton* four = Slot(4);
  ASSERT_TRUE(one && three && four);
  EXPECT_EQ(one->levelName->text, "1");
  EXPECT_EQ(Sprite(one->background.get()), one->unlocked);
  // The slot is compared with the stored value, not with a fixed 3, so the tile is shown to follow
  // the store.
  EXPECT_EQ(StarsShown(*one), star0);
  EXPECT_EQ(StarsShown(*Slot(2)), star1);
  // The current level: its own picture, no number, no stars, pulsing.
  EXPECT_EQ(three->levelName->text, "");
  EXPECT_EQ(Sprite(three->background.get()), three->current);
  EXPECT_EQ(StarsShown(*three), 0);
  EXPECT_TRUE(engine::Tweens::IsTweening(&three->transform()));
  Seconds(0.2f);
  EXPECT_GT(three->transform().localScale().x, 1.05f);
  // The pulse belongs to the current level's slot; a finished level's slot must stay still.
  EXPECT_FALSE(engine::Tweens::IsTweening(&one->transform()));
  EXPECT_EQ(four->levelName->text, "4");
  EXPECT_EQ(Sprite(four->background.get()), four->locked);

  // A locked level: the notice slides in, nothing else happens.
  Tap("Slot4");
  ASSERT_NE(Find("LockedNotice"), nullptr);
  EXPECT_EQ(Text("LockedText"), "Level Locked");
  EXPECT_LT(NoticeY(), -500.f) << "it starts below the screen";
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(NoticeY(), 0.f);
  EXPECT_NE(Find("LevelPanel"), nullptr);
  // Still 2, the 0-based index of level 3: tapping a locked slot must not change the level picked.
  EXPECT_EQ(Controller::level_current, 2);
  // The first notice was closed with OK; this one is closed by tapping the dimmed area, the other
  // way out.
  Tap("LockedNotice/Dim");
  Seconds(0.5f);
  EXPECT_EQ(Find("LockedNotice"), nullptr);

  // Level 1 again, won with every ball spent: one star earned, the three kept.
  Tap("Slot1");
  Seconds(1.f);
  ASSERT_NE(GM(), nullptr);
  EXPECT_EQ(Controller::level_current, 0);
  // level_current counts from 0 and level_real from 1, so level 1 reads 0 and 1.
  EXPECT_EQ(Controller::level_real, 1);
  EXPECT_EQ(Text("LevelName"), "LEVEL 1");
  if (Find("Tutorial")) {
    Tap("Tutorial");
    Seconds(0.3f);
  }
  Solution s = SolutionOf(1);
  // The replay depends on a one-drop solution: the loop below throws the other balls away at x
  // 5.2, which leaves a single ball for the winning drop.
  ASSERT_EQ(s.drops.size(), 1u);
  for (int i = 0; i + 1 < GM()->Balls; ++i) {
    Seconds(0.8f);
    DropAt(5.2f);
  }
  Seconds(0.8f);
  DropAt(s.drops[0].x);
  ASSERT_TRUE(WaitFor("WinGame", 8.f));
  Seconds(1.5f);
  EXPECT_EQ(Quorvale::GM_Utils::coin, afterTwo + 10) << "one star's coins";
  // The replay earned one star, yet the key must still read 3: a worse result pays its coins but
  // doesn't overwrite a better one.
  EXPECT_EQ(Store::GetInt("SD/STAR0", -1), 3) << "the best stars are kept";
  EXPECT_EQ(Store::GetInt("SD/UNLOCKED", -1), 2) << "a replay unlocks nothing";

  Tap("Home");
  Seconds(1.f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  // The hub shows the same balance, so coins won inside the game carry over when it is left.
  EXPECT_EQ(Text("HubMenu/Header/CoinBar/CoinText"), std::to_string(afterTwo + 10));
}

TEST_F(GlassMenu, ChapterIndexLocksAndStarTotals) {
  struct Case {
    int unlocked;  // 0-based; the record's levelUnlock is one more
    int index;
    bool lock2, lock3;
  };
  // The cases sit on the chapter border. 11 is level 12, the last of chapter 1 (11 / 12 = 0); 12
  // is level 13, the first of chapter 2 (12 / 12 = 1), and that alone opens the second tile.
  for (Case c : {Case{0, 0, true, true}, Case{11, 0, true, true}, Case{12, 1, false, true}}) {
    SCOPED_TRACE("levelUnlock " + std::to_string(c.unlocked + 1));
    OpenMenuAt(c.unlocked);
    EXPECT_EQ(Controller::chapterCurrent, c.index);
    EXPECT_EQ(Find("Chapter1/Lock"), nullptr);
    EXPECT_EQ(Find("Chapter2/Lock") != nullptr, c.lock2);
    EXPECT_EQ(Find("Chapter3/Lock") != nullptr, c.lock3);
    for (int t = 1; t <= 5; ++t) {
      bool yellow =
          Find("Chapter" + std::to_string(t))->GetComponent<engine::Image>()->color == engine::Color::Hex("#FFD23F");
      EXPECT_EQ(yellow, t == c.index + 1) << "tile " << t;
      EXPECT_EQ(Text("Chapter" + std::to_string(t) + "/Name"), "CHAPTER " + std::to_string(t));
    }
    // Tearing down and setting up by hand gives the next case a fresh app. The two calls must stay
    // paired: the last SetUp also serves the steps after the loop, and gtest runs the final
    // TearDown itself.
    TearDown();
    SetUp();
  }

  // Chapter 2 with level_unlocked 14 counts levels 12 to 14 only.
  Store::SetInt("SD/STAR11", 3);
  // Chapter 2 starts at key 12, so its total is 1 + 2 + 3 = 6 from keys 12 to 14. Key 15 lies
  // above the highest unlocked level and is left out, key 11 counts for chapter 1, and key 48
  // would fall in chapter 5.
  Store::SetInt("SD/STAR12", 1);
  Store::SetInt("SD/STAR13", 2);
  Store::SetInt("SD/STAR14", 3);
  Store::SetInt("SD/STAR15", 3);
  Store::SetInt("SD/STAR48", 2);
  OpenMenuAt(14);
  EXPECT_EQ(Text("Chapter1/Stars"), "3/36");
  EXPECT_EQ(Text("Chapter2/Stars"), "6/36");
  EXPECT_EQ(Text("Chapter5/Stars"), "0/6") << "nothing above the highest unlocked level";
  // The tile opens the page holding the highest unlocked level, whichever tile it was.
  Tap("Chapter1");
  Seconds(0.5f);
  ASSERT_NE(Find("LevelPanel"), nullptr);
  EXPECT_EQ(Text("PageName"), "LEVEL 1 - 30");
  // Slot 14 shows level 14, whose stars are under the 0-based key SD/STAR13, set to 2 above.
  EXPECT_EQ(StarsShown(*Slot(14)), 2);
  EXPECT_EQ(Slot(15)->levelName->text, "") << "level 15 is current";
}

TEST_F(GlassMenu, PagesOpenOnTheHighestUnlockedLevelAndWrapOverTheFiftyLevels) {
  struct Open {
    int unlocked, page;
    const char* name;
  };
  // Pages hold 30 levels: index 29 is level 30 and stays on page 0, while index 30 is level 31 and
  // moves to page 1.
  for (Open o : {Open{29, 0, "LEVEL 1 - 30"}, Open{30, 1, "LEVEL 31 - 50"}}) {
    SCOPED_TRACE(o.unlocked);
    OpenMenuAt(o.unlocked);
    // Levels 30 and 31 both lie in chapter 3 (29 / 12 and 30 / 12 give 2), so that tile is
    // unlocked in both cases.
    Tap(o.unlocked < 12 ? "Chapter1" : "Chapter3");
    Seconds(0.5f);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->chapter, o.page);
    EXPECT_EQ(Text("PageName"), o.name);
    // The page has 30 buttons whichever page is shown; a slot's level is its number plus 30 times
    // the page index, so slot 2 of page 1 is level 32.
    EXPECT_EQ(Page()->listButton.size(), 30u);
    if (o.unlocked == 30) {
      EXPECT_EQ(Sprite(Slot(1)->background.get()), Slot(1)->current);
      EXPECT_EQ(Slot(2)->levelName->text, "32");
      EXPECT_EQ(Sprite(Slot(2)->background.get()), Slot(2)->locked);
    }
    TearDown();
    SetUp();
  }

  // Level 50 is the top end: 49 / 12 = 4 opens chapter 5, and 49 / 30 = 1 opens the last page.
  OpenMenuAt(49);
  Tap("Chapter5");
  Seconds(0.5f);
  SetInformationLevel* page = Page();
  ASSERT_EQ(page->chapter, 1);
  // The last page holds levels 31 to 50 and no button for a level that does not exist.
  auto shownSlots = [&] {
    int shown = 0;
    for (int i = 1; i <= 30; ++i) shown += Find("Slot" + std::to_string(i)) ? 1 : 0;
    return shown;
  };
  // The last page has 50 - 30 = 20 levels, so slots 21 to 30 must be hidden, not left empty.
  EXPECT_EQ(shownSlots(), 20);
  EXPECT_EQ(Text("PageName"), "LEVEL 31 - 50");
  EXPECT_EQ(Slot(20)->levelName->text, "") << "level 50 is current";
  EXPECT_EQ(Find("Slot21"), nullptr);

  auto go = [&](const char* arrow) {
    Tap(arrow);
    Seconds(0.2f);
    // The arrows refill the same page object, so the pointer taken above stays valid and its
    // `chapter` field gives the page index.
    return page->chapter;
  };
  EXPECT_EQ(go("NextPage"), 0) << "forward from the last page comes back to the first";
  EXPECT_EQ(shownSlots(), 30);
  EXPECT_EQ(Text("PageName"), "LEVEL 1 - 30");
  // Slot 20 was pulsing for level 50 and now stands for level 20. Buttons are reused between
  // pages, so the old tween has to be stopped when the slot gets a new level.
  EXPECT_FALSE(engine::Tweens::IsTweening(&Slot(20)->transform())) << "no pulse left from the last page";
  EXPECT_EQ(go("PreviousPage"), 1) << "back from the first page reaches the last";
  EXPECT_EQ(shownSlots(), 20);
  EXPECT_EQ(Slot(1)->levelName->text, "31");
  // Returning to the last page starts the pulse again, so stopping it on the way out was not
  // permanent.
  EXPECT_TRUE(engine::Tweens::IsTweening(&Slot(20)->transform()));
  EXPECT_EQ(go("PreviousPage"), 0);
  EXPECT_EQ(go("NextPage"), 1);
}

TEST_F(GlassMenu, PlayTheNewestLevelAndButtonsThatWaitNeverActOnceTheMenuIsGone) {
  OpenMenuAt(2);
  Controller::LEVEL(0);  // the last level picked was level 1
  Tap("Play");
  Seconds(0.1f);
  EXPECT_NE(Menu(), nullptr) << "Play waits 0.2 s";
  Seconds(1.f);
  ASSERT_NE(GM(), nullptr);
  // Index 2 is the highest unlocked level. The pick of level 1 made above must not decide what
  // Play starts.
  EXPECT_EQ(Controller::level_current, 2);
  EXPECT_EQ(Controller::level_real, 3);
  EXPECT_EQ(Text("LevelName"), "LEVEL 3");

  // Pending menu actions die with the menu.
  engine::SceneManager::LoadSceneNow("Menu_SD");
  Frames(3);
  ASSERT_NE(Menu(), nullptr);
  // The actions are queued by direct calls and the scene is replaced before any time runs. The
  // following second outlasts Play's 0.2 s wait, so an action that survived the menu would show up
  // as a game manager or a lost hub.
  Menu()->ClickPlay();
  Menu()->ClickOpenSettings();
  Menu()->ClickLevel1();
  engine::SceneManager::LoadSceneNow("MENUGAME");
  Seconds(1.f);
  EXPECT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(GM(), nullptr);

  // Home acts at once and stops the music.
  engine::SceneManager::LoadSceneNow("Menu_SD");
  Frames(3);
  Tap("Home");
  // Three frames are about 0.05 s at 60 frames a second, too short for a delayed action to have
  // run.
  Frames(3);
  EXPECT_NE(Find("HubMenu"), nullptr);
  EXPECT_FALSE(SoundManager::Instance()->adsMusic->isPlaying());
}

TEST_F(GlassMenu, SettingsSwitchesStoreTheirKeysAndTheRecordAndShowTheStateWhenOpened) {
  OpenMenuAt(0);
  Tap("Settings");
  Seconds(0.3f);
  ASSERT_NE(Find("SettingPanel"), nullptr);
  EXPECT_EQ(Find("ChapterPanel"), nullptr);
  EXPECT_EQ(Find("MainPanel"), nullptr);
  EXPECT_EQ(Text("Sound/Text"), "SOUND: ON");
  EXPECT_EQ(Text("Music/Text"), "MUSIC: ON");
  // This reference is good only while this menu scene is loaded; it must not be used after Menu_SD
  // is loaded again below.
  UIMainMenu& m = *Menu();
  EXPECT_EQ(Sprite(m.sound.get()), m.getOnSound());
  EXPECT_EQ(Sprite(m.music.get()), m.getOnMusic());

  Tap("Sound");
  // 0.05 s is half the switch's wait, so the old text must still stand; the next 0.2 s carries it
  // past the 0.1 s.
  Seconds(0.05f);
  EXPECT_EQ(Text("Sound/Text"), "SOUND: ON") << "it waits 0.1 s";
  Seconds(0.2f);
  EXPECT_EQ(Text("Sound/Text"), "SOUND: OFF");
  EXPECT_EQ(Sprite(m.sound.get()), m.getOffSound());
  EXPECT_EQ(Store::GetInt("SD/SFX", -1), 0);
  // Switching sound off must leave the music key at 1: the two settings are stored apart.
  EXPECT_EQ(Store::GetInt("SD/MS", -1), 1);
  EXPECT_FALSE(SoundManager::Instance()->Sound);
  // The search runs on the raw JSON text, so it also relies on `sound` being written directly
  // before `music` and without spaces.
  EXPECT_NE(Store::GetString("player").find(R"("sound":false,"music":true)"), std::string::npos)
      << Store::GetString("player");

  Tap("Music");
  Seconds(0.3f);
  EXPECT_EQ(Text("Music/Text"), "MUSIC: OFF");
  EXPECT_EQ(Sprite(m.music.get()), m.getOffMusic());
  EXPECT_EQ(Store::GetInt("SD/MS", -1), 0);
  EXPECT_FALSE(SoundManager::Instance()->adsMusic->isPlaying());
  EXPECT_NE(Store::GetString("player").find(R"("sound":false,"music":false)"), std::string::npos);
  // A coin added through the controller keeps both switches in the record.
  Controller::Instance()->AddCoin(5);
  // Adding a coin saves the player record again, and that save must not bring the switches back to
  // their defaults.
  EXPECT_NE(Store::GetString("player").find(R"("sound":false,"music":false)"), std::string::npos);

  EXPECT_EQ(Text("SettingPanel/Card/Close/Text"), "BACK");
  Tap("Close");
  Seconds(0.3f);
  EXPECT_EQ(Find("SettingPanel"), nullptr);
  EXPECT_NE(Find("ChapterPanel"), nullptr);
  EXPECT_NE(Find("MainPanel"), nullptr);
  // Switched off stays off: a level picked now starts no music.
  Tap("Chapter1");
  Seconds(0.5f);
  Tap("Slot1");
  Seconds(1.f);
  ASSERT_NE(GM(), nullptr);
  // The play scene is a new scene sharing the sound manager, so it has to respect the stored
  // setting instead of starting its music regardless.
  EXPECT_FALSE(SoundManager::Instance()->adsMusic->isPlaying());

  // A new menu shows the switches as they stand.
  engine::SceneManager::LoadSceneNow("Menu_SD");
  Frames(3);
  Tap("Settings");
  Seconds(0.3f);
  EXPECT_EQ(Text("Sound/Text"), "SOUND: OFF");
  EXPECT_EQ(Text("Music/Text"), "MUSIC: OFF");
  // The two switches are tapped with no wait between them, so one pending change must not cancel
  // the other.
  Tap("Sound");
  Tap("Music");
  Seconds(0.3f);
  EXPECT_EQ(Text("Sound/Text"), "SOUND: ON");
  EXPECT_EQ(Text("Music/Text"), "MUSIC: ON");
  EXPECT_EQ(Store::GetInt("SD/SFX", -1), 1);
  EXPECT_EQ(Store::GetInt("SD/MS", -1), 1);
  // Switching music on must restart playback, not just store the key.
  EXPECT_TRUE(SoundManager::Instance()->adsMusic->isPlaying());
}

TEST_F(GlassMenu, RateBoxAndStorePage) {
  OpenMenuAt(0);
  // The list of opened addresses is emptied first because the checks below count its entries from
  // zero.
  engine::Url::Reset();
  Tap("Rate");
  Seconds(0.3f);
  ASSERT_NE(Find("RateBox"), nullptr);
  Tap("RateBox/Panel/Cancel");
  Seconds(0.1f);
  EXPECT_NE(Find("RateBox"), nullptr) << "it waits 0.2 s, then shrinks";
  Seconds(0.5f);
  EXPECT_EQ(Find("RateBox"), nullptr);
  // Cancelling must leave no key at all, which a check for the value 0 could not tell from a
  // stored 0.
  EXPECT_FALSE(Store::HasKey("GM RATE"));
  EXPECT_TRUE(engine::Url::opened().empty());

  Tap("Rate");
  Seconds(0.3f);
  Tap("RateBox/Panel/Submit");
  Seconds(0.6f);
  EXPECT_EQ(Find("RateBox"), nullptr);
  EXPECT_EQ(Store::GetInt("GM RATE", 0), 1);
  ASSERT_EQ(engine::Url::opened().size(), 1u);
  EXPECT_EQ(engine::Url::opened()[0], Controller::storeURL);
  // A rating already submitted doesn't keep the box from opening again.
  Tap("Rate");
  Seconds(0.3f);
  ASSERT_NE(Find("RateBox"), nullptr);
  // Closing shrinks the box, so opening has to restore its scale; otherwise the second showing
  // would be there but too small to see.
  EXPECT_FLOAT_EQ(Find("RateBox")->transform().localScale().x, 1.f) << "shown again at full size";

  Tap("RateBox/Panel/Cancel");
  Seconds(0.6f);
  Tap("Store");
  Seconds(0.3f);
  // One entry came from Submit and one from the Store button; the Cancel in between must add none.
  ASSERT_EQ(engine::Url::opened().size(), 2u);
  EXPECT_EQ(engine::Url::opened()[1], Controller::storeURL);
}

TEST_F(GlassMenu, EnteringTheGameRecentListActivationAtAFullBarConsentNeverAsked) {
  BootToMenu();
  struct Case {
    const char* before;
    bool present;
    const char* after;
  };
  // Entering the game moves its id 5 to the front without repeating it and keeps the others in
  // order: "3 5 1" becomes "5 3 1". An empty value and a missing key both give "5", and `present`
  // tells those two cases apart.
  for (Case c : {Case{"3 5 1", true, "5 3 1"}, Case{"", true, "5"}, Case{"", false, "5"}}) {
    SCOPED_TRACE(c.before);
    if (c.present)
      Store::SetString("GM_ORDER_", c.before);
    else
      Store::DeleteKey("GM_ORDER_");
    engine::SceneManager::LoadSceneNow("Loading_SD");
    Frames(2);
    EXPECT_EQ(Store::GetString("GM_ORDER_"), c.after);
    // The bar fills; the play scene takes over as soon as it reads 1, well before the 2 s tween ends.
    EXPECT_EQ(Find("Privacy"), nullptr) << "the consent panel is hidden";
    // The switch comes in the frame the fill reaches 1: the last fill seen is just short of it.
    float last = -1, switched = -1;
    // The loop is capped at 180 frames, 3 s, so a scene that doesn't switch ends the loop instead
    // of hanging it. `switched` then stays at -1 and fails the check against 0.5.
    for (int frame = 0; frame < 180; ++frame) {
      engine::SceneObject* bar = Find("Loading/BarFrame/Bar");
      if (!bar) {
        switched = static_cast<float>(frame) / 60.f;
        break;
      }
      // The fill is read before the frame is stepped, so `last` holds the value from the final
      // frame in which the bar still existed.
      last = bar->GetComponent<engine::Image>()->fillAmount;
      EXPECT_LT(last, 1.f);
      Frames(1);
    }
    EXPECT_GT(last, 0.9f);
    EXPECT_GT(switched, 0.5f) << "the loaded scene waits for the bar";
    EXPECT_LT(switched, 1.9f) << "and not for the tween's end";
    Seconds(0.5f);
    ASSERT_NE(GM(), nullptr);
  }
  // Checked after all three entries: hiding the panel must not store an answer on the player's
  // behalf.
  EXPECT_FALSE(Store::HasKey(Privacy::NPA));
}

TEST_F(GlassMenu, ConsentHandlersAndPanelButtonsAndTheAnalyticsStartUp) {
  BootToMenu();
  engine::Url::Reset();
  engine::SceneManager::LoadSceneNow("Loading_SD");
  // One frame is enough to start the loading scene and short enough that it hasn't yet given way
  // to play.
  Frames(1);
  auto* load = engine::SceneManager::FindObjectOfType<LoadScene>();
  // The panel starts hidden, so the search has to include inactive objects.
  auto* privacy = engine::SceneManager::FindObjectOfType<Privacy>(true);
  ASSERT_TRUE(load && privacy);
  int yes = 0, no = 0;
  // Counters are put in as the panel's two callbacks, so the taps test the buttons alone; the
  // loading scene's own handlers are called directly further down.
  privacy->action = [&] { ++yes; };
  privacy->action2 = [&] { ++no; };
  privacy->object().SetActive(true);
  Tap("Privacy/Panel/Terms");
  Tap("Privacy/Panel/PrivacyPolicy");
  // Comparing whole vectors checks the order too: terms first, then the privacy policy.
  EXPECT_EQ(engine::Url::opened(), (std::vector<std::string>{privacy->termsOfServiceLink, privacy->privacyPolicyLink}));
  Tap("Privacy/Panel/Yes");
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(Find("Privacy"), nullptr);
  // Answering hides the panel, so it has to be shown again before the other button can be tapped.
  privacy->object().SetActive(true);
  Tap("Privacy/Panel/Cancel");
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(Find("Privacy"), nullptr);

  load->onMenuClosed2();
  EXPECT_EQ(Store::GetInt(Privacy::NPA, -1), 0);
  // The two handlers store opposite values, 0 and then 1, and the later answer replaces the
  // earlier one.
  load->onMenuClosed();
  EXPECT_EQ(Store::GetInt(Privacy::NPA, -1), 1);
  Seconds(2.5f);
  ASSERT_NE(GM(), nullptr) << "one load, started once";

  // The menu's analytics start-up logs the service's level-start event.
  engine::SceneManager::LoadSceneNow("Menu_SD");
  Frames(2);
  // The start-up check may still be pending, so the event log is read only after it has finished.
  Quorvale::AnalyticsSink::WaitForPendingCheck();
  int starts = 0;
  for (const auto& e : Quorvale::AnalyticsSink::ReadEvents()) starts += e["name"] == "level_start" ? 1 : 0;
  // The count covers the whole log, so the play scene loaded earlier in this test must not have
  // added a level_start of its own.
  EXPECT_EQ(starts, 1);
}

TEST_F(GlassMenu, ALaterLevelFromItsChapterAfterARestartWinsByItsStoredDrops) {
  // What an earlier run left: 30 levels open, the first 29 won with two stars each.
  Store::SetInt("Shardrop", 0);
  // All of this is written before Enter, so the game starts from the record as it would after a
  // restart. Index 29 is level 30, matching levelReal and levelUnlock at 30.
  Store::SetInt("SD/UNLOCKED", 29);
  Store::SetInt("SD/LEVEL", 29);
  Store::SetInt("SD/LEVELREAL", 30);
  Player p;
  p.levelUnlock = 30;
  for (int l = 0; l < 30; ++l) {
    if (l < 29) Store::SetInt("SD/STAR" + std::to_string(l), 2);
    p.listLevel.emplace_back(l + 1, 0);
  }
  Store::SetString("player", WritePlayer(p));
  Enter();
  EXPECT_EQ(Text("LevelName"), "LEVEL 30");
  Tap("Pause");
  Seconds(0.3f);
  Tap("Levels");
  Seconds(1.f);
  EXPECT_EQ(Text("LevelButton"), "LEVEL 30");
  EXPECT_EQ(Find("Chapter3/Lock"), nullptr);
  EXPECT_NE(Find("Chapter4/Lock"), nullptr);
  // Chapter 3 begins at index 24, so five won levels (24 to 28) at two stars give 10.
  EXPECT_EQ(Text("Chapter3/Stars"), "10/36") << "levels 25 to 29 won, level 30 not yet";
  Tap("Chapter3");
  Seconds(0.5f);
  EXPECT_EQ(Page()->chapter, 0);
  EXPECT_EQ(Slot(27)->levelName->text, "27");
  EXPECT_EQ(Slot(30)->levelName->text, "") << "level 30 is current";
  const int coins = Quorvale::GM_Utils::coin;
  Tap("Slot27");
  // The drops count from the level's set-up.
  for (int i = 0; i < 120 && !(GM() && GM()->levelReady); ++i) Frames(1);
  ASSERT_TRUE(GM() && GM()->levelReady);
  EXPECT_EQ(Text("LevelName"), "LEVEL 27");
  Solution s = SolutionOf(27);
  PlayStored(27);
  ASSERT_TRUE(WaitFor("WinGame", 10.f));
  Seconds(1.5f);
  // The expected reward is worked out from the balls the stored solution leaves over, so no coin
  // or star figure is fixed here.
  WinReward r = RewardFor(s.ballsLeft);
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + r.coins);
  // Level 27 already had two stars and the best result is kept, so this equality needs a replay
  // worth at least two.
  EXPECT_EQ(Store::GetInt("SD/STAR26", -1), r.stars);
  EXPECT_EQ(Store::GetInt("SD/UNLOCKED", -1), 29) << "a replay unlocks nothing";

  Tap("Next");
  Seconds(1.f);
  EXPECT_EQ(Text("LevelName"), "LEVEL 28");
  Tap("Pause");
  Seconds(0.3f);
  Tap("Levels");
  Seconds(1.f);
  // The other four won levels still give 4 x 2 = 8, and level 27 now adds the replay's stars in
  // place of its old two.
  EXPECT_EQ(Text("Chapter3/Stars"), std::to_string(8 + r.stars) + "/36");
}

// The menu's title sits on the ribbon's plain middle, not on its tails: the middle is the picture's
// body (x 34 to 346 and y 6 to 72 of its 380 x 90), and the title's rectangle and letters stay inside it
// at every size.
TEST_F(GlassMenu, TheTitleStaysOnItsRibbonsBodyAtEverySize) {
  OpenMenuAt(49);
  auto* title = Find("Canvas/Title")->GetComponent<engine::Text>();
  auto* ribbon = Find("Canvas/Ribbon")->GetComponent<engine::RectTransform>();
  for (auto [w, h] : hubtest::kLayoutSizes) {
    engine::Screen::SetWindow(w, h);
    // Two frames let the layout follow the new window size before the rectangles are read.
    Frames(2);
    const engine::Rect r = ribbon->ScreenRect();
    // The picture's y runs down from the top while the screen rectangle's runs up, so the body's
    // lower edge is 90 - 72 = 18 units above the bottom. On a 380 x 90 ribbon at the origin the
    // body is x 34, y 18, 312 wide and 66 high.
    const engine::Rect body{r.x + r.width * 34.f / 380.f, r.y + r.height * (90.f - 72.f) / 90.f,
                            r.width * 312.f / 380.f, r.height * 66.f / 90.f};
    const auto drawn = hubtest::DrawnText(*title);
    // No drawn text gives an empty optional, so this must be fatal: the lines below dereference
    // it.
    ASSERT_TRUE(drawn.has_value());
    const engine::Rect own = title->rectTransform().ScreenRect();
    const std::string at = std::to_string(w) + "x" + std::to_string(h) + " body " + hubtest::Shown(body) + " title " +
                           hubtest::Shown(own) + " drawn " + hubtest::Shown(*drawn);
    // Two nested checks: the title's rectangle lies in the ribbon's body and the letters lie in
    // that rectangle, so the letters are in the body too.
    EXPECT_TRUE(hubtest::Inside(own, body)) << at;
    EXPECT_TRUE(hubtest::Inside(*drawn, own)) << at;
  }
  // The screen size is static and outlives the loop, so it is set back to 540 x 960 instead of
  // staying at the last size tried.
  engine::Screen::SetSize(540, 960);
}

}  // namespace glassdroptest
