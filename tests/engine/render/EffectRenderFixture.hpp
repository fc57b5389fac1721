#pragma once
// Frames with the engine's systems, a camera looking at the origin (5 units up and down, so 96
// pixels per unit on the 540 × 960 off-screen target) and pixel counting on the read-back frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/fx/EffectPool.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace fxtest {

class EffectRenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineState();
    // The frame's physics step only: InstallDefaultSystems would also register the renderer's
    // template types for the rest of the process, which the template loader's tests must not see.
    engine::FrameLoop::ClearHooks();
    engine::FrameLoop::AddHook(engine::FramePoint::PhysicsStep, "physics",
                               [](float dt) { engine::Physics2D::Simulate(dt); });
    engine::EffectPool::Clear();
    engine::Screen::SetSize(uitest::OffscreenTarget::kWidth, uitest::OffscreenTarget::kHeight);
    auto& camObj = engine::SceneObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({0, 0, -10});
    camera = &camObj.AddComponent<engine::Camera>();
    camera->orthographicSize = 5.f;
    camera->backgroundColor = engine::Color::Black();
  }
  void TearDown() override {
    engine::Renderer::Unbind();
    engine::ResetEngineState();
    engine::EffectPool::Clear();
    engine::FrameLoop::ClearHooks();
  }
  static void Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::FrameLoop::Frame(dt, false);
  }
  // Renders one frame (of no time) and reads it back; none (with a failure) without a renderer.
  std::shared_ptr<engine::Texture2D> Render() {
    auto& target = uitest::OffscreenTarget::Get();
    if (!target.ok()) {
      ADD_FAILURE() << "no software renderer";
      return nullptr;
    }
    target.Bind();
    engine::FrameLoop::Frame(0.f, true);
    auto pixels = engine::Renderer::ReadPixels();
    engine::Renderer::Unbind();
    return pixels;
  }
  engine::Vec2 ToPixel(engine::Vec2 world) const { return camera->WorldToScreenPoint(world); }
  // Pixels of the column through world x that pass the test.
  static int CountColumn(const engine::Texture2D& t, int x, const std::function<bool(engine::Color)>& test) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y) n += test(t.GetPixel(x, y)) ? 1 : 0;
    return n;
  }
  static int CountAll(const engine::Texture2D& t, const std::function<bool(engine::Color)>& test) {
    int n = 0;
    for (int x = 0; x < t.width(); ++x) n += CountColumn(t, x, test);
    return n;
  }
  static bool Reddish(engine::Color c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }
  static bool Bluish(engine::Color c) { return c.b > 0.6f && c.r < 0.3f && c.g < 0.3f; }
  static bool Lit(engine::Color c) { return c.r + c.g + c.b > 0.3f; }

  engine::Camera* camera = nullptr;
};

}  // namespace fxtest
