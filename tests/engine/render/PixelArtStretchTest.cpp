// Pixel art (nearest-sampled pictures) stretched into the off-screen frame directly: the pixels SDL's
// software renderer gives for the same stretch drawn whole, and under a clip the same pixels as drawn
// whole, so that frames drawn in part redraw only the changed rectangles over a picture zoomed far
// past the frame's edges.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "tests/support/SoftwareFrame.hpp"

namespace {
using namespace engine;

constexpr int kW = 96, kH = 80;

// Neighbouring pixels far apart in colour, some clear or half clear, so that a pixel sampled one apart shows.
std::shared_ptr<Texture2D> Art(int w, int h, bool withAlpha) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = !withAlpha ? 1.f : (x + y) % 5 == 0 ? 0.f : (x * 3 + y) % 7 == 0 ? 0.5f : 1.f;
      t->SetPixel(x, y, Color((x * 71 % 256) / 255.f, (y * 113 % 256) / 255.f, ((x * 37 + y * 59) % 256) / 255.f, a));
    }
  t->filterPoint = true;
  t->Apply();
  return t;
}

// A frame whose every pixel differs from its neighbours before anything is drawn.
struct Frame : hubtest::BoundFrame {
  Frame(bool direct, bool retained) : BoundFrame(kW, kH, direct, retained) {
    auto* p = static_cast<std::uint32_t*>(surface->pixels);
    for (int i = 0; i < kW * kH; ++i) p[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  }
};

// A quad from its lower-left corner (screen pixels, y up) and size.
void Draw(const Texture2D& t, Vec2 at, Vec2 size, Color tint = Color::White()) {
  const Vec2 corners[4] = {at, {at.x, at.y + size.y}, at + size, {at.x + size.x, at.y}};
  Renderer::DrawQuad(&t, corners, {0, 0, 1, 1}, tint);
}

int MostApart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, std::string& where) {
  int most = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int c = 0; c < 32; c += 8) {
      const int d = std::abs(static_cast<int>((a[i] >> c) & 0xffu) - static_cast<int>((b[i] >> c) & 0xffu));
      if (d > most) most = d, where = std::to_string(i % kW) + ", " + std::to_string(i / kW);
    }
  return most;
}

TEST(PixelArtStretchTest, StretchedInsideTheFrameItIsLaidByOurOwnSamplingAsSdlStretchesIt) {
  SDL_Init(0);
  struct Case {
    int w, h;       // the picture
    Vec2 at, size;  // where it is drawn
    bool alpha;     // blended
    Color tint;
  };
  const Case cases[] = {
      {8, 8, {4, 4}, {64, 64}, false, Color::White()},             // whole steps
      {7, 5, {3, 2}, {83, 71}, false, Color::White()},             // uneven steps
      {9, 6, {10, 5}, {40, 61}, true, Color::White()},             // blended
      {5, 9, {1, 1}, {90, 77}, true, Color(0.8f, 0.5f, 1, 0.6f)},  // tinted and faded
      {16, 12, {20, 10}, {12, 9}, false, Color::White()},          // shrunk
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + " x " + std::to_string(k.h) + " to " + std::to_string(int(k.size.x)) + " x " +
                 std::to_string(int(k.size.y)));
    const auto art = Art(k.w, k.h, k.alpha);
    std::vector<std::uint32_t> ours, sdl;
    {
      Frame f(true, false);
      const long long stretched = Renderer::stretches();
      Draw(*art, k.at, k.size, k.tint);
      EXPECT_EQ(Renderer::stretches(), stretched) << "laid by our own sampling, not by SDL's stretch";
      ours = f.Pixels();
    }
    {
      Frame f(false, false);
      Draw(*art, k.at, k.size, k.tint);
      sdl = f.Pixels();
    }
    std::string where;
    // SDL's scaled blend rounds its own way, by up to two; a pixel sampled from the wrong texel is far off.
    EXPECT_LE(MostApart(ours, sdl, where), 2) << "at " << where;
  }
}

TEST(PixelArtStretchTest, ZoomedFarPastTheEdgesFramesDrawnInPartRedrawOnlyWhatChanged) {
  SDL_Init(0);
  const auto art = Art(12, 10, true);
  const auto dot = Art(6, 6, false);
  constexpr int kFrames = 16;
  // The picture 30 times its size (3 of its pixels across the frame), panned now and then, one of its
  // pixels painted once; a small square moves over it in every frame.
  auto scene = [&](int i) {
    Renderer::BeginFrame();
    Renderer::Clear(Color(0.1f, 0.2f, 0.3f, 1));
    const float pan = static_cast<float>(i / 5) * 7.f;
    Draw(*art, {-130 - pan, -110 + pan / 2}, {360, 300});
    Draw(*dot, {10.f + 3 * i, 20}, {6, 6});
    Renderer::EndFrame();
  };
  std::vector<std::vector<std::uint32_t>> part, whole;
  std::vector<long long> drawn;
  for (bool retained : {true, false}) {
    art->SetPixel(4, 4, Color(0.2f, 0.9f, 0.2f, 1));
    art->Apply();
    Frame f(true, retained);
    for (int i = 0; i < kFrames; ++i) {
      if (i == 8) {
        art->SetPixel(4, 4, Color(0.9f, 0.1f, 0.5f, 1));
        art->Apply();
      }
      scene(i);
      (retained ? part : whole).push_back(f.Pixels());
      if (retained) drawn.push_back(Renderer::lastDrawnArea());
    }
  }
  for (int i = 0; i < kFrames; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    std::string where;
    EXPECT_EQ(MostApart(part[static_cast<std::size_t>(i)], whole[static_cast<std::size_t>(i)], where), 0)
        << "at " << where;
    // Only the square moves in these: its old and new place, not the picture under it.
    if (i > 0 && i % 5 != 0 && i != 8) {
      EXPECT_LT(drawn[static_cast<std::size_t>(i)], 400);
    }
  }
  EXPECT_NE(whole[7], whole[8]) << "the painted pixel shows";
}

}  // namespace
