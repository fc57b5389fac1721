// The shooter's stored progress and its level flow in the headless engine, with the real game
// template, the shipped levels and the real store in a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/ui/Text.hpp"
#include "games/shooter/GW_Bullets.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_LevelPlayer.hpp"
#include "games/shooter/GW_Popups.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/games/shooter/game/ShooterScene.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace shootertest {
namespace {

using namespace Quorvale::Gunwick;
using engine::Store;

// No game is built on this fixture. The tests call Utils directly and read the result back through
// Store, so what they hold is the stored keys and the values in memory, not the screens.
class ShooterStore : public hubtest::WholeAppFixture {};

TEST_F(ShooterStore, LoadDataOnAFreshStoreWritesTheFirstRunKeys) {
  Utils::LoadData();
  for (const char* k : {"GUNWICK", "SOUND GUNWICK", "MUSIC GUNWICK", "VIBRATION GUNWICK", "UNLOCK GUN0"})
    EXPECT_EQ(Store::GetInt(k, -1), 1) << k;
  // The -1 default tells a key stored as 0 from one that was never written, so these four must
  // really be in the store after the first load.
  for (const char* k : {"REAL KEY GUNWICK", "LEVEL KEY GUNWICK", "MAX KEY GUNWICK", "GUN GUNWICK"})
    EXPECT_EQ(Store::GetInt(k, -1), 0) << k;
  EXPECT_TRUE(Utils::IsUnlockGun("0"));
  EXPECT_FALSE(Utils::IsUnlockGun("1"));
  EXPECT_EQ(Utils::GetGunCurrent(), 0);
  EXPECT_EQ(Utils::COIN(), 0);
  // A missing coin key and a stored 0 both pass; only a stored amount other than 0 fails.
  EXPECT_FALSE(Store::HasKey("COIN GUNWICK") && Store::GetInt("COIN GUNWICK") != 0);
}

TEST_F(ShooterStore, AMarkedStoreWithoutAGunGetsOnlyTheGunKeys) {
  // The key GUNWICK at 1 marks a store as already set up. LoadData then leaves the first-run keys
  // alone, which is why SOUND GUNWICK stays absent, but still fills in gun 0 and its unlock
  // because no gun is stored.
  Store::SetInt("GUNWICK", 1);
  Store::SetInt("LEVEL KEY GUNWICK", 6);
  Utils::LoadData();
  EXPECT_FALSE(Store::HasKey("SOUND GUNWICK"));
  EXPECT_EQ(Store::GetInt("GUN GUNWICK", -1), 0);
  EXPECT_EQ(Store::GetInt("UNLOCK GUN0", -1), 1);
  EXPECT_EQ(Utils::LEVEL_INDEX(), 6);
  // Given a number, LEVEL_INDEX only ever raises the level: 4 is below the stored 6 and changes
  // neither memory nor store, while 7 below is taken and written.
  Utils::LEVEL_INDEX(4);
  EXPECT_EQ(Utils::LEVEL_INDEX(), 6);
  EXPECT_EQ(Store::GetInt("LEVEL KEY GUNWICK"), 6);
  Utils::LEVEL_INDEX(7);
  EXPECT_EQ(Store::GetInt("LEVEL KEY GUNWICK"), 7);
}

TEST_F(ShooterStore, GunIdsAreTrimmedWhenSetAndTakenAsTheyAreWhenAsked) {
  Utils::LoadData();
  // The blanks are cut before the id is stored, so both the current gun and the unlock key use 3.
  // IsUnlockGun does no such trimming, so the same text with its blanks finds no unlocked gun.
  Utils::SetGunSkin(" 3 ");
  EXPECT_EQ(Store::GetInt("GUN GUNWICK"), 3);
  EXPECT_EQ(Store::GetInt("UNLOCK GUN3", -1), 1);
  EXPECT_FALSE(Utils::IsUnlockGun(" 3 "));
  EXPECT_TRUE(Utils::IsUnlockGun("3"));
  EXPECT_EQ(Utils::GetGunCurrentText(), "3");
  Utils::SetGunSkin("three");
  EXPECT_EQ(Store::GetInt("GUN GUNWICK"), 3) << "a text that is no id stores nothing";
}

TEST_F(ShooterStore, AdvancingPlaysTheRecordsInOrderThenDrawsOne) {
  Utils::LoadData();
  // Record indexes run from 0 to 39 here. Advancing from 38 gives level 39, which still has a
  // record of its own, so the draw is not used. The next advance gives 40, past the last record,
  // and the draw's 7 becomes the record while the level number stays 40.
  Utils::levelIndex = 38;
  Utils::AdvanceLevel(40, [](int) { return 7; });
  EXPECT_EQ(Utils::REAL_INDEX(), 39);
  Utils::AdvanceLevel(40, [](int) { return 7; });
  EXPECT_EQ(Utils::LEVEL_INDEX(), 40);
  EXPECT_EQ(Utils::REAL_INDEX(), 7);
  EXPECT_EQ(Store::GetInt("REAL KEY GUNWICK"), 7);
}

// A win chooses the record of the level after it once: stored at the win, played by the next-level
// button, whatever a second draw would give.
TEST_F(ShooterStore, AWinPastTheRecordsChoosesTheNextRecordOnce) {
  Utils::LoadData();
  Utils::levelIndex = 39;
  // KeepWin writes the next level and its record to the store but leaves the level in memory at
  // 39. The two differ on purpose until AdvanceLevel runs or the store is loaded again.
  Utils::KeepWin(40, [](int) { return 7; });
  EXPECT_EQ(Store::GetInt("LEVEL KEY GUNWICK"), 40);
  EXPECT_EQ(Store::GetInt("REAL KEY GUNWICK"), 7);
  EXPECT_EQ(Utils::LEVEL_INDEX(), 39) << "the level won is still the one a replay plays";
  // This draw would give 9, so reading 7 afterwards proves that the record kept at the win was
  // used and not drawn a second time.
  Utils::AdvanceLevel(40, [](int) { return 9; });
  EXPECT_EQ(Utils::LEVEL_INDEX(), 40);
  EXPECT_EQ(Utils::REAL_INDEX(), 7);
  EXPECT_EQ(Store::GetInt("REAL KEY GUNWICK"), 7);
}

// The game template on its own, set up on a chosen record.
class ShooterFlow : public ShooterScene {
 protected:
  // The controller is looked up at each call because LoadLevel replaces it. A reference kept
  // across a level change would point at the old one, and a level must be set up before this is
  // called.
  GameController& GC() { return *GameController::Instance(); }
  void FireAt(float x, float y) {
    engine::Input::InjectPress({x, 960.f - y});
    Frames(1);
    engine::Input::InjectRelease({x, 960.f - y});
    Frames(1);
  }
};

TEST_F(ShooterFlow, TheControllerIsTheLevelsOwnFromCreationToDestruction) {
  Enter(0);
  GameController* first = GameController::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GM().controller.get(), first);
  // Setting up a level makes a new controller, and both ways to reach it, the static instance and
  // the manager's own reference, must move to it together.
  GM().LoadLevel();
  EXPECT_NE(GameController::Instance(), first);
  EXPECT_EQ(GameController::Instance(), GM().controller.get());
  engine::DestroyImmediate(*game_);
  EXPECT_FALSE(GameController::Instance());
}

TEST_F(ShooterFlow, BadRecordsAndMissingTemplatesAreLoggedAndTheGameStaysUsable) {
  engine::Log::StartCapture();
  // Index 5000 lies past the end of the record table. Set-up logs it and picks another record, so
  // REAL_INDEX must then fall inside the table and a level must stand.
  Enter(5000);
  EXPECT_TRUE(engine::Log::Contains("stored record 5000 is outside"));
  EXPECT_LT(Utils::REAL_INDEX(), static_cast<int>(DATABASE::Get().levelData().size()));
  ASSERT_TRUE(GM().levelManager) << "the next-level rule's pick is set up";
  engine::Log::StopCapture();

  // A record whose template is missing: an error naming it, no start event, the old level gone.
  engine::Log::StartCapture();
  Utils::realIndex = static_cast<int>(DATABASE::Get().levelData().size()) - 1;
  // Level files are numbered from 1 and record indexes from 0, hence the + 1 here and in the
  // template name below.
  std::filesystem::path file =
      engine::Paths::ResourceDir() / "Gunwick" / ("Level " + std::to_string(Utils::realIndex + 1) + ".json");
  ASSERT_TRUE(std::filesystem::exists(file));
  // An empty builder registered under the level's name takes its place, so the template yields an
  // object with no level parts. The file itself exists, which leaves this builder as the reason
  // the set-up fails.
  engine::Templates::Register("Gunwick/Level " + std::to_string(Utils::realIndex + 1), [](engine::SceneObject&) {});
  GM().LoadLevel();
  EXPECT_TRUE(engine::Log::Contains("cannot be set up"));
  engine::Log::StopCapture();
  EXPECT_FALSE(GM().levelManager);
  Frames(5);
  EXPECT_TRUE(GameManager::Exists());
}

TEST_F(ShooterFlow, TheEleventhShotReusesTheFirstBulletWithAFreshTimer) {
  Enter(0);
  GC().pause = true;  // the bullets are handed out by hand here
  Pooling& pool = *Pooling::Instance();
  ASSERT_EQ(pool.bulletsPool.size(), 10u);
  BulletScript* first = pool.GetBullet({0, 0, 0});
  // Only the first bullet is fired, at 0 s, so its 2.5 s timer is the one that could wrongly end
  // the reissued bullet. The nine requests after it use up the rest of the pool of ten.
  first->OnStartShoot({1, 0});
  for (int i = 1; i < 10; ++i) pool.GetBullet({0, 0, 0});
  Seconds(2.f);
  BulletScript* eleventh = pool.GetBullet({-2, 0, 0});
  EXPECT_EQ(eleventh, first);
  // Fired again at 2 s, the bullet should last until 4.5 s. It is checked at 3 s, past the old
  // timer's end, and at 4.7 s, past its own.
  eleventh->OnStartShoot({0, 1});
  Seconds(1.f);  // the first shot's timer would have ended at 2.5 s
  EXPECT_TRUE(eleventh->object().activeSelf()) << "a reissued bullet keeps its own 2.5 s";
  Seconds(1.7f);
  EXPECT_FALSE(eleventh->object().activeSelf());
}

TEST_F(ShooterFlow, AtZeroBulletsClosingTheSettingsStartsTheWaitAgain) {
  Enter(0);
  GM().OpenSetting();
  EXPECT_TRUE(GC().pause);
  // Running out of bullets starts a 3 s wait before the loss. The 3.5 s below outlast it, so only
  // the open settings can be holding the loss back. After closing, 2.8 s is still too early and
  // 3.2 s is late enough.
  GC().Bullets(0);
  Seconds(3.5f);
  EXPECT_FALSE(GM().LoseGame->isOpen()) << "no loss while the settings are open";
  Tap("Settings/Panel/Close");
  Seconds(2.8f);
  EXPECT_FALSE(GM().LoseGame->isOpen());
  Seconds(0.4f);
  EXPECT_TRUE(GM().LoseGame->isOpen()) << "3 s after the settings closed";
}

TEST_F(ShooterFlow, AWinInsideTheLastBulletsWaitStands) {
  Enter(0);
  GC().Bullets(0);
  Seconds(2.5f);
  // The bullets ran out at 0 s, so the loss was due at 3 s. The last enemy falls at 2.5 s and the
  // win popup follows 2 s later, at 4.5 s. The check at 4.7 s is past both moments and finds only
  // the win.
  GC().Enemies(0);
  Seconds(2.2f);
  EXPECT_TRUE(GM().WinGame->isOpen());
  EXPECT_FALSE(GM().LoseGame->isOpen());
  EXPECT_FALSE(GC().lose);
}

// The level after a win is stored as the win popup opens: home from it (the hub loads the game's store
// again) comes back to the next level, while a replay from it plays the level won.
TEST_F(ShooterFlow, AWinIsStoredAsItShows) {
  Enter(0);
  GC().Enemies(0);
  Seconds(2.2f);
  ASSERT_TRUE(GM().WinGame->isOpen());
  EXPECT_EQ(Store::GetInt("LEVEL KEY GUNWICK"), 1);
  EXPECT_EQ(Store::GetInt("REAL KEY GUNWICK"), 1);
  EXPECT_EQ(Utils::LEVEL_INDEX(), 0);
  EXPECT_EQ(Utils::REAL_INDEX(), 0);
  // Loading again copies the stored keys over the values in memory, so the level moves from 0, the
  // one just won, to 1, the one kept at the win.
  Utils::LoadData();
  EXPECT_EQ(Utils::LEVEL_INDEX(), 1);
  EXPECT_EQ(Utils::REAL_INDEX(), 1);
}

TEST_F(ShooterFlow, ASwitchTogglePressChangesNoSwitch) {
  // Sound is turned off before the game is built so that the popup opens with the off picture. A
  // press that did flip the switch would show both in the flag and in the sprite.
  Quorvale::GM_Utils::sfx = false;
  Enter(0);
  GM().OpenSetting();
  Frames(1);
  auto* img = Find("Settings/Panel/sfxToggle")->GetComponent<engine::Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->sprite->path, "hub/toggle_off");
  Tap("Settings/Panel/sfxToggle");
  Frames(2);
  EXPECT_FALSE(Quorvale::GM_Utils::sfx);
  EXPECT_EQ(img->sprite->path, "hub/toggle_off");
}

TEST_F(ShooterFlow, ADoubledWinPaysTheWalletTwiceAndTheGameOnce) {
  Quorvale::ADSManager::Create();
  // A fixed draw makes the amounts exact: 23 for the win, and 46 on the label and in the hub's
  // wallet once it is doubled. The game's own count takes the 23 only once.
  WinPopup::drawCoins = [] { return 23; };
  Enter(0);
  const int wallet0 = Quorvale::GM_Utils::coin, game0 = Utils::coin;
  GC().Enemies(0);
  Seconds(2.2f);
  ASSERT_TRUE(GM().WinGame->isOpen());
  auto text = [this](const char* name) { return Find(name)->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text("WinGame/Panel/Money/Text"), "x23");
  EXPECT_EQ(text("WinGame/Panel/Reward/Text"), "REWARDED") << "the level shown as 1 offers coins";
  EXPECT_EQ(Quorvale::GM_Utils::coin, wallet0 + 23);
  EXPECT_EQ(Utils::coin, game0 + 23);
  Seconds(1.f);
  Tap("WinGame/Panel/Reward/GetIt");
  Seconds(7.f);
  EXPECT_EQ(text("WinGame/Panel/Money/Text"), "x46");
  EXPECT_EQ(Quorvale::GM_Utils::coin, wallet0 + 46);
  EXPECT_EQ(Utils::coin, game0 + 23);
}

TEST_F(ShooterFlow, EveryTenthLevelOffersAGun) {
  Enter(0);
  // The level number counts from 0, so 9 is shown as 10. It is changed after Enter, so the level
  // played is still record 0 and only the reward and the label follow the new number.
  Utils::levelIndex = 9;
  GC().Enemies(0);
  Seconds(2.2f);
  ASSERT_TRUE(GM().WinGame->isOpen());
  EXPECT_EQ(Find("WinGame/Panel/Reward/Text")->GetComponent<engine::Text>()->text, "NEW SKIN");
  EXPECT_EQ(Find("WinGame/Panel/LevelNumber")->GetComponent<engine::Text>()->text, "10");
}

}  // namespace
}  // namespace shootertest
