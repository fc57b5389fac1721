// A window drawn in memory shows only the rectangles that changed. What it shows, kept from one
// Present to the next as a window keeps its pixels, must be the frame as drawn after every Present and
// the same frame drawn whole at the end: through moves, frames in which nothing changed (nothing shown),
// a resize that sets bars beside the frame, and an uncovering. Under SDL's dummy video driver, whose
// window has a surface in memory and no accelerated renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Display.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Renderer.hpp"
#include "tests/support/TempDir.hpp"

namespace window_present {
using namespace engine;

// What the window shows: at each Present, the rectangles it showed copied from the window as drawn.
// A window given a new size shows nothing of what it showed (a colour no frame draws).
class Shown {
 public:
  static constexpr std::uint32_t kNothing = 0x12345678u;
  void Take(const std::vector<std::uint32_t>& drawn, int w, int h, const std::vector<PixelRect>& rects) {
    if (w != w_ || h != h_) pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), kNothing);
    w_ = w;
    h_ = h;
    for (const PixelRect& r : rects)
      for (int y = std::max(0, r.y0); y < std::min(h, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(w, r.x1); ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
          pixels_[i] = drawn[i];
        }
  }
  // The pixels that differ from `drawn`, and where the first is.
  int Differing(const std::vector<std::uint32_t>& drawn, std::string& first) const {
    int n = 0;
    for (std::size_t i = 0; i < pixels_.size() && i < drawn.size(); ++i)
      if (pixels_[i] != drawn[i] && n++ == 0)
        first =
            std::to_string(i % static_cast<std::size_t>(w_)) + ", " + std::to_string(i / static_cast<std::size_t>(w_));
    return n;
  }

 private:
  int w_ = 0, h_ = 0;
  std::vector<std::uint32_t> pixels_;
};

std::shared_ptr<Texture2D> Checks(int size) {
  auto t = std::make_shared<Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      t->SetPixel(x, y, (x / 4 + y / 4) % 2 ? Color(0.9f, 0.2f, 0.1f, 1) : Color(0.1f, 0.3f, 0.9f, 0.7f));
  t->filterPoint = true;
  t->Apply();
  return t;
}

void Draw(const Texture2D& t, Vec2 at, float size) {
  const Vec2 corners[4] = {at, {at.x, at.y + size}, {at.x + size, at.y + size}, {at.x + size, at.y}};
  Renderer::DrawQuad(&t, corners, {0, 0, 1, 1}, Color::White());
}

TEST(WindowPresentTest, WhatTheWindowShowsIsTheFrameDrawnWhole) {
  hubtest::TempDir data;
  Paths::SetDataDir(data.path());
  std::string error;
  auto display = Display::Open({"present", 540, 960, false}, error);
  ASSERT_NE(display, nullptr) << error;
  ASSERT_FALSE(display->headless());
  // The dummy driver has no accelerated renderer: the window is drawn in memory, frames retained.
  ASSERT_NE(display->rendererName().find("in memory"), std::string::npos) << display->rendererName();
  ASSERT_TRUE(Renderer::retained());
  const auto still = Checks(40), moving = Checks(24);
  Vec2 at{100, 300};

  Shown shown;
  auto frame = [&](const char* step) {
    SCOPED_TRACE(step);
    Renderer::BeginFrame();
    Renderer::Clear(Color(0.2f, 0.25f, 0.3f, 1));
    Draw(*still, {200, 500}, 120);
    Draw(*moving, at, 48);
    Renderer::EndFrame();
    display->Present();
    auto drawn = display->Capture();
    ASSERT_NE(drawn, nullptr);
    shown.Take(drawn->pixels(), drawn->width(), drawn->height(), display->shown());
    std::string first;
    EXPECT_EQ(shown.Differing(drawn->pixels(), first), 0) << "first at " << first;
  };

  frame("the first frame");
  long long area = 0;
  for (const PixelRect& r : display->shown()) area += r.area();
  EXPECT_EQ(area, 540LL * 960) << "the first frame is shown whole";
  for (int i = 0; i < 3; ++i) {
    at = at + Vec2{7, 3};
    frame("a move");
    area = 0;
    for (const PixelRect& r : display->shown()) area += r.area();
    EXPECT_GT(area, 0);
    EXPECT_LT(area, 540LL * 960 / 10) << "a small move shows a small part";
  }
  frame("nothing changed");
  EXPECT_TRUE(display->shown().empty()) << "nothing changed, nothing shown";

  // Wider than 9:16: the frame between bars.
  SDL_SetWindowSize(display->window(), 800, 960);
  SDL_PumpEvents();
  display->Resized();
  ASSERT_EQ(Screen::windowWidth(), 800);
  ASSERT_GT(Screen::frameX(), 0);
  frame("resized");
  at = at + Vec2{-11, 5};
  frame("a move between bars");
  frame("nothing changed between bars");
  EXPECT_TRUE(display->shown().empty());

  display->Exposed();
  at = at + Vec2{3, 3};
  frame("uncovered");
  area = 0;
  for (const PixelRect& r : display->shown()) area += r.area();
  EXPECT_EQ(area, 800LL * 960) << "an uncovered window is shown whole";
  at = at + Vec2{4, -9};
  frame("a move after it");

  // The same frame drawn whole.
  Renderer::SetRetained(false);
  Renderer::BeginFrame();
  Renderer::Clear(Color(0.2f, 0.25f, 0.3f, 1));
  Draw(*still, {200, 500}, 120);
  Draw(*moving, at, 48);
  Renderer::EndFrame();
  auto whole = display->Capture();
  ASSERT_NE(whole, nullptr);
  std::string first;
  EXPECT_EQ(shown.Differing(whole->pixels(), first), 0) << "against the frame drawn whole, first at " << first;
  display.reset();
}

}  // namespace window_present
