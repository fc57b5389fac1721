// Which camera places world objects on the screen when several draw: the one drawn on top.
#include <gtest/gtest.h>

#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;

namespace {

TEST(Camera, TheTopmostCameraPlacesWorldObjectsForScriptedTaps) {
  SceneManager::UnloadAll();
  Screen::SetSize(540, 960);
  SceneObject& hubCam = SceneObject::Create("Main Camera");
  hubCam.SetTag("MainCamera");
  auto& hub = hubCam.AddComponent<Camera>();
  hub.orthographicSize = 9.6f;
  SceneObject& target = SceneObject::Create("Target");
  target.transform().SetPosition({4, 0, 0});
  EXPECT_EQ(Camera::topmost(), &hub) << "alone, the main camera";
  const float onHub = ScriptRunner::ScreenCenter(target)->x;

  SceneObject& gameCam = SceneObject::Create("GameCamera");
  auto& game = gameCam.AddComponent<Camera>();
  game.orthographicSize = 19.2f;  // twice the view: the target sits half as far from the centre
  game.depth = 5;
  EXPECT_EQ(Camera::main(), &hub);
  EXPECT_EQ(Camera::topmost(), &game);
  const float onGame = ScriptRunner::ScreenCenter(target)->x;
  EXPECT_NEAR(onHub - 270.f, 2.f * (onGame - 270.f), 0.5f);

  game.depth = 0;  // equal depth: the main camera
  EXPECT_EQ(Camera::topmost(), &hub);
  SceneManager::UnloadAll();
}

}  // namespace
