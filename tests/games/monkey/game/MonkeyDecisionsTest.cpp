// The play scene's decisions through the real game: the revive offered at 10 missing and the loss at
// 11, a revive of one monkey when trapped ones are left over, the countdown that only a shown
// advertisement stops, decisions cancelled by a reload, the skin offer, the stars, a skin index out
// of the table, the music switches and the first run's keys.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/rules/MonkeyLevel.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/games/monkey/game/MonkeyGameFixture.hpp"

namespace Quorvale::Monkey {
namespace {

using engine::Store;

class MonkeyDecisions : public MonkeyWholeApp {
 protected:
  GameController* Show(const std::string& name, Level level) {
    Layout layout;
    auto built = BuildFixture(name, layout);
    if (!built) return nullptr;
    EXPECT_EQ(Validate(layout, level), "");
    return ShowBuilt(std::move(built), level);
  }
  void PlayStraight(GameController& gc) {
    Plan plan;
    plan.start = 0.3f;
    plan.drag = {{0, gc.layout.ropeEnd}, {1.5f, gc.layout.target}, {1.9f, gc.layout.target}};
    plan.tapAt = {-2.5f, -7.f};
    plan.sends = {{0.2f, 6.f}};
    Play(&plan);
  }
  // From the hub into the game, one monkey trapped aside while three arrive: the revive is offered.
  GameController* ReviveOfOneTrapped() {
    BootToMenu();
    EnterGame();
    GameController* gc = Show("trapped_aside", Level{1, 3, 1, 1, 1});
    if (!gc) return nullptr;
    PlayStraight(*gc);
    EXPECT_NE(Find("RevivePopup"), nullptr);
    return Find("RevivePopup") ? gc : nullptr;
  }
  std::string TextOf(const std::string& path) {
    engine::SceneObject* o = Find(path);
    return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text : "";
  }
};

TEST_F(MonkeyDecisions, ReviveAtTenMissingLossAtEleven) {
  BootToMenu();
  EnterGame();
  for (int arrived : {5, 4}) {
    GameController* gc = Show("bomb", Level{1, 15, 0, 15, 1});
    ASSERT_NE(gc, nullptr);
    gc->round()->countRescue = arrived;
    Manager().OpenPopupLoseGame();
    Seconds(0.3f);
    if (arrived == 5) {
      ASSERT_NE(Find("RevivePopup"), nullptr);
      EXPECT_NE(TextOf("RevivePopup/TopBar/Description").find(">10<"), std::string::npos);
      EXPECT_EQ(Find("PopUpLoseGame"), nullptr);
    } else {
      EXPECT_EQ(Find("RevivePopup"), nullptr);
      EXPECT_NE(Find("PopUpLoseGame"), nullptr);
    }
  }
}

TEST_F(MonkeyDecisions, TrappedLeftOverWithEnoughArrivedOffersOneMonkey) {
  GameController* gc = ReviveOfOneTrapped();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->round()->countRescue, 3);
  EXPECT_NE(TextOf("RevivePopup/TopBar/Description").find(">1<"), std::string::npos);
  Tap("Revive");
  for (int i = 0; i < 60 * 10 && Find("RevivePopup"); ++i) Frames(1);
  EXPECT_EQ(Find("RevivePopup"), nullptr);
  EXPECT_EQ(gc->round()->origin, 1);  // one monkey waits to go and collect it
  EXPECT_FALSE(gc->end);
  Seconds(7.f);
  EXPECT_EQ(Find("PopUpLoseGame"), nullptr);  // the countdown stopped with the advertisement
}

TEST_F(MonkeyDecisions, WithoutAnAdvertisementTheCountdownStillEndsInTheLoss) {
  Ads("fail=rewarded,close=auto");
  GameController* gc = ReviveOfOneTrapped();
  ASSERT_NE(gc, nullptr);
  Tap("Revive");
  Seconds(0.2f);
  EXPECT_NE(Find("RevivePopup"), nullptr);  // still offered, with the toast
  Seconds(6.5f);
  EXPECT_EQ(Find("RevivePopup"), nullptr);
  EXPECT_NE(Find("PopUpLoseGame"), nullptr);
}

TEST_F(MonkeyDecisions, AReloadCancelsAPendingDecisionAndTheCountdown) {
  BootToMenu();
  EnterGame();
  // The win waits 1 s after the last arrival; a reload before it takes it away.
  GameController* gc = Show("laser_crate", Level{1, 3, 0, 1, 1});
  ASSERT_NE(gc, nullptr);
  auto& player = engine::SceneObject::Create("Player").AddComponent<LevelPlayer>();
  Plan plan;
  plan.start = 0.3f;
  plan.drag = {{0, gc->layout.ropeEnd}, {1.5f, gc->layout.target}, {1.9f, gc->layout.target}};
  plan.tapAt = {-2.5f, -7.f};
  plan.sends = {{0.2f, 6.f}};
  player.SetPlan(plan);
  for (int i = 0; i < 60 * 30 && gc->round()->countRescue < 3; ++i) Frames(1);
  ASSERT_EQ(gc->round()->countRescue, 3);
  engine::Destroy(player.object());
  engine::Input::InjectRelease({0, 0});
  Manager().LoadLevel();
  Seconds(2.f);
  EXPECT_EQ(Find("WinPopUp"), nullptr);
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 0);

  // The revive's countdown belongs to the level too.
  gc = Show("trapped_aside", Level{1, 3, 1, 1, 1});
  PlayStraight(*gc);
  ASSERT_NE(Find("RevivePopup"), nullptr);
  Manager().LoadLevel();
  Seconds(7.f);
  EXPECT_EQ(Find("PopUpLoseGame"), nullptr);
}

TEST_F(MonkeyDecisions, TheWinPopupsStarsAndSkinOffer) {
  BootToMenu();
  EnterGame();
  ASSERT_NE(Manager().level(), nullptr);
  // After level 10 a new skin, never the one worn; with a table of one skin, coins instead.
  Utils::SKIN(2);
  for (int skins : {6, 1}) {
    Manager().skinCount = skins;
    Utils::SetLevelIndexCurrent(9);
    Manager().OpenPopupWinGame(10, 2, 25);
    Seconds(1.f);
    EXPECT_EQ(TextOf("Reward/RewardText"), skins == 6 ? "NEW SKIN" : "REWARDED");
    auto* img = Find("Reward/RewardImage")->GetComponent<engine::Image>();
    ASSERT_TRUE(img && img->sprite);
    if (skins == 6) {
      EXPECT_NE(img->sprite->path.find("monkey_"), std::string::npos);
      EXPECT_EQ(img->sprite->path.find("monkey_2"), std::string::npos);
    }
    // Two stars scaled in over three dark slots.
    for (int i = 1; i <= 3; ++i) {
      ASSERT_NE(Find("WinPopUp/TopBar/StarSlot" + std::to_string(i)), nullptr);
      EXPECT_FLOAT_EQ(Find("WinPopUp/TopBar/Star" + std::to_string(i))->transform().localScale().x, i <= 2 ? 1.f : 0.f);
    }
  }
}

TEST_F(MonkeyDecisions, ASkinIndexOutsideTheTableDressesAsSkinZero) {
  BootToMenu();
  EnterGame();
  for (int skin : {-3, 9}) {
    Utils::skin = skin;
    Show("bomb", Level{1, 3, 0, 1, 1});
    auto* sr = Find("Monkey1")->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(sr && sr->sprite);
    EXPECT_NE(sr->sprite->path.find("monkey_0"), std::string::npos) << skin;
  }
}

TEST_F(MonkeyDecisions, MusicNeedsBothMusicSwitchesAndTheFirstRunComesFirst) {
  BootToMenu();
  EnterGame();
  // The first entry wrote the defaults before anything loaded them: the game's switches read on.
  EXPECT_TRUE(Store::HasKey("FirstTime-1490"));
  EXPECT_TRUE(Utils::isSound);
  EXPECT_TRUE(Utils::isMusic);
  ASSERT_TRUE(SoundManager::Exists());
  engine::AudioSource* music = SoundManager::Instance()->musicEffect;
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  struct Case {
    bool hub, game, heard;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
  for (const Case& c : cases) {
    GM_Utils::music = c.hub;
    Utils::isMusic = c.game;
    Show("bomb", Level{1, 3, 0, 1, 1});
    EXPECT_EQ(!music->mute, c.heard) << c.hub << c.game;
  }
  // The game's switch flips and stores, and the music follows at once.
  GM_Utils::music = true;
  Utils::isMusic = true;
  Utils::ChangeMusic();
  EXPECT_EQ(Store::GetInt("MONKEY MUSIC", -1), 0);
  EXPECT_TRUE(music->mute);
  // Winning mutes it.
  Utils::ChangeMusic();
  EXPECT_FALSE(music->mute);
  Manager().OpenPopupWinGame(1, 3, 35);
  EXPECT_TRUE(music->mute);
}

}  // namespace
}  // namespace Quorvale::Monkey

namespace Quorvale::Monkey {
namespace {

TEST_F(MonkeyDecisions, ThePausePopupShowsTheLevelPopsItsButtonsInAndRestarts) {
  BootToMenu();
  EnterGame();
  Utils::SetLevelIndexCurrent(9);
  Manager().LoadLevel();
  Frames(2);
  GameController* shown = Manager().level();
  ASSERT_NE(shown, nullptr);
  Tap("Pause");
  Seconds(0.1f + 0.32f);
  ASSERT_NE(Find("PopUpPauseGame"), nullptr);
  EXPECT_EQ(TextOf("PopUpPauseGame/TopBar/LevelText"), "LEVEL 10");
  // One after another: 0.3, 0.4 and 0.5 s.
  EXPECT_GE(Find("PopUpPauseGame/TopBar/Resume")->transform().localScale().x, 1.f);
  EXPECT_LT(Find("PopUpPauseGame/TopBar/Restart")->transform().localScale().x, 1.f);
  EXPECT_LT(Find("PopUpPauseGame/TopBar/PauseHome")->transform().localScale().x, 0.95f);
  Seconds(0.3f);
  EXPECT_GE(Find("PopUpPauseGame/TopBar/PauseHome")->transform().localScale().x, 1.f);
  Tap("Restart");
  Frames(2);
  EXPECT_EQ(Find("PopUpPauseGame"), nullptr);
  ASSERT_NE(Manager().level(), nullptr);
  EXPECT_NE(Manager().level(), shown);
  EXPECT_NE(Find("Level 10"), nullptr);
  EXPECT_FALSE(Manager().level()->pause);
}

TEST_F(MonkeyDecisions, AButtonHiddenMidPressKeepsTheScaleItReached) {
  BootToMenu();
  EnterGame();
  engine::SceneObject* home = Find("InGameCanvas/Home");
  ASSERT_NE(home, nullptr);
  const int clicks = static_cast<int>(engine::Audio::Plays().size());
  Tap("Pause");  // the pause button swells; hide the play screen before it is back
  Frames(1);
  engine::SceneObject* pause = Find("InGameCanvas/Pause");
  ASSERT_NE(pause, nullptr);
  const float reached = pause->transform().localScale().x;
  EXPECT_GT(reached, 1.f);
  Find("InGameCanvas")->SetActive(false);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(pause->transform().localScale().x, reached);
  EXPECT_GT(static_cast<int>(engine::Audio::Plays().size()), clicks);  // the game's click
}

}  // namespace
}  // namespace Quorvale::Monkey
