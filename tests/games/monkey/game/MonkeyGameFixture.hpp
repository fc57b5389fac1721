#pragma once
// The whole hub, headless, entered into the monkey game through its tile; levels played by injected
// pointer events from a plan.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/input/Input.hpp"
#include "games/monkey/GameController.hpp"
#include "games/monkey/GameManager.hpp"
#include "games/monkey/LevelPlayer.hpp"
#include "games/monkey/LevelTemplate.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace Quorvale::Monkey {

class MonkeyWholeApp : public hubtest::WholeAppFixture {
 protected:
  // Each case starts from a clean state, whatever an earlier case in this process left (the game's
  // class-level counters, the shown level's index, the analytics log, the shared random numbers that
  // draw each attempt's seed).
  void SetUp() override {
    engine::StaticResets::RunAll();
    AnalyticsSink::Reset();
    engine::Random::InitState(1);
    WholeAppFixture::SetUp();
  }
  void TearDown() override {
    WholeAppFixture::TearDown();
    engine::StaticResets::RunAll();
    AnalyticsSink::Reset();
  }
  GameManager& Manager() {
    EXPECT_TRUE(GameManager::Exists());
    return *GameManager::Instance();
  }
  // A fixture template under tests/games/monkey/fixtures built detached, and the layout it holds.
  std::unique_ptr<engine::SceneObject> BuildFixture(const std::string& name, Layout& layout) {
    std::ifstream in(std::string(HUB_TEST_FIXTURES) + "/" + name + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    auto root = std::make_unique<engine::SceneObject>("Level 1");
    std::vector<std::string> errors;
    EXPECT_TRUE(engine::TemplateLoader::BuildFromText(ss.str(), *root, name + ".json", &errors)) << name;
    EXPECT_TRUE(errors.empty()) << name << ": " << (errors.empty() ? "" : errors.front());
    const auto read = ReadLevelObjects(*root);
    EXPECT_TRUE(read.value) << name << ": " << read.error;
    if (!read.value || !errors.empty()) return nullptr;
    layout = read.value->layout;
    return root;
  }
  // Loads a shipped level by its 0-based index as the game's own flow does; none for a negative index.
  GameController* LoadShipped(int index) {
    if (index < 0) return nullptr;
    Utils::SetLevelIndexCurrent(index);
    Manager().LoadLevel();
    Frames(2);
    return Manager().level();
  }
  // Shows a built fixture as level 1 with the record given.
  GameController* ShowBuilt(std::unique_ptr<engine::SceneObject> built, const Level& level) {
    if (!built) return nullptr;
    EXPECT_EQ(Manager().ShowLevel(level, std::move(built), 1), "");
    Frames(2);
    return Manager().level();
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
