#pragma once
// A headless hub in this process: real store in a temporary folder, real frames, injected touches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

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
#include "hub/menu/BuiltGames.hpp"
#include "hub/menu/GM_Controller.hpp"
#include "hub/menu/HubMenu.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/GameTable.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/HubSounds.hpp"
#include "tests/support/FreshState.hpp"
#include "tests/support/HeadlessPlay.hpp"
#include "tests/support/TempDir.hpp"

namespace hubtest {

class HubFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = hubtest::kDt;

  void SetUp() override {
    temp_.emplace("hub-test");
    dir_ = temp_->path();
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
    engine::Paths::SetDataDir(dir_);
    engine::Store::Open(dir_ / "store.db");
    hubtest::FreshEngineAndHub();
    Quorvale::GM_Utils::ClearSkinOwners();
    // The built games' rows and tiles, without their registration (a test registers what it plays).
    Quorvale::GameTable::Reset();
    Quorvale::GameTable::Declare(Quorvale::BuiltGames());
    Quorvale::HubSounds::Reset();
    Quorvale::GM_Controller::action = nullptr;
    Quorvale::GM_Controller::gameCurrent = {};
    Quorvale::GM_Controller::gameCurrentId.clear();
    engine::Templates::Reset();
    Quorvale::HubMenu::RegisterAll();
  }

  void TearDown() override {
    hubtest::StopHeadlessEngine();
    temp_.reset();
  }

  void Frames(int n) { hubtest::Frames(n); }
  void Seconds(float s) { hubtest::Seconds(s); }

  engine::SceneObject* Find(const std::string& name) { return engine::ScriptRunner::FindActive(name); }

  // Presses and releases at the object's centre over two frames, as a finger does.
  void Tap(const std::string& name) { hubtest::Tap(name); }

  // From the splash to the hub menu.
  void BootToMenu() {
    engine::SceneManager::LoadSceneNow("Splash");
    Seconds(5.f);
  }

  std::optional<TempDir> temp_;
  std::filesystem::path dir_;
};

}  // namespace hubtest
