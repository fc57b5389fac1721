#pragma once
// The headless hub with the ball-sort game registered, entered through the hub's own button, and
// helpers that play it as a finger does: presses at the tubes' places on the screen.
#include <string>
#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/ballsort/SortBallTemplate.hpp"
#include "games/ballsort/SortBall_GameManager.hpp"
#include "games/ballsort/SortBall_TubeAgent.hpp"
#include "games/ballsort/SortBall_TutorialManager.hpp"
#include "games/ballsort/rules/SortBallSolver.hpp"
#include "tests/hub/services/ServicesFixture.hpp"

namespace ballsorttest {

using Quorvale::SortBall::SortBall_GameManager;
using Quorvale::SortBall::SortBall_TubeAgent;
using Quorvale::SortBall::SortBallBoard;

class BallSortFixture : public hubtest::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    SortBall_GameManager::levelUnlocked = 1;
    SortBall_GameManager::pLevel = 1;
    SortBall_GameManager::previousChoose = {};
    SortBall_GameManager::BallChangeSkin.RemoveAllListeners();
    Quorvale::SortBall::SortBall_TutorialManager::EventTapTube.RemoveAllListeners();
    Quorvale::SortBall::RegisterBallSort();
  }

  SortBall_GameManager& Game() {
    EXPECT_TRUE(SortBall_GameManager::Instance());
    return *SortBall_GameManager::Instance();
  }

  // From the splash through the hub's "Sortball" button into the game.
  void EnterGame() {
    BootToMenu();
    Tap("Sortball");
    Seconds(3.f);  // the hub's loading bar runs first
    ASSERT_TRUE(SortBall_GameManager::Instance());
  }

  void ClosePopupIfShown() {
    if (Find("SortBall_Popup/Panel/OK")) {
      Tap("SortBall_Popup/Panel/OK");
      Seconds(0.4f);
    }
  }

  // A press and release at the middle of tube i, as drawn on the screen.
  void TapTube(int i) {
    SortBall_TubeAgent& t = *Game().listTubes.at(static_cast<std::size_t>(i));
    engine::Vec2 world{t.pivotPos.x, t.pivotPos.y + t.GetHeight() / 2 - 0.9f};
    engine::Vec2 screen = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Input::InjectPress(screen);
    Frames(1);
    engine::Input::InjectRelease(screen);
    Frames(1);
  }

  // Plays the solver's moves through taps on the tubes, with time for each flight to land.
  void PlayToWin() {
    auto solution = Quorvale::SortBall::SortBallSolver::Solve(Game().board());
    ASSERT_TRUE(solution.solved);
    for (const auto& m : solution.moves) {
      TapTube(m.from);
      TapTube(m.to);
      Seconds(0.3f);
    }
    ASSERT_TRUE(Game().board().IsWon());
  }

  static std::vector<std::vector<int>> ShownStacks(const SortBall_GameManager& g) {
    std::vector<std::vector<int>> out;
    for (const SortBall_TubeAgent* t : g.listTubes) {
      out.emplace_back();
      for (const auto* b : t->ballsInTube) out.back().push_back(b->ID);
    }
    return out;
  }
};

}  // namespace ballsorttest
