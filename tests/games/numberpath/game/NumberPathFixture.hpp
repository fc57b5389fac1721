#pragma once
// Helpers for driving the number-path game with real touches: the cells' screen points through the
// main camera, drags through a list of cells with a frame at each, and the running manager.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "games/numberpath/CN_GameManager.hpp"
#include "games/numberpath/CN_HandTutorial.hpp"
#include "games/numberpath/CN_Point.hpp"
#include "tests/support/HeadlessPlay.hpp"

namespace numberpathtest {

using Quorvale::ChainsNumber::CN_GameManager;
using Quorvale::ChainsNumber::CN_Point;

using hubtest::Frames;
using hubtest::Seconds;

inline CN_GameManager& Game() {
  CN_GameManager* gm = CN_GameManager::Exists() ? CN_GameManager::Instance() : nullptr;
  EXPECT_NE(gm, nullptr);
  return *gm;
}

inline engine::Vec2 ScreenOf(engine::Vec3 world) {
  engine::Camera* cam = engine::Camera::main();
  EXPECT_NE(cam, nullptr);
  return cam ? cam->WorldToScreenPoint({world.x, world.y}) : engine::Vec2{};
}

inline engine::Vec2 ScreenOfCell(int cell) { return ScreenOf(Game().CellPosition(cell)); }

// The cells of numbers 2..N of the level's file, in number order: its solution.
inline std::vector<int> SolutionCells() {
  const auto& rules = Game().rules;
  return {rules.listTutorial.begin(), rules.listTutorial.end()};
}

// One finger: down on `from`, through every cell of `cells` with two frames at each, and up.
inline void DragThrough(int from, const std::vector<int>& cells) {
  engine::Input::InjectPress(ScreenOfCell(from));
  Frames(2);
  for (int c : cells) {
    engine::Input::InjectMove(ScreenOfCell(c));
    Frames(2);
  }
  engine::Input::InjectRelease(ScreenOfCell(cells.empty() ? from : cells.back()));
  Frames(1);
}

// The path's end, as the rules keep it.
inline int End() { return Game().rules.End(); }

}  // namespace numberpathtest
