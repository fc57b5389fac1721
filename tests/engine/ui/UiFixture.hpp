#pragma once
// A fixture for interface tests: a screen canvas on a 540 × 960 screen (the canvas is 1080 × 1920
// units, half a pixel each), real frames through the frame loop with the pointer router and the layout
// pass hooked in, injected touches, and an off-screen software renderer for pixel checks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Time.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UILayout.hpp"

namespace uitest {

// One software renderer for the whole test run: textures remember the renderer they were uploaded to,
// so a renderer is never destroyed while shared textures (the white sprite) may still point into it.
class OffscreenTarget {
 public:
  static OffscreenTarget& Get() {
    static OffscreenTarget t;
    return t;
  }
  bool ok() const { return renderer_ != nullptr; }
  void Bind() const { engine::Renderer::Bind(renderer_, kWidth, kHeight); }
  static constexpr int kWidth = 540, kHeight = 960;

 private:
  OffscreenTarget() {
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStatics();
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
    engine::FrameLoop::AddHook(engine::FramePoint::AfterInput, "ui", [](float) { engine::EventSystem::Process(); });
    engine::FrameLoop::AddHook(engine::FramePoint::BeforeRender, "layout", [](float) { engine::UILayout::Apply(); });
    root = &engine::SceneObject::Create("Canvas");
    canvas = &root->AddComponent<engine::Canvas>();
    engine::RenderSystem::PrepareCanvases();
  }
  void TearDown() override {
    ResetStatics();
    engine::Paths::Reset();
  }

  static void ResetStatics() {
    engine::SceneManager::UnloadAll();
    engine::Sequences::Clear();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::FrameLoop::ClearHooks();
    engine::FrameLoop::ResetAccumulator();
    engine::UILayout::Reset();
    engine::Fonts::Clear();
    engine::Renderer::Unbind();
    engine::Log::StopCapture();
    engine::Screen::SetSize(540, 960);
  }

  static constexpr float kDt = 1.f / 60.f;
  void Step(int frames = 1, float dt = kDt) {
    for (int i = 0; i < frames; ++i) engine::FrameLoop::Frame(dt, false);
  }

  // A rectangle under `parent` (the canvas when none): anchors and pivot in the middle unless set.
  engine::RectTransform& MakeRect(const std::string& name, engine::SceneObject* parent = nullptr,
                                  engine::Vec2 size = {100, 100}, engine::Vec2 pos = {0, 0}) {
    auto& o = engine::SceneObject::Create(name, parent ? *parent : *root);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = pos;
    return rt;
  }
  engine::Image& Panel(const std::string& name, engine::SceneObject* parent, engine::Vec2 size,
                       engine::Vec2 pos = {0, 0}, engine::Color color = engine::Color::White()) {
    auto& rt = MakeRect(name, parent, size, pos);
    auto& img = rt.object().AddComponent<engine::Image>();
    img.color = color;
    return img;
  }
  // An image with a button and a click counter.
  engine::Button& ButtonAt(const std::string& name, engine::SceneObject* parent, engine::Vec2 size, engine::Vec2 pos,
                           int& clicks) {
    auto& img = Panel(name, parent, size, pos);
    auto& b = img.object().AddComponent<engine::Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }

  // Touches in screen pixels (y up), one event per frame.
  void Press(engine::Vec2 p) {
    engine::Input::InjectPress(p);
    Step();
  }
  void Move(engine::Vec2 p) {
    engine::Input::InjectMove(p);
    Step();
  }
  void Release(engine::Vec2 p) {
    engine::Input::InjectRelease(p);
    Step();
  }
  void Tap(engine::Vec2 p) {
    Press(p);
    Release(p);
  }
  void Wheel(engine::Vec2 p, float notches) {
    engine::Input::Queue({engine::PointerEvent::Type::Wheel, p, engine::Key::Other, notches});
    Step();
  }
  // Moves from `from` to `to` in equal steps, one per frame, pressed all the way.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true) {
    Press(from);
    for (int i = 1; i <= steps; ++i)
      Move(engine::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    if (release) Release(to);
  }

  // A rendered frame read back; false (with a failure) when no off-screen renderer can be made.
  std::shared_ptr<engine::Texture2D> RenderFrame() {
    auto& target = OffscreenTarget::Get();
    if (!target.ok()) {
      ADD_FAILURE() << "no software renderer: " << SDL_GetError();
      return nullptr;
    }
    target.Bind();
    engine::FrameLoop::Frame(kDt, true);
    return engine::Renderer::ReadPixels();
  }

  engine::SceneObject* root = nullptr;
  engine::Canvas* canvas = nullptr;
};

inline bool Near(engine::Color c, int r, int g, int b, int tolerance = 40) {
  return std::abs(c.R8() - r) <= tolerance && std::abs(c.G8() - g) <= tolerance && std::abs(c.B8() - b) <= tolerance;
}

}  // namespace uitest
