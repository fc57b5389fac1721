// The game's root template: level loading, the level-start popups, the win and lose screens, home.
#include "../LevelFiles.hpp"
#include "../LevelKit.hpp"
#include "../PinPullWorld.hpp"
#include "engine/core/Store.hpp"
#include "hub/menu/GM_Controller.hpp"
#include "hub/services/GM_Rate.hpp"

namespace pinpulltest {
namespace {

using namespace Quorvale::PinPull;

// Clears the static GM_Controller::action both before and after each test, so a callback set by
// one test cannot run in the next.
class GameFlowTest : public PinPullWorld {
 protected:
  void SetUp() override {
    PinPullWorld::SetUp();
    Quorvale::PinPull::RegisterPinPull();
    Quorvale::GM_Controller::action = nullptr;
  }
  void TearDown() override {
    // The home test's callback captures a local by reference, so it must not outlive the test
    // body.
    Quorvale::GM_Controller::action = nullptr;
    PinPullWorld::TearDown();
  }
  // The keys are written before the root template is built, because the game takes its level from
  // them on entry. "PIN Player1" at 1 marks a player who has already started; without it LoadData
  // would treat this as a first run and store level 1.
  engine::SceneObject* Enter(int storedLevel) {
    engine::Store::SetInt("PIN Player1", 1);
    engine::Store::SetInt("Pin/Level", storedLevel);
    engine::Store::SetInt("Pin/Name", storedLevel);
    engine::SceneObject* game = engine::Instantiate(engine::Resources::Load("Game/PINPULL"));
    Seconds(1.f);
    return game;
  }
  // A popup whose reference is empty counts as closed, the same as an inactive one.
  static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
};

TEST_F(GameFlowTest, EnteringLoadsTheStoredLevelUnderTheManagerWithItsTitle) {
  ASSERT_NE(Enter(7), nullptr);
  auto* level = PB_LevelManager::Instance();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->object().name(), "Level 7");
  EXPECT_EQ(level->transform().parent(), &PB_GameManager::Instance()->transform());
  EXPECT_EQ(PB_UIController::Instance()->levelName->text, "LEVEL 7");
  EXPECT_FALSE(PB_UIController::Instance()->SplashScreen->object().activeSelf());
}

TEST_F(GameFlowTest, TutorialPopupsOpenAtLevelsTwoFourAndFifteenOnly) {
  struct Case {
    int level;
    const char* open;
  } cases[] = {{2, "Tutorial 2"}, {4, "Tutorial 4"}, {15, "Tutorial 15"}, {14, nullptr}, {5, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::SceneObject* game = Enter(c.level);
    auto* ui = PB_UIController::Instance();
    EXPECT_EQ(Shown(ui->lv2), c.open && std::string(c.open) == "Tutorial 2");
    // lv14 is the field expected to hold level 4's popup; level 14 itself is among the cases where
    // nothing opens.
    EXPECT_EQ(Shown(ui->lv14), c.open && std::string(c.open) == "Tutorial 4");
    EXPECT_EQ(Shown(ui->lv15), c.open && std::string(c.open) == "Tutorial 15");
    // Each pass needs its own game: the old one is removed at once and the statics reset, so that
    // Instance() finds the controller of the next one.
    engine::DestroyImmediate(*game);
    ResetGameStatics();
  }
}

TEST_F(GameFlowTest, LevelThreeOpensTheRatePopupOnlyWhileRatingIsNotAsked) {
  for (bool showRateMe : {false, true}) {
    SCOPED_TRACE(showRateMe);
    Quorvale::GM_Utils::SHOWRATEME = showRateMe;
    engine::SceneObject* game = Enter(3);
    auto* rate = PB_UIController::Instance()->rateUI.get();
    ASSERT_NE(rate, nullptr);
    // activeInHierarchy also requires the parents to be active, so a popup under a hidden parent
    // counts as closed.
    EXPECT_EQ(rate->object().activeInHierarchy(), !showRateMe);
    if (showRateMe) {
      EXPECT_TRUE(PB_UIController::isShowRate);
    }
    engine::DestroyImmediate(*game);
    ResetGameStatics();
  }
}

// Plays level 1 by its stored order: 50 coins become 70, so this win pays 20, and Next moves both
// stored numbers from 1 to 2.
TEST_F(GameFlowTest, WinningPaysAndNextLevelAdvancesTheStoredLevel) {
  Quorvale::GM_Utils::COIN(50);
  Enter(1);
  auto plan = StoredPlan(1);
  ASSERT_TRUE(plan.has_value());
  auto* level = PB_LevelManager::Instance();
  for (const auto& pin : plan->order) {
    RB_Touch::TapOn(level->transform().Find(pin)->object());
    Seconds(plan->gap);
  }
  // Leaves time for the last candies to fall and for the win screen, which opens about four
  // seconds after the count reads full.
  Seconds(8.f);
  auto* ui = PB_UIController::Instance();
  ASSERT_TRUE(ui->winUI->isShow);
  EXPECT_EQ(Quorvale::GM_Utils::coin, 70);
  ui->winUI->Next();
  Seconds(1.5f);
  EXPECT_EQ(engine::Store::GetInt("Pin/Level"), 2);
  EXPECT_EQ(engine::Store::GetInt("Pin/Name"), 2);
  // The manager is asked for again because the earlier level pointer belongs to the level that
  // Next replaced; the UI controller stays through the change.
  ASSERT_NE(PB_LevelManager::Instance(), nullptr);
  EXPECT_EQ(PB_LevelManager::Instance()->object().name(), "Level 2");
  EXPECT_FALSE(ui->winUI->isShow);
}

TEST_F(GameFlowTest, EveryFifthShownLevelOffersAPinSkinBeforeTheWinScreen) {
  Enter(5);
  auto* ui = PB_UIController::Instance();
  auto* gc = PB_GameController::Instance();
  ASSERT_NE(gc, nullptr);
  // Called directly, without playing the level: the skin offer comes first, and the win screen
  // opens only when the offer is closed.
  ui->OpenWinGame();
  ASSERT_TRUE(ui->rewarded->object().activeSelf());
  EXPECT_FALSE(ui->winUI->isShow);
  EXPECT_EQ(ui->rewarded->currentSpin, 1);  // skin 0 is owned from the first run
  ui->rewarded->CloseItBtnClicked();
  EXPECT_TRUE(ui->winUI->isShow);
}

TEST_F(GameFlowTest, HomeRemovesTheGameAndRunsTheHubsReturn) {
  engine::SceneObject* game = Enter(1);
  // The Ref turns empty when the object is destroyed, which the raw pointer could not show.
  engine::Ref<engine::SceneObject> ref(game);
  int returned = 0;
  Quorvale::GM_Controller::action = [&returned] { ++returned; };
  PB_UIController::Instance()->ClickHome();
  Seconds(0.5f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(returned, 1);
}

}  // namespace
}  // namespace pinpulltest
