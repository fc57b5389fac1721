/*
 * Drives the settings popup through taps in a booted hub and compares three views of each switch:
 * the static setting, the stored number and the picture drawn. A restart clears the statics but
 * keeps the store, which shows what was really saved. The remaining tests follow the music switch
 * to the playing audio source and the policy button to the opened address.
 */
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "hub/menu/GM_SettingsPopup.hpp"
#include "tests/hub/shop/ShopFixture.hpp"

namespace hubtest {
using engine::Store;
using Quorvale::GM_Utils;

class SettingsPopupTest : public ShopFixture {
 protected:
  // The two bracketed results keep a missing object apart from one without a sprite, so a failed
  // comparison tells which it was.
  std::string PictureOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    if (!o) return "(not shown)";
    auto* img = o->GetComponent<engine::Image>();
    return img && img->sprite ? img->sprite->path : "(none)";
  }
  void OpenSettings() {
    Tap("Settings");
    Seconds(0.5f);
    ASSERT_TRUE(Shown("SettingsPopup"));
  }
};

TEST_F(SettingsPopupTest, EachSwitchFlipsItsSettingStoresItAndRedraws) {
  // Each row ties a button to its store key and to the static it must flip; a new switch needs
  // only another row.
  const struct {
    const char* button;
    const char* key;
    bool* member;
  } rows[] = {{"SoundToggle", "GM SFX", &GM_Utils::sfx},
              {"MusicToggle", "GM MUSIC", &GM_Utils::music},
              {"VibrationToggle", "GM VIB", &GM_Utils::vibrate}};
  BootToMenu();
  OpenSettings();
  for (const auto& r : rows) {
    EXPECT_EQ(PictureOf(r.button), "hub/toggle_on") << r.button;
    Tap(r.button);
    EXPECT_FALSE(*r.member) << r.button;
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Store::GetInt(r.key, -1), 0) << r.button;
    EXPECT_EQ(PictureOf(r.button), "hub/toggle_off") << r.button;
  }
  // Each switch changed only its own setting.
  for (const auto& r : rows) EXPECT_FALSE(*r.member) << r.button;
  // With all three off, turning one back on shows that the other two are not dragged along.
  Tap("MusicToggle");
  EXPECT_TRUE(GM_Utils::music);
  EXPECT_FALSE(GM_Utils::sfx);
  EXPECT_FALSE(GM_Utils::vibrate);
  EXPECT_EQ(Store::GetInt("GM MUSIC", -1), 1);
  EXPECT_EQ(PictureOf("MusicToggle"), "hub/toggle_on");
}

TEST_F(SettingsPopupTest, SoundStaysOffAcrossARestartAndComesBackOn) {
  BootToMenu();
  OpenSettings();
  Tap("SoundToggle");
  EXPECT_FALSE(GM_Utils::sfx);
  Tap("SettingsPopup/Panel/CloseButton");
  Seconds(0.5f);
  EXPECT_FALSE(Shown("SettingsPopup"));

  // Restart resets the statics before booting, so a false value here can only have come from the
  // store.
  Restart();
  EXPECT_FALSE(GM_Utils::sfx);
  EXPECT_TRUE(GM_Utils::music);
  OpenSettings();
  EXPECT_EQ(PictureOf("SoundToggle"), "hub/toggle_off");
  EXPECT_EQ(PictureOf("MusicToggle"), "hub/toggle_on");
  Tap("SoundToggle");
  EXPECT_TRUE(GM_Utils::sfx);
  EXPECT_EQ(Store::GetInt("GM SFX", -1), 1);

  Restart();
  EXPECT_TRUE(GM_Utils::sfx);
}

TEST_F(SettingsPopupTest, MusicOffStopsTheHubMusicAtOnce) {
  BootToMenu();
  Quorvale::HubSounds::RefreshMusic();
  engine::SceneObject* music = engine::SceneManager::Find("HubMusic", true);
  ASSERT_NE(music, nullptr);
  auto* source = music->GetComponent<engine::AudioSource>();
  // Must hold before the switch is tapped, or the later check for silence would pass without
  // proving anything.
  ASSERT_TRUE(source->isPlaying());
  OpenSettings();
  Tap("MusicToggle");
  EXPECT_FALSE(source->isPlaying());
  Tap("MusicToggle");
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SettingsPopupTest, PolicyOpensTheAddress) {
  // Clears addresses opened earlier, so the last one in the list comes from this tap.
  engine::Url::Reset();
  BootToMenu();
  OpenSettings();
  Tap("PolicyButton");
  ASSERT_FALSE(engine::Url::opened().empty());
  EXPECT_EQ(engine::Url::opened().back(), Quorvale::GM_SettingsPopup::kPolicyUrl);
}

}  // namespace hubtest
