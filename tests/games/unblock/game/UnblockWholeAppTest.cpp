// The whole hub, headless, in this process: from the hub's tile into the game, the guided levels 1
// and 2 played through their steps, level 3 won with the solver's moves, all through real drags and
// taps, and back to the hub with the level and the coins stored.
#include "engine/core/Scene.hpp"
#include "games/unblock/UnBlock_UIController.hpp"
#include "games/unblock/Unblock_Car.hpp"
#include "games/unblock/Unblock_GameManager.hpp"
#include "games/unblock/Unblock_Template.hpp"
#include "games/unblock/rules/UnblockSolver.hpp"
#include "games/unblock/rules/Unblock_Map.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "tests/games/unblock/game/UnblockGameFixture.hpp"
#include "tests/hub/HubFixture.hpp"

namespace unblocktest {
namespace {

using Quorvale::Unblock::CONFIG;

class UnblockWholeApp : public hubtest::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    ResetGameStatics();
    Quorvale::RegisterUnblock();
  }
  void TearDown() override {
    HubFixture::TearDown();
    ResetGameStatics();
    // The hub's analytics check runs on a thread of its own: joined here, before the process ends.
    Quorvale::AnalyticsSink::Reset();
  }

  Unblock_GameManager& Manager() {
    Unblock_GameManager* gm = Unblock_GameManager::Instance();
    EXPECT_NE(gm, nullptr);
    return *gm;
  }

  // Plays every guided step of the level: the hand's car is dragged onto its ghost.
  void PlayTutorial(size_t steps) {
    Unblock_GameManager& gm = Manager();
    ASSERT_TRUE(CONFIG::isInTutorial);
    ASSERT_EQ(gm.movementsTutorial.size(), steps);
    for (size_t i = 0; i < steps; ++i) {
      SCOPED_TRACE(i);
      Seconds(0.4f);  // the next step shows after 0.3 s
      Unblock_GameManager::Movement* m = gm.GetNowMovement();
      ASSERT_NE(m, nullptr);
      ASSERT_TRUE(gm.handTutorial->activeSelf());
      const size_t left = gm.movementsTutorial.size();
      DragTo(*m->car, m->tarX, m->tarY);
      Seconds(0.25f);
      EXPECT_EQ(gm.movementsTutorial.size(), left - 1);
    }
  }

  void WaitForWinPopup() {
    Seconds(1.6f);  // the last slide, the fly-out and the popup's slide
    ASSERT_NE(Find("WinPopup"), nullptr);
    Seconds(1.2f);  // the stars
  }
};

TEST_F(UnblockWholeApp, FromTheHubThroughTheGuidedLevelsAndASolvedLevelAndBack) {
  BootToMenu();
  ASSERT_NE(Find("HubMenu"), nullptr);
  const int coins = Quorvale::GM_Utils::coin;
  Tap("Unblock");
  Seconds(3.f);
  ASSERT_NE(Find("UNBLOCK"), nullptr);
  EXPECT_EQ(Find("HubMenu"), nullptr);
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), 1);

  // Level 1: the explanation first; until it is closed the board takes no press.
  ASSERT_NE(Find("TutorialPopup"), nullptr);
  Unblock_GameManager& gm = Manager();
  const engine::Vec3 truckAt = gm.listCars[7]->transform().position();
  DragTo(*gm.listCars[7], 0, 3);
  Seconds(0.3f);
  EXPECT_EQ(gm.listCars[7]->transform().position().x, truckAt.x);
  Tap("Close");
  Seconds(0.4f);
  EXPECT_EQ(Find("TutorialPopup"), nullptr);
  // Only the step's car can be picked: the main car stays.
  DragCells(*gm.listCars[0], 2);
  Seconds(0.3f);
  EXPECT_EQ(gm.listCars[0]->position.x, 0);
  PlayTutorial(5);
  WaitForWinPopup();
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 35);

  // Level 2, guided through sixteen steps.
  Tap("Next");
  Seconds(1.f);
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), 2);
  PlayTutorial(16);
  WaitForWinPopup();
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 70);

  // Level 3 has no guide: the solver's shortest path, one drag per move.
  Tap("Next");
  Seconds(1.f);
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), 3);
  EXPECT_FALSE(CONFIG::isInTutorial);
  Quorvale::Unblock::UnblockSolver solver;
  auto path = solver.SolvePath(Quorvale::Unblock::Unblock_Map().getLevel(3));
  ASSERT_TRUE(path.has_value());
  ASSERT_FALSE(path->empty());
  for (const auto& move : *path) {
    Unblock_Car& car = *gm.listCars.at(static_cast<size_t>(move.car));
    DragTo(car, move.x, move.y);
    Seconds(0.25f);
    ASSERT_EQ(car.position.x, move.x);
    ASSERT_EQ(car.position.y, move.y);
  }
  // The path ends with the main car at the exit, or one free slide from it.
  Unblock_Car* main = nullptr;
  for (Unblock_Car* c : gm.listCars)
    if (c->position.pType == 1) main = c;
  ASSERT_NE(main, nullptr);
  if (main->position.x != 4) DragTo(*main, 4, 2);
  WaitForWinPopup();
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 105);
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), coins + 105);
  // The level moves on only with Next: the win of level 3 keeps it stored at 3.
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), 3);

  Tap("HomeWin");
  Seconds(1.f);
  EXPECT_EQ(Find("UNBLOCK"), nullptr);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Unblock_GameManager::Instance(), nullptr);
}

}  // namespace
}  // namespace unblocktest
