/*
 * Gives each test a fresh engine, store and set of game statics, then lets it step time by hand.
 * SetUp makes the test's own folder, opens the store in it and registers the game's components;
 * TearDown undoes this and deletes the folder. In between, a test moves the game on through Frames
 * or Seconds and counts sounds with Plays.
 */
#pragma once
// A headless world for the pin-pull game: real store in a temporary folder, real frames and physics.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/ComponentRegistry.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/Physics2D.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_GameManager.hpp"
#include "games/pinpull/PB_Loading.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/PB_UIController.hpp"
#include "games/pinpull/PB_Utils.hpp"
#include "games/pinpull/PinPull.hpp"
#include "hub/services/GM_Utils.hpp"

namespace pinpulltest {

class PinPullWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("pinpull-test-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that broke off may have left a folder under the same name, and its store
    // would carry over.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
    engine::Paths::SetDataDir(dir_);
    engine::Store::Open(dir_ / "store.db");
    engine::ResetEngineState();
    engine::Templates::Reset();
    engine::TemplateLoader::Install();
    engine::TemplateLoader::ClearCache();
    engine::InstallDefaultSystems(false);
    engine::Physics2D::SetGravity({0, -9.81f});
    engine::Physics2D::SetVelocityThreshold(1.f);
    Quorvale::GM_Utils::ResetStatics();
    Quorvale::GM_Utils::ClearSkinOwners();
    ResetGameStatics();
    Quorvale::PinPull::RegisterPinPullComponents();
    engine::Audio::ClearPlays();
  }

  void TearDown() override {
    engine::ResetEngineState();
    engine::Templates::Reset();
    ResetGameStatics();
    // The store must be closed before the folder goes, since its database file lies there.
    engine::Store::Close();
    std::filesystem::remove_all(dir_);
  }

  // Statics outlive a test within one process. SetUp calls this as well as TearDown, so a test
  // does not rely on the one before it having tidied up.
  static void ResetGameStatics() {
    using namespace Quorvale::PinPull;
    PB_Utils::ResetStatics();
    PB_GameManager::Replay = false;
    PB_Loading::isShowAd = false;
    PB_UIController::isShowRate = false;
    PB_GameController::ResetInstance();
    PB_GameManager::ResetInstance();
    PB_LevelManager::ResetInstance();
    PB_Loading::ResetInstance();
    PB_SoundManager::ResetInstance();
    PB_UIController::ResetInstance();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Frame(kDt, false);
  }
  // Rounds to the nearest frame: 1.5 s gives 90 frames, and 0.005 s gives none.
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  // Plays of clips whose path ends with `name` since the last ClearPlays.
  static int Plays(const std::string& name) {
    int n = 0;
    // The size check comes first because the unsigned subtraction would wrap on a shorter clip and
    // make compare throw.
    for (const auto& p : engine::Audio::Plays())
      if (p.clip.size() >= name.size() && p.clip.compare(p.clip.size() - name.size(), name.size(), name) == 0) ++n;
    return n;
  }

  std::filesystem::path dir_;
};

}  // namespace pinpulltest
