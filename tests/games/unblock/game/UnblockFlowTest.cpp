// The level flow around the board: skip and the doubled reward through the advertising manager,
// the guided steps of level 1, and the hub's sound switches.
#include "engine/audio/Audio.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "games/unblock/UB_PopupTutorial.hpp"
#include "games/unblock/Unblock_WinPopup.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/AdService.hpp"
#include "hub/services/Toast.hpp"
#include "hub/services/UiKit.hpp"
#include "tests/games/unblock/game/UnblockGameFixture.hpp"

namespace unblocktest {
namespace {

using Quorvale::Unblock::CONFIG;

class FlowTest : public UnblockGameFixture {
 protected:
  void SetUp() override {
    UnblockGameFixture::SetUp();
    Quorvale::AdService::Reset();
    Quorvale::ADSManager::ResetInstance();
    Quorvale::Toast::ResetInstance();
    Quorvale::Toast::Build(Quorvale::UiKit::Canvas("ToastCanvas", 100));
  }
  void TearDown() override {
    UnblockGameFixture::TearDown();
    Quorvale::ADSManager::ResetInstance();
    Quorvale::Toast::ResetInstance();
    Quorvale::AdService::Reset();
  }
  // A manager whose rewarded requests pay at once, as its test switch makes them.
  void RewardsAlwaysPay() {
    Quorvale::ADSManager& ads = Quorvale::ADSManager::Create();
    ads.canPassReward = true;
    Frames(1);
  }
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const auto& p : engine::Audio::Plays()) n += p.clip == clip;
    return n;
  }
  size_t Ghosts() const {
    size_t n = 0;
    for (const auto& child : Unblock_GameManager::Instance()->object().children()) n += child->name() == "Ghost";
    return n;
  }
};

TEST_F(FlowTest, SkipWithoutARewardedAdvertisementKeepsTheLevelAndSaysSo) {
  Unblock_GameManager& gm = StartAt(7);
  gm.ui->OnSkipClicked();
  Frames(2);
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), 7);
  ASSERT_TRUE(Quorvale::Toast::Instance());
  EXPECT_EQ(Quorvale::Toast::Instance()->text(), "ADS is not available");
}

TEST_F(FlowTest, SkipForARewardLeavesTheGuidedLevelAndItsGhostsBehind) {
  RewardsAlwaysPay();
  Unblock_GameManager& gm = StartAt(1);
  ASSERT_TRUE(CONFIG::isInTutorial);
  ASSERT_EQ(gm.movementsTutorial.size(), 5u);
  gm.ui->OnSkipClicked();
  Frames(2);
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), 2);
  // Level 2 has its own sixteen steps, built from the first; nothing is left of level 1's five.
  EXPECT_EQ(gm.movementsTutorial.size(), 16u);
  EXPECT_EQ(Ghosts(), 16u);
  EXPECT_EQ(gm.listCars.size(), 9u);

  gm.ui->OnSkipClicked();
  Frames(2);
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), 3);
  EXPECT_FALSE(CONFIG::isInTutorial);
  EXPECT_EQ(Ghosts(), 0u);
  EXPECT_FALSE(gm.handTutorial->activeSelf());
}

TEST_F(FlowTest, TheVideoDoublesTheWinOnce) {
  RewardsAlwaysPay();
  Quorvale::GM_Utils::COIN(10);
  Unblock_GameManager& gm = StartAt(9);
  gm.ui->OpenWinUI();
  Seconds(1.5f);
  EXPECT_EQ(Quorvale::GM_Utils::coin, 45);  // paid on opening, before any button
  auto* popup =
      engine::SceneManager::Find("UNBLOCK/UnblockUI/WinPopup")->GetComponent<Quorvale::Unblock::Unblock_WinPopup>();
  popup->OnVideoClicked();
  EXPECT_EQ(Quorvale::GM_Utils::coin, 80);
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), 80);
  EXPECT_EQ(popup->coinGameState->text, "+70");
  EXPECT_EQ(popup->coinUser->text, "80");
  EXPECT_FALSE(popup->videoButton->interactable);
  EXPECT_TRUE(popup->object().activeSelf());  // the popup stays open
}

TEST_F(FlowTest, OnlyTheStepsCarMovesAndAShortSlideKeepsTheStep) {
  Unblock_GameManager& gm = StartAt(1);
  gm.ui->tutorialPopup->OnClose();
  Seconds(0.5f);
  // Pressing the main car does nothing while the truck's step is open.
  DragCells(*gm.listCars[0], 1);
  Seconds(0.3f);
  EXPECT_EQ(gm.listCars[0]->position.x, 0);

  Unblock_GameManager::Movement* step = gm.GetNowMovement();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->car, gm.listCars[7]);
  EXPECT_TRUE(gm.handTutorial->activeSelf());
  // One cell short of the target: the step, its ghost and the hand stay.
  DragCells(*gm.listCars[7], -2);
  Seconds(0.4f);
  EXPECT_EQ(gm.listCars[7]->position.x, 1);
  EXPECT_EQ(gm.GetNowMovement(), step);
  EXPECT_EQ(gm.movementsTutorial.size(), 5u);
  EXPECT_TRUE(step->hintTarget);
  EXPECT_TRUE(gm.handTutorial->activeSelf());
  // The hand runs from the car towards the ghost.
  engine::Vec3 h0 = gm.handTutorial->transform().position();
  Frames(10);
  engine::Vec3 h1 = gm.handTutorial->transform().position();
  EXPECT_LT(engine::Vec2::Distance({h1.x, h1.y}, step->GetTarget()),
            engine::Vec2::Distance({h0.x, h0.y}, step->GetTarget()));

  DragCells(*gm.listCars[7], -1);
  Frames(2);
  EXPECT_EQ(gm.movementsTutorial.size(), 4u);
  EXPECT_FALSE(gm.handTutorial->activeSelf());
  Seconds(0.4f);
  EXPECT_EQ(gm.GetNowMovement()->car, gm.listCars[4]);
  EXPECT_TRUE(gm.handTutorial->activeSelf());

  // Restart rebuilds every step from the first.
  gm.ui->OnRestartClicked();
  Frames(2);
  EXPECT_EQ(gm.movementsTutorial.size(), 5u);
  EXPECT_EQ(Ghosts(), 5u);
  EXPECT_EQ(gm.GetNowMovement()->car, gm.listCars[7]);
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), 1);
}

TEST_F(FlowTest, TheHubsSwitchesSilenceTheGame) {
  struct Case {
    bool sfx, music;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.sfx);
    engine::SceneManager::LoadSceneNow("UnblockTest");
    ResetGameStatics();
    engine::Audio::ClearPlays();
    Quorvale::GM_Utils::sfx = c.sfx;
    Quorvale::GM_Utils::music = c.music;
    Unblock_GameManager& gm = StartAt(2001);
    DragCells(*gm.listCars[7], -1);
    engine::Button* restart =
        engine::SceneManager::Find("UNBLOCK/UnblockUI/InGame/Restart")->GetComponent<engine::Button>();
    ASSERT_NE(restart, nullptr);
    engine::Vec2 at = restart->object().GetComponent<engine::RectTransform>()->ScreenRect().center();
    engine::Input::InjectPress(at);
    Frames(1);
    engine::Input::InjectRelease(at);
    Frames(2);
    EXPECT_EQ(Plays("sounds/unblock/slide"), c.sfx ? 1 : 0);
    EXPECT_EQ(Plays("sounds/unblock/button"), c.sfx ? 1 : 0);
    EXPECT_EQ(Plays("sounds/unblock/background"), c.music ? 1 : 0);
  }
}

}  // namespace
}  // namespace unblocktest
