#pragma once
// The sliding-car game alone in a headless scene: real store in a temporary folder, real frames and
// drags injected as a finger makes them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/unblock/UnBlock_UIController.hpp"
#include "games/unblock/Unblock_Car.hpp"
#include "games/unblock/Unblock_GameManager.hpp"
#include "games/unblock/Unblock_Pooling.hpp"
#include "games/unblock/Unblock_SoundManager.hpp"
#include "games/unblock/Unblock_Template.hpp"
#include "hub/menu/GM_Controller.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/support/HeadlessPlay.hpp"
#include "tests/support/TempDir.hpp"

namespace unblocktest {

using Quorvale::Unblock::Unblock_Car;
using Quorvale::Unblock::Unblock_GameManager;

using hubtest::Frames;
using hubtest::kDt;
using hubtest::Seconds;

// Resets every static the game and the engine keep between cases.
inline void ResetGameStatics() {
  Unblock_GameManager::ResetStatics();
  Quorvale::Unblock::Unblock_Pooling::ResetStatics();
  Quorvale::Unblock::UnBlock_UIController::ResetStatics();
  Quorvale::Unblock::Unblock_SoundManager::ResetStatics();
}

inline engine::Vec2 CarCentre(const Unblock_Car& car) {
  engine::Rect b = car.sr->bounds();
  return {b.x + b.width / 2, b.y + b.height / 2};
}

// A press on the car's centre, a move and a release `world` units further, over three frames.
inline void DragWorld(engine::Vec2 from, engine::Vec2 to) {
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  engine::Input::InjectPress(cam->WorldToScreenPoint(from));
  Frames(1);
  engine::Input::InjectMove(cam->WorldToScreenPoint(engine::Vec2::Lerp(from, to, 0.5f)));
  Frames(1);
  engine::Input::InjectRelease(cam->WorldToScreenPoint(to));
  Frames(1);
}

// A drag along the car's axis that asks for `cells` cells (negative: left or down): the finger goes
// that many cells' pitch, and the car settles on the cell nearest to where it was taken.
inline void DragCells(const Unblock_Car& car, int cells) {
  const float length = static_cast<float>(cells) * Quorvale::Unblock::CONFIG::sizeOfOneUnit;
  engine::Vec2 from = CarCentre(car);
  engine::Vec2 to = car.horizontal() ? engine::Vec2{from.x + length, from.y} : engine::Vec2{from.x, from.y + length};
  DragWorld(from, to);
}

// A drag that moves the car's anchor to (x, y) when the way is free.
inline void DragTo(const Unblock_Car& car, int x, int y) {
  DragCells(car, car.horizontal() ? x - car.position.x : y - car.position.y);
}

// Every board cell agrees with the cars standing on it.
inline void ExpectBoardMatchesCars(const Unblock_GameManager& gm) {
  Quorvale::Unblock::UnblockBoard expected;
  for (const Unblock_Car* car : gm.listCars) expected.PlaceCar(car->position);
  EXPECT_EQ(gm.Board().matrix(), expected.matrix());
}

class UnblockGameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    hubtest::StartHeadlessEngine(HUB_TEST_RESOURCES, data_.path());
    Quorvale::GM_Utils::ResetStatics();
    Quorvale::GM_Controller::action = nullptr;
    ResetGameStatics();
    Quorvale::RegisterUnblock();
    hubtest::LoadCameraScene("UnblockTest");
  }

  void TearDown() override {
    engine::ResetEngineState();
    engine::Templates::Reset();
    ResetGameStatics();
    engine::Store::Close();
  }

  // Enters the game at a stored level and lets the cars fly in.
  Unblock_GameManager& StartAt(int level) {
    engine::Store::SetInt(Unblock_GameManager::GameKEY, 1);
    engine::Store::SetInt(Unblock_GameManager::LevelKEY, level);
    root_ = engine::Instantiate(engine::Resources::Load(Quorvale::Unblock::kTemplatePath));
    Frames(2);
    Seconds(0.7f);
    Unblock_GameManager* gm = Unblock_GameManager::Instance();
    EXPECT_NE(gm, nullptr);
    return *gm;
  }

  // Sets a level up as the flow does and waits for the fly-in.
  void SetUpLevel(Unblock_GameManager& gm, int level) {
    Unblock_GameManager::LevelCurrent(level);
    gm.SetUp(false, false);
    Seconds(0.7f);
  }

  hubtest::TempDir data_{"unblock-test"};
  engine::SceneObject* root_ = nullptr;
};

}  // namespace unblocktest
