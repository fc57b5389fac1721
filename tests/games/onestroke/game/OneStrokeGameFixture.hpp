#pragma once
// The one-stroke game alone in a headless scene: the real store in a temporary folder, real frames,
// touches injected as a finger makes them, and, where a case needs them, level files of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "games/onestroke/OneStroke_BallAgent.hpp"
#include "games/onestroke/OneStroke_GameManager.hpp"
#include "games/onestroke/OneStroke_Template.hpp"
#include "hub/menu/BuiltGames.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/GameTable.hpp"
#include "hub/services/HubServices.hpp"
#include "tests/support/HeadlessPlay.hpp"
#include "tests/support/TempDir.hpp"

namespace onestroketest {

using Quorvale::OneStroke::OneStroke_BallAgent;
using Quorvale::OneStroke::OneStroke_GameManager;

using hubtest::Frames;
using hubtest::kDt;
using hubtest::Seconds;

inline engine::Vec2 ScreenOf(engine::Vec2 world) {
  engine::Camera* cam = engine::Camera::main();
  EXPECT_NE(cam, nullptr);
  return cam ? cam->WorldToScreenPoint(world) : world;
}

inline engine::Vec2 BallWorld(const OneStroke_GameManager& gm, const std::string& id) {
  auto it = gm.listBalls.find(id);
  EXPECT_NE(it, gm.listBalls.end()) << id;
  return it == gm.listBalls.end() ? engine::Vec2{} : it->second->GetPosition();
}

// One drag through the balls in order: pressed on the first, moved in three steps to each next one,
// released on the last; one frame per event.
inline void Trace(const OneStroke_GameManager& gm, const std::vector<std::string>& balls) {
  ASSERT_FALSE(balls.empty());
  engine::Vec2 at = BallWorld(gm, balls.front());
  engine::Input::InjectPress(ScreenOf(at));
  Frames(1);
  for (size_t i = 1; i < balls.size(); ++i) {
    const engine::Vec2 to = BallWorld(gm, balls[i]);
    for (int k = 1; k <= 3; ++k) {
      engine::Input::InjectMove(ScreenOf(engine::Vec2::Lerp(at, to, static_cast<float>(k) / 3.f)));
      Frames(1);
    }
    at = to;
  }
  engine::Input::InjectRelease(ScreenOf(at));
  Frames(1);
}

// The balls the hint hand draws: the first edge's start, then every edge's end.
inline std::vector<std::string> EdgeListStroke(const OneStroke_GameManager& gm) {
  std::vector<std::string> balls;
  if (gm.edges.empty()) return balls;
  balls.push_back(gm.edges.front().start);
  for (const auto& e : gm.edges) balls.push_back(e.end);
  return balls;
}

class OneStrokeGameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    hubtest::StartHeadlessEngine(HUB_TEST_RESOURCES, data_.path());
    Quorvale::GM_Utils::ResetStatics();
    Quorvale::HubServices::action = nullptr;
    // The hub's rows, as the program declares them at start: the game pushes its recent index.
    Quorvale::GameTable::Reset();
    Quorvale::GameTable::Declare(Quorvale::BuiltGames());
    Quorvale::OneStroke::RegisterOneStroke();
    engine::StaticResets::RunAll();
    hubtest::LoadCameraScene("OneStrokeTest");
  }

  void TearDown() override {
    hubtest::StopHeadlessEngine();
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
  }

  // Enters the game with the unlocked level (and hints) stored, as after an earlier run.
  OneStroke_GameManager& StartAt(int unlocked, int hints = 1) {
    engine::Store::SetInt(OneStroke_GameManager::GameName, 1);
    engine::Store::SetInt(OneStroke_GameManager::LevelUnlock_KEY, unlocked);
    engine::Store::SetInt(OneStroke_GameManager::HintCount_KEY, hints);
    return Start();
  }
  OneStroke_GameManager& Start() {
    root_ = engine::Instantiate(engine::Resources::Load(Quorvale::OneStroke::kTemplatePath));
    Frames(3);
    OneStroke_GameManager* gm = OneStroke_GameManager::Instance();
    EXPECT_NE(gm, nullptr);
    return *gm;
  }
  void SetUpLevel(OneStroke_GameManager& gm, int level) {
    OneStroke_GameManager::LevelCurrent(level);
    gm.SetUp(false, false);
    Frames(2);
  }

  // Level files of the case's own, beside the real art, fonts and sounds.
  void UseLevels(const std::map<int, std::string>& files) {
    namespace fs = std::filesystem;
    const fs::path real = HUB_TEST_RESOURCES;
    const fs::path dir = resources_.path();
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "onestroke")
        fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    fs::create_directories(dir / "onestroke");
    fs::create_directory_symlink(real / "onestroke" / "art", dir / "onestroke" / "art");
    for (const auto& [n, text] : files)
      std::ofstream(dir / "onestroke" / ("lvl" + std::to_string(n) + ".json")) << text;
    engine::Paths::SetResourceDir(dir);
  }

  static engine::SceneObject* FindActive(const std::string& name) { return engine::ScriptRunner::FindActive(name); }
  static bool Active(const std::string& name) { return FindActive(name) != nullptr; }
  static void Tap(const std::string& name) { hubtest::Tap(name); }

  hubtest::TempDir data_{"onestroke-data"};
  hubtest::TempDir resources_{"onestroke-res"};
  engine::SceneObject* root_ = nullptr;
};

}  // namespace onestroketest
