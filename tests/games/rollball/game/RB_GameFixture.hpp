#pragma once
// The roll-ball game alone in a headless scene: the real store in a temporary folder, real frames and
// touches injected as a finger makes them. The resources are the shipped ones, seen through a folder
// of links so a test can put level files of its own beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "games/rollball/RB_Config.hpp"
#include "games/rollball/RB_GameManager.hpp"
#include "games/rollball/RB_Template.hpp"
#include "games/rollball/RB_Tile.hpp"
#include "games/rollball/RB_UIController.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "tests/support/FreshState.hpp"
#include "tests/support/HeadlessPlay.hpp"
#include "tests/support/TempDir.hpp"

namespace rbgame {

using namespace Quorvale::RollBall;
namespace fs = std::filesystem;

using hubtest::Frames;
using hubtest::kDt;
using hubtest::Seconds;

inline engine::Vec2 ToScreen(engine::Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }

inline engine::Vec2 Centre(const RB_Tile& t) {
  return RB_GameManager::Exists() ? RB_GameManager::Instance()->CellCentre(t.X(), t.Y()) : engine::Vec2{};
}

// A press at `from`, moves toward `to` over `steps` frames and a release there, in world units.
inline void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 3) {
  engine::Input::InjectPress(ToScreen(from));
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    engine::Input::InjectMove(ToScreen(engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps)));
    Frames(1);
  }
  engine::Input::InjectRelease(ToScreen(to));
  Frames(1);
}
inline void TapWorld(engine::Vec2 at) {
  engine::Input::InjectPress(ToScreen(at));
  Frames(1);
  engine::Input::InjectRelease(ToScreen(at));
  Frames(1);
}

class RollBallFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.emplace("rollball-data");
    resources_.emplace("rollball-res");
    LinkResources();
    engine::Paths::SetResourceDir(resources_->path());
    engine::Paths::SetDataDir(data_->path());
    engine::Store::Open(data_->path() / "store.db");
    hubtest::FreshEngineAndHub();
    RegisterRollBall();
    hubtest::LoadCameraScene("RollBallTest");
  }

  void TearDown() override {
    hubtest::StopHeadlessEngine();
    engine::Paths::Reset();
  }

  // Every shipped resource, linked, except the level files a test writes itself.
  void LinkResources() {
    const fs::path real = HUB_TEST_RESOURCES, mine = resources_->path();
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "rollball") fs::create_directory_symlink(e.path(), mine / e.path().filename());
    fs::create_directories(mine / "rollball");
    for (const auto& e : fs::directory_iterator(real / "rollball")) {
      const fs::path to = mine / "rollball" / e.path().filename();
      e.is_directory() ? fs::create_directory_symlink(e.path(), to) : fs::create_symlink(e.path(), to);
    }
  }

  fs::path LevelFile(int n) const { return resources_->path() / (RB_LevelFile::ResourcePath(n) + ".json"); }
  void WriteLevelText(int n, const std::string& text) {
    fs::remove(LevelFile(n));
    std::ofstream(LevelFile(n)) << text;
  }
  void WriteLevel(int n, const Level& level) { WriteLevelText(n, RB_LevelFile::Write(level, {})); }

  // Enters the game at a stored level and waits for the doors and the opening.
  RB_GameManager& StartAt(int level) {
    engine::Store::SetInt(RB_GameManager::kFirstRunKey, 1);
    engine::Store::SetInt(RB_GameManager::kLevelKey, level);
    return Enter();
  }
  RB_GameManager& Enter() {
    root_ = engine::Instantiate(engine::Resources::Load(kTemplatePath));
    Frames(2);
    Seconds(2.f);
    RB_GameManager* gm = RB_GameManager::Instance();
    EXPECT_NE(gm, nullptr);
    return *gm;
  }
  // Sets a level up as the flow does and waits for its board.
  void SetUpLevel(RB_GameManager& gm, int level) {
    RB_GameManager::pLevel(level);
    gm.Setup(false);
    Seconds(2.f);
  }
  // The tile on a file cell (y counted from the top row).
  static RB_Tile* AtFile(const RB_GameManager& gm, int x, int y) {
    return gm.GetTile(x, RB_GameManager::HEIGHT - 1 - y);
  }

  std::optional<hubtest::TempDir> data_, resources_;
  engine::SceneObject* root_ = nullptr;
};

}  // namespace rbgame
