// The hub's music loop and a game's own music never play together: the hub's pauses while a game with
// music of its own is shown, whether the game lives inside the hub's scene or loads a scene of its own,
// and goes on when the hub is back; a game without music is played to the hub's. What the headless
// mixer's voices say is what a player would hear.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/Store.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/ui/Button.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/GameTable.hpp"
#include "hub/services/HubServices.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace hubtest {
namespace {

constexpr const char* kHubMusic = "sounds/hub/music_loop";

struct Voices {
  int hubPlaying = 0, hubPaused = 0, otherLoopsPlaying = 0;
};

Voices Count() {
  Voices v;
  for (const engine::VoiceInfo& voice : engine::Audio::Voices()) {
    if (voice.clip == kHubMusic) {
      (voice.paused ? v.hubPaused : v.hubPlaying) += 1;
    } else if (voice.loop && !voice.paused && voice.volume > 0.f) {
      v.otherLoopsPlaying += 1;
    }
  }
  return v;
}

class HubMusicTest : public WholeAppFixture {
 protected:
  // Back to the hub as a player goes: the two games that leave the hub's scene by their own screens,
  // every other one by the back button's return action.
  void GoHome(const std::string& game) {
    if (game == "Monkey") {
      Tap("Home");
      Seconds(1.f);
      Tap("OpenSelectLevel");
      Seconds(0.5f);
      Tap("BackToMenu");
    } else if (game == "SD") {
      if (Find("Tutorial")) Tap("Tutorial");
      Seconds(0.5f);
      Tap("Pause");
      Seconds(0.5f);
      Tap("PauseGame/Panel/Home");
    } else {
      ASSERT_TRUE(Quorvale::HubServices::CanReturnToHub());
      Quorvale::HubServices::ReturnToHub();
    }
    Seconds(5.f);
  }
  // The tile's own listener, as a tap runs it (a hub tile under a finger is another test's matter), and
  // long enough for the slowest game's loading screens to give way to its music.
  void Visit(const std::string& game) {
    engine::SceneObject* tile = Find(game);
    ASSERT_NE(tile, nullptr);
    tile->GetComponent<engine::Button>()->onClick.Invoke();
    Seconds(6.f);
  }
  void HubMusicSwitch() {
    Tap("Settings");
    Seconds(0.5f);
    Tap("MusicToggle");
    Tap("CloseButton");
    Seconds(0.5f);
  }
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::TemplateLoader::Install();  // level layouts are data templates, as in the app
  }
  // The player switches the music off and on in the hub's settings, which starts the hub's loop.
  void SwitchMusicOffAndOn() {
    Tap("Settings");
    Seconds(0.5f);
    Tap("MusicToggle");
    Tap("MusicToggle");
    Tap("CloseButton");
    Seconds(0.5f);
  }
};

TEST_F(HubMusicTest, HubMusicPausesWhileAGamePlaysItsOwnAndResumesInTheHub) {
  const struct {
    const char* tile;
    std::function<void()> goHome;
  } visits[] = {
      // A game that starts inside the hub's scene, left through its menu and level select.
      {"Monkey",
       [this] {
         Tap("Home");
         Seconds(1.f);
         Tap("OpenSelectLevel");
         Seconds(0.5f);
         Tap("BackToMenu");
       }},
      // A game with a scene of its own, left by its pause panel's home button.
      {"SD",
       [this] {
         if (Find("Tutorial")) Tap("Tutorial");  // the first level's hint covers the screen
         Seconds(0.5f);
         Tap("Pause");
         Seconds(0.5f);
         Tap("PauseGame/Panel/Home");
       }},
  };
  BootToMenu();
  Manager().TimePerFullAds = 10000;  // no interstitial between the screens
  SwitchMusicOffAndOn();
  ASSERT_EQ(Count().hubPlaying, 1);
  for (const auto& visit : visits) {
    SCOPED_TRACE(visit.tile);
    Tap(visit.tile);
    Seconds(4.f);
    ASSERT_EQ(Find("HubMenu"), nullptr) << "the game did not open";
    Voices inGame = Count();
    EXPECT_EQ(inGame.hubPlaying, 0);
    EXPECT_EQ(inGame.hubPaused, 1);
    EXPECT_GE(inGame.otherLoopsPlaying, 1) << "the game's own music";

    visit.goHome();
    Seconds(5.f);
    ASSERT_NE(Find("HubMenu"), nullptr) << "not back in the hub";
    Voices home = Count();
    EXPECT_EQ(home.hubPlaying, 1);
    EXPECT_EQ(home.hubPaused, 0);
    EXPECT_EQ(home.otherLoopsPlaying, 0) << "a game's music outlived the game";
  }

  // Switched off in the hub, the loop stays silent through a visit and after it.
  Tap("Settings");
  Seconds(0.5f);
  Tap("MusicToggle");
  Tap("CloseButton");
  Seconds(0.5f);
  Tap("Monkey");
  Seconds(4.f);
  visits[0].goHome();
  Seconds(5.f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Count().hubPlaying, 0);
}

// Every built game, entered from its tile with both switches on: its own music alone when it declares
// one, else the hub's alone; and the hub's alone again once back.
TEST_F(HubMusicTest, EachGameIsPlayedToItsOwnMusicOrElseTheHubs) {
  engine::Store::SetInt(Quorvale::GM_Utils::RATE, 1);  // no rate popup over the tiles at the third return
  BootToMenu();
  Manager().TimePerFullAds = 10000;
  SwitchMusicOffAndOn();
  ASSERT_EQ(Count().hubPlaying, 1);
  for (const Quorvale::GameRow& game : Quorvale::GameTable::Rows()) {
    SCOPED_TRACE(game.id);
    Visit(game.id);
    ASSERT_EQ(Find("HubMenu"), nullptr) << "the game did not open";
    const Voices inGame = Count();
    if (game.ownMusic) {
      EXPECT_EQ(inGame.hubPlaying, 0) << "the hub's music plays over the game's";
      EXPECT_GE(inGame.otherLoopsPlaying, 1) << "declares music of its own and plays none";
    } else {
      EXPECT_EQ(inGame.hubPlaying, 1) << "a game without music of its own silenced the hub's";
      EXPECT_EQ(inGame.otherLoopsPlaying, 0) << "plays music of its own without declaring it";
    }
    GoHome(game.id);
    ASSERT_NE(Find("HubMenu"), nullptr) << "not back in the hub";
    const Voices home = Count();
    EXPECT_EQ(home.hubPlaying, 1);
    EXPECT_EQ(home.hubPaused, 0);
    EXPECT_EQ(home.otherLoopsPlaying, 0) << "a game's music outlived the game";
  }
}

// The switches, changed between visits and inside a game: the hub's off silences every game's music and
// the hub's own on return; a game without music shows the hub's switch and plays under the hub's music;
// the monkey game's own switch, off in its settings, silences its music without handing the music back
// to the hub, and on again brings it back.
TEST_F(HubMusicTest, TheMusicSwitchesAreObeyedInAGameAndOnReturn) {
  BootToMenu();
  Manager().TimePerFullAds = 10000;
  SwitchMusicOffAndOn();

  HubMusicSwitch();  // off
  ASSERT_FALSE(Quorvale::GM_Utils::music);
  for (const char* game : {"Sortball", "Monkey", "Unblock"}) {
    SCOPED_TRACE(game);
    Visit(game);
    EXPECT_EQ(Count().hubPlaying, 0);
    EXPECT_EQ(Count().otherLoopsPlaying, 0) << "a game's music plays with the hub's switch off";
    GoHome(game);
    ASSERT_NE(Find("HubMenu"), nullptr);
    EXPECT_EQ(Count().hubPlaying, 0);
    EXPECT_EQ(Count().hubPaused, 0);
  }

  HubMusicSwitch();  // on
  ASSERT_EQ(Count().hubPlaying, 1);
  // Ricochet has no music: its settings show the hub's switch, which its row gives back as it was, and
  // the hub's music plays on under the game.
  Visit("Bullet");
  EXPECT_EQ(Count().hubPlaying, 1);
  Tap("Settings");
  Seconds(0.5f);
  ASSERT_NE(Find("Settings/Panel/musicToggle"), nullptr) << "not in the game's settings";
  Tap("Settings/Panel/musicToggle");
  Seconds(0.5f);
  EXPECT_TRUE(Quorvale::GM_Utils::music);
  EXPECT_EQ(Count().hubPlaying, 1);
  EXPECT_EQ(Count().otherLoopsPlaying, 0);
  Tap("Settings/Panel/Close");
  Seconds(0.5f);
  GoHome("Bullet");
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Count().hubPlaying, 1);

  Visit("Monkey");
  Tap("Home");  // to the monkey game's menu and its settings
  Seconds(1.f);
  ASSERT_NE(Find("ClickSound"), nullptr) << "not in the monkey game's menu";
  EXPECT_GE(Count().otherLoopsPlaying, 1);
  Tap("ClickSound");
  Seconds(0.5f);
  Tap("MusicRow/Music");
  Seconds(0.5f);
  EXPECT_EQ(Count().otherLoopsPlaying, 0) << "the game's music switch is off";
  EXPECT_EQ(Count().hubPlaying, 0) << "the hub's music came back inside the game";
  Tap("MusicRow/Music");
  Seconds(0.5f);
  EXPECT_GE(Count().otherLoopsPlaying, 1) << "the game's music switch is on again";
  EXPECT_EQ(Count().hubPlaying, 0);
  Tap("settingsBox/Panel/Close");
  Seconds(0.5f);
  Tap("OpenSelectLevel");
  Seconds(0.5f);
  Tap("BackToMenu");
  Seconds(5.f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Count().hubPlaying, 1);
  EXPECT_EQ(Count().otherLoopsPlaying, 0);
}

}  // namespace
}  // namespace hubtest
