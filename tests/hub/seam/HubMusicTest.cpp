// The hub's music loop and a game's own music never play together: the hub's pauses while a game is
// shown, whether the game lives inside the hub's scene or loads a scene of its own, and goes on when
// the hub is back. What the headless mixer's voices say is what a player would hear.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/data/TemplateLoader.hpp"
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

}  // namespace
}  // namespace hubtest
