#pragma once
// What every headless test of a game or of the hub does the same way: real frames of the fixed step,
// a tap on an interface object as a finger makes it, and a fresh engine over a store in a test folder
// with a scene that holds only the main camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

namespace hubtest {

inline constexpr float kDt = 1.f / 60.f;

inline void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::FrameLoop::Frame(kDt, false);
}
inline void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

// Presses and releases at the centre of the active object with that name (or path suffix
// Parent/Child) over two frames, as the script's `tap` does.
inline void Tap(const std::string& name) {
  engine::SceneObject* o = engine::ScriptRunner::FindActive(name);
  ASSERT_NE(o, nullptr) << name;
  auto c = engine::ScriptRunner::ScreenCenter(*o);
  ASSERT_TRUE(c.has_value()) << name;
  engine::Input::InjectPress(*c);
  Frames(1);
  engine::Input::InjectRelease(*c);
  Frames(1);
}

// The engine as the headless program starts it: resources from `resources`, the store in `data`, a
// 540 x 960 screen, no objects, templates or systems left from an earlier case.
inline void StartHeadlessEngine(const std::filesystem::path& resources, const std::filesystem::path& data) {
  engine::Paths::SetResourceDir(resources);
  engine::Paths::SetDataDir(data);
  engine::Store::Open(data / "store.db");
  engine::Screen::SetSize(540, 960);
  engine::ResetEngineState();
  engine::Templates::Reset();
  engine::InstallDefaultSystems(false);
}

// What a case leaves goes: objects, templates, every registered static reset, and the store closed.
inline void StopHeadlessEngine() {
  engine::ResetEngineState();
  engine::Templates::Reset();
  engine::StaticResets::RunAll();
  engine::Store::Close();
}

// Registers and loads a scene named `name` holding only the main camera the games draw their world
// with (half a screen height of 9.6 units, looking from z = -10).
inline void LoadCameraScene(const std::string& name) {
  engine::SceneManager::Register(name, [](engine::Scene&) {
    engine::SceneObject& cam = engine::SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().orthographicSize = 9.6f;
    cam.transform().SetPosition({0, 0, -10});
  });
  engine::SceneManager::LoadSceneNow(name);
}

}  // namespace hubtest
