#pragma once
// The whole hub, headless, entered into the monkey game through its tile; levels played by injected
// pointer events from a plan.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/input/Input.hpp"
#include "games/monkey/GameController.hpp"
#include "games/monkey/GameManager.hpp"
#include "games/monkey/LevelPlayer.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace Quorvale::Monkey {

class MonkeyWholeApp : public hubtest::WholeAppFixture {
 protected:
  void TearDown() override {
    WholeAppFixture::TearDown();
    engine::StaticResets::RunAll();
    AnalyticsSink::Reset();
  }
  GameManager& Manager() {
    EXPECT_TRUE(GameManager::Exists());
    return *GameManager::Instance();
  }
  // Plays the shown level with a plan by injected pointer events until a popup opens.
  void Play(const Plan* plan = nullptr) {
    auto& player = engine::SceneObject::Create("Player").AddComponent<LevelPlayer>();
    if (plan)
      player.SetPlan(*plan);
    else
      EXPECT_TRUE(player.LoadPlan(Utils::LEVEL_INDEX + 1));
    for (int i = 0; i < 60 * 60; ++i) {
      Frames(1);
      if (Find("WinPopUp") || Find("RevivePopup") || Find("PopUpLoseGame")) break;
    }
    // The finger lifts and goes.
    engine::Input::InjectRelease({0, 0});
    engine::Destroy(player.object());
    Frames(1);
  }
  void EnterGame() {
    Tap("Monkey");
    Seconds(4.f);
    ASSERT_NE(Find("InGameCanvas"), nullptr);
    ASSERT_EQ(Find("HubMenu"), nullptr);
  }
};

}  // namespace Quorvale::Monkey
