#pragma once
// The dot-path game alone in a headless scene: the real store in a temporary folder, real frames and
// a finger's presses and moves injected over the dots. Levels are the shipped ones, or files a test
// writes into a resource folder of its own that links the real art and sounds.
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
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Transform.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/dotpath/BGScaler.hpp"
#include "games/dotpath/Board.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/Line.hpp"
#include "games/dotpath/LoadScene.hpp"
#include "games/dotpath/Point.hpp"
#include "games/dotpath/TrazelTemplate.hpp"
#include "games/dotpath/UIController.hpp"
#include "games/dotpath/rules/LevelFlow.hpp"
#include "games/dotpath/rules/StartSolver.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "tests/support/HeadlessPlay.hpp"
#include "tests/support/TempDir.hpp"

namespace trazeltest {

using Trazel::Board;
using Trazel::Cell;
using Trazel::GameManager;
using Trazel::Line;
using Trazel::UIController;

using hubtest::Frames;
using hubtest::kDt;
using hubtest::Seconds;

inline Board& TheBoard() {
  Board* b = Board::Instance();
  EXPECT_NE(b, nullptr);
  return *b;
}
inline GameManager& TheGame() {
  GameManager* g = GameManager::Instance();
  EXPECT_NE(g, nullptr);
  return *g;
}
inline UIController& TheUI() {
  UIController* u = UIController::Instance();
  EXPECT_NE(u, nullptr);
  return *u;
}

// The object on a cell, its Point, and its screen point.
inline engine::SceneObject* CellObject(Cell c) { return TheBoard().board.at(c.x).at(c.y); }
inline Trazel::Point& PointAt(Cell c) { return *CellObject(c)->GetComponent<Trazel::Point>(); }
inline engine::Vec2 ScreenOf(Cell c) {
  const engine::Vec3 p = CellObject(c)->transform().position();
  return engine::Camera::main()->WorldToScreenPoint({p.x, p.y});
}
inline bool ShowsVisited(Cell c) { return PointAt(c).sr->sprite == TheBoard().data.visitedSprite; }

// A finger: down on the first cell, one move a frame over each next cell, and up unless told not.
inline void Stroke(const std::vector<Cell>& cells, bool release = true) {
  ASSERT_FALSE(cells.empty());
  engine::Input::InjectPress(ScreenOf(cells[0]));
  Frames(1);
  for (size_t i = 1; i < cells.size(); ++i) {
    engine::Input::InjectMove(ScreenOf(cells[i]));
    Frames(1);
  }
  if (release) {
    engine::Input::InjectRelease(ScreenOf(cells.back()));
    Frames(1);
  }
}
inline void Release(Cell c) {
  engine::Input::InjectRelease(ScreenOf(c));
  Frames(1);
}
// A press and release on one cell (the cut back).
inline void PressOn(Cell c) {
  engine::Input::InjectPress(ScreenOf(c));
  Frames(1);
  engine::Input::InjectRelease(ScreenOf(c));
  Frames(1);
}

using hubtest::Tap;
inline bool Active(const std::string& name) { return engine::ScriptRunner::FindActive(name) != nullptr; }

// The stroke of the loaded level that the start-fixed solver finds.
inline std::vector<Cell> Solution() {
  Trazel::SolveResult r = Trazel::StartSolver::Solve(TheBoard().current);
  EXPECT_TRUE(r.found);
  return r.stroke;
}

inline void ResetAll() {
  Trazel::ResetStatics();
  Quorvale::GM_Utils::ResetStatics();
  Quorvale::HubServices::Reset();
  engine::AppInfo::SetSystemLanguage("en");
}

class TrazelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    hubtest::StartHeadlessEngine(HUB_TEST_RESOURCES, data_.path());
    ResetAll();
    Trazel::RegisterTrazel();
    hubtest::LoadCameraScene("TrazelTest");
  }

  void TearDown() override {
    engine::ResetEngineState();
    engine::Templates::Reset();
    ResetAll();
    engine::Store::Close();
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
  }

  static void UseResources(const std::filesystem::path& dir) { engine::Paths::SetResourceDir(dir); }

  // A resource folder of the test's own: the real art, sounds and fonts, and the level files given.
  void UseLevels(const std::map<int, std::string>& files) {
    namespace fs = std::filesystem;
    const fs::path real = HUB_TEST_RESOURCES;
    const fs::path mine = res_.path();
    fs::create_directories(mine / "Trazel");
    for (const char* sub : {"sounds", "fonts", "hub"})
      if (!fs::exists(mine / sub)) fs::create_directory_symlink(real / sub, mine / sub);
    if (!fs::exists(mine / "Trazel" / "art"))
      fs::create_directory_symlink(real / "Trazel" / "art", mine / "Trazel" / "art");
    for (const auto& [level, text] : files) {
      std::ofstream f(mine / "Trazel" / ("lvl" + std::to_string(level) + ".json"), std::ios::binary);
      f << text;
    }
    UseResources(mine);
  }

  // Enters the game as the hub does; `c` and `coin` are stored first when given (a later run).
  void Enter(int c = 0, int coin = -1) {
    if (c > 0) {
      engine::Store::SetInt("Trazel", 0);
      engine::Store::SetInt("C", c);
      engine::Store::SetInt("COIN", coin < 0 ? 0 : coin);
    }
    root_ = engine::Instantiate(engine::Resources::Load(Trazel::kTemplatePath));
    ASSERT_NE(root_, nullptr);
    Seconds(Trazel::LoadScene::kSeconds + 0.2f);
  }

  // Wins the loaded level with its solution and waits for the win panel.
  void WinLevel() {
    Stroke(Solution());
    Seconds(0.5f);
    ASSERT_TRUE(Active("WinPanel"));
  }
  // The win panel's next button and the level it lays out.
  void Next() {
    Tap("WinPanel/Next");
    Seconds(0.8f);
  }

  hubtest::TempDir data_{"trazel-data"};
  hubtest::TempDir res_{"trazel-res"};
  engine::SceneObject* root_ = nullptr;
};

}  // namespace trazeltest
