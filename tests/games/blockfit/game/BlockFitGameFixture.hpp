#pragma once
// The block-fit game alone in a headless scene: its template created as the hub does, the real store
// in a temporary folder, real frames and drags made with pointer events.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/app/Systems.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/device/Device.hpp"
#include "games/blockfit/BlockFitTemplate.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "tests/games/blockfit/game/BlockFitDriver.hpp"
#include "tests/support/HeadlessPlay.hpp"
#include "tests/support/TempDir.hpp"

namespace blockfittest {

class BlockFitGameFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = hubtest::kDt;

  void SetUp() override {
    temp_.emplace("blockfit-test");
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
    engine::Paths::SetDataDir(temp_->path());
    engine::Store::Open(temp_->path() / "store.db");
    engine::Screen::SetSize(540, 960);
    engine::ResetEngineState();
    engine::StaticResets::RunAll();
    engine::Templates::Reset();
    engine::InstallDefaultSystems(false);
    engine::Random::InitState(2024);
    Quorvale::GM_Utils::ResetStatics();
    Quorvale::HubServices::Reset();
    engine::Url::SetHeadless(true);
    Quorvale::BlockFit::RegisterBlockFit();
    engine::SceneManager::Register("BlockFitTest", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("BlockFitTest");
    engine::Audio::ClearPlays();
  }
  void TearDown() override {
    hubtest::StopHeadlessEngine();
    engine::Log::StopCapture();
    temp_.reset();
  }

  void Frames(int n) { hubtest::Frames(n); }
  void Seconds(float s) { hubtest::Seconds(s); }

  // Creates the game's template as the hub's launcher does; `returning` stores a best first.
  engine::SceneObject* Start(std::optional<int> storedBest = 0) {
    if (storedBest) engine::Store::SetInt("Block Puz", *storedBest);
    root_ = engine::Instantiate(engine::Resources::Load(Quorvale::BlockFit::kTemplatePath));
    Frames(2);
    return root_;
  }
  engine::SceneObject* Find(const std::string& name) { return engine::ScriptRunner::FindActive(name); }
  void Tap(const std::string& name) { hubtest::Tap(name); }
  // A shape of the deal laid out again as the given one, as a pooled shape is.
  static void Redeal(Shape& s, const std::vector<std::string>& rows) {
    s.object().SetActive(false);
    s.object().SetActive(true);
    s.CreateShape(*s.parent, s.slot, Quorvale::BlockFit::ShapeFromRows(rows), true);
  }
  static int Plays(const std::string& clipName) {
    int n = 0;
    for (const auto& p : engine::Audio::Plays()) n += p.clip.find(clipName) != std::string::npos ? 1 : 0;
    return n;
  }

  std::optional<hubtest::TempDir> temp_;
  engine::SceneObject* root_ = nullptr;
  BlockFitDriver driver{[this](int n) { Frames(n); }};
};

}  // namespace blockfittest
