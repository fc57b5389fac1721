// Turned pictures drawn through the renderer into the off-screen frame directly come out as SDL's
// software renderer draws them (its textured triangles): at many angles and sizes, tinted, faded,
// mirrored, from a part of the picture, under clips and off the frame's edges. And because their pixels do not depend
// on where a clip cuts them, frames drawn in part redraw only the changed rectangles of a turned picture and still
// equal the frames drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "engine/render/ScaledCache.hpp"
#include "tests/support/SoftwareFrame.hpp"

namespace {
using namespace engine;

constexpr int kW = 96, kH = 80;

// Every kind of alpha (clear, opaque, in between) in colours that change from pixel to pixel, so that
// a pixel sampled one apart shows.
std::shared_ptr<Texture2D> Picture(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = (x + y) % 5 == 0 ? 0.f : (x * 3 + y) % 7 == 0 ? 0.5f : (x % 9 == 4 ? 0.2f : 1.f);
      t->SetPixel(x, y, Color((x * 23 % 256) / 255.f, (y * 41 % 256) / 255.f, ((x * y) % 256) / 255.f, a));
    }
  t->Apply();
  return t;
}

struct Turned {
  Vec2 centre;
  Vec2 size;
  float degrees;
  Rect uv;
  Color tint;
  std::optional<Rect> clip;  // y up, as the renderer's clips
  Turned(Vec2 c, Vec2 s, float d, Rect r = {0, 0, 1, 1}, Color t = Color::White(), std::optional<Rect> cut = {})
      : centre(c), size(s), degrees(d), uv(r), tint(t), clip(cut) {}
};

void Draw(const Texture2D* t, const Turned& q) {
  const float a = q.degrees * kPi / 180.f;
  const Vec2 x{std::cos(a) * q.size.x / 2, std::sin(a) * q.size.x / 2};
  const Vec2 y{-std::sin(a) * q.size.y / 2, std::cos(a) * q.size.y / 2};
  const Vec2 corners[4] = {q.centre - x - y, q.centre - x + y, q.centre + x + y, q.centre + x - y};
  if (q.clip) Renderer::PushClip(*q.clip);
  Renderer::DrawQuad(t, corners, q.uv, q.tint);
  if (q.clip) Renderer::PopClip();
}

// A frame bound to the renderer, written directly or left to SDL.
struct Frame : hubtest::BoundFrame {
  Frame(bool direct, bool retained) : BoundFrame(kW, kH, direct, retained) {}
};

// A backdrop that is not one colour, with a half clear corner so that the frame's alpha is blended too:
// written into the frame as it is, the same pixels for SDL's drawing and the frame's own.
void Backdrop(Frame& f) {
  auto* p = static_cast<std::uint32_t*>(f.surface->pixels);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t a = x < 50 && y > 40 ? 0x60u + static_cast<std::uint32_t>(x) : 0xffu;
      p[y * f.surface->pitch / 4 + x] = (a << 24) | (static_cast<std::uint32_t>(x * 7 + y) % 256 << 16) |
                                        (static_cast<std::uint32_t>(y * 5) % 256 << 8) | 0x70u;
    }
}

// The largest difference of any channel between two frames, and where it is.
struct Difference {
  int most = 0;
  std::string where;
};
Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  Difference d;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int c = 0; c < 32; c += 8) {
      const int apart = std::abs(static_cast<int>((a[i] >> c) & 0xffu) - static_cast<int>((b[i] >> c) & 0xffu));
      if (apart > d.most) {
        d.most = apart;
        d.where = "(" + std::to_string(i % kW) + ", " + std::to_string(i / kW) + ")";
      }
    }
  return d;
}

TEST(TurnedCopyTest, TurnedPicturesInTheFrameComeOutAsSdlDrawsThem) {
  SDL_Init(0);
  const auto picture = Picture(37, 29);
  const Turned cases[] = {
      {{48, 40}, {37, 29}, 10},  // its own size, a little turned
      {{48, 40}, {37, 29}, 45},
      {{48, 40}, {37, 29}, -33.7f},
      {{48, 40}, {60, 20}, 123.4f},                                       // stretched one way, squeezed the other
      {{47.6f, 39.3f}, {18.5f, 14.2f}, 200.f},                            // shrunk, between pixels
      {{48, 40}, {90, 70}, 300.f},                                        // grown past the frame's edges
      {{5, 75}, {37, 29}, 30.f},                                          // off the top left
      {{48, 40}, {37, 29}, 20.f, {1, 0, -1, 1}},                          // mirrored
      {{48, 40}, {37, 29}, 80.f, {0.25f, 0.5f, 0.5f, -0.5f}},             // part of it, upside down
      {{48, 40}, {37, 29}, 15.f, {0, 0, 1, 1}, Color(1, 0.5f, 0.2f, 1)},  // tinted
      {{30, 30}, {37, 29}, 60.f, {0, 0, 1, 1}, Color(1, 1, 1, 0.45f)},    // faded over the half clear corner
      {{48, 40}, {37, 29}, 75.f, {0, 0, 1, 1}, Color(0.3f, 0.9f, 1, 0.7f), Rect{40, 30, 20, 25}},  // under a clip
      {{48, 40}, {50, 50}, 5.f, {0, 0, 1, 1}, Color::White(), Rect{0, 35, 96, 3}},                 // a thin strip
  };
  int index = 0;
  for (const Turned& q : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    std::vector<std::uint32_t> sdl, mine, backdrop;
    {
      Frame f(false, false);
      Backdrop(f);
      Draw(picture.get(), q);
      sdl = f.Pixels();
    }
    {
      Frame f(true, false);
      Backdrop(f);
      backdrop = f.Pixels();
      Draw(picture.get(), q);
      mine = f.Pixels();
    }
    EXPECT_NE(mine, backdrop) << "the turned picture draws something";
    const Difference d = Compare(mine, sdl);
    EXPECT_EQ(d.most, 0) << "apart from SDL's at " << d.where;
  }
}

// A picture turned at under half its size on both sides is sampled from its copy at the drawn size (the
// one a still picture is copied from, made ahead by the warm-up), not from its own pixels one in
// several: drawn so, it comes out as that copy turned at its own size, mirrored and from a part of the
// picture too.
TEST(TurnedCopyTest, APictureTurnedAtUnderHalfItsSizeIsSampledFromItsCopyAtThatSize) {
  SDL_Init(0);
  const auto picture = Picture(90, 70);
  struct Case {
    Turned drawn;
    SDL_Rect region;  // the part of the picture drawn, in its pixels
    Rect copyUv;      // the same corners of that part in its copy
  };
  const Case cases[] = {
      {{{48, 40}, {30, 24}, 33.f}, {0, 0, 90, 70}, {0, 0, 1, 1}},
      {{{50, 38}, {40, 30}, 120.f, {1, 0, -1, 1}}, {0, 0, 90, 70}, {1, 0, -1, 1}},               // mirrored
      {{{47, 41}, {20, 16}, -70.f, {0.5f, 0.5f, 0.5f, -0.5f}}, {45, 0, 45, 35}, {0, 1, 1, -1}},  // a part, upside down
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    std::vector<std::uint32_t> mine, fromCopy, sdl;
    {
      Frame f(true, false);
      const auto copy = ScaledCache::Get(*picture, c.region.x, c.region.y, c.region.w, c.region.h,
                                         static_cast<int>(c.drawn.size.x), static_cast<int>(c.drawn.size.y));
      ASSERT_TRUE(copy);
      Backdrop(f);
      Draw(picture.get(), c.drawn);
      mine = f.Pixels();
      Backdrop(f);
      Turned asCopy = c.drawn;
      asCopy.uv = c.copyUv;
      Draw(copy.get(), asCopy);
      fromCopy = f.Pixels();
    }
    {
      Frame f(false, false);
      Backdrop(f);
      Draw(picture.get(), c.drawn);
      sdl = f.Pixels();
    }
    EXPECT_EQ(Compare(mine, fromCopy).most, 0) << "apart from its copy turned at " << Compare(mine, fromCopy).where;
    EXPECT_GT(Compare(mine, sdl).most, 0) << "as SDL samples the picture's own pixels";
  }
}

// One that shrinks as it turns (a piece falling away) is drawn at a new size in every frame: no copy is
// made for any of them, it is sampled from its own pixels as SDL samples them.
TEST(TurnedCopyTest, APictureTurningAsItShrinksMakesNoCopies) {
  SDL_Init(0);
  const auto picture = Picture(90, 70);
  auto step = [](int i) {
    const float k = static_cast<float>(i);
    return Turned{{48, 40}, {40.f - k, 30.f - k}, 7.f * (k + 1)};  // never a quarter turn
  };
  constexpr int kSteps = 20;
  std::vector<std::vector<std::uint32_t>> mine, sdl;
  {
    Frame f(true, false);
    ScaledCache::Clear();
    for (int i = 0; i < kSteps; ++i) {
      Backdrop(f);
      Draw(picture.get(), step(i));
      mine.push_back(f.Pixels());
    }
    EXPECT_EQ(ScaledCache::bytes(), 0u) << "copies were made while it shrank";
  }
  {
    Frame f(false, false);
    for (int i = 0; i < kSteps; ++i) {
      Backdrop(f);
      Draw(picture.get(), step(i));
      sdl.push_back(f.Pixels());
    }
  }
  for (int i = 0; i < kSteps; ++i) {
    const Difference d = Compare(mine[static_cast<std::size_t>(i)], sdl[static_cast<std::size_t>(i)]);
    EXPECT_EQ(d.most, 0) << "step " << i << ": apart from SDL's at " << d.where;
  }
}

// A large turned picture that stays, a small square moving over it and a small picture turning on it.
void DrawScene(int i, const Texture2D& big, const Texture2D& small) {
  Renderer::ResetStats();
  Renderer::BeginFrame();
  Renderer::Clear(Color(0.2f, 0.25f, 0.3f, 1));
  Draw(&big, {{48, 40}, {70, 50}, 27.f});
  Draw(&small, {{30, 50}, {14, 10}, 9.f * static_cast<float>(i)});
  const float x = 10 + 2.5f * static_cast<float>(i);
  Renderer::FillRect({x, 20, 6, 6}, Color(1, 1, 0.2f, 0.8f));
  Renderer::PushClip({50, 0, 46, 80});
  Draw(&small, {{70, 30}, {20, 16}, -40.f, {0, 0, 1, 1}, Color(1, 1, 1, i % 2 ? 0.5f : 0.9f)});
  Renderer::PopClip();
  Renderer::EndFrame();
}

TEST(TurnedCopyTest, FramesDrawnInPartRedrawOnlyTheChangedPartsOfTurnedPictures) {
  SDL_Init(0);
  const auto big = Picture(70, 50), small = Picture(14, 10);
  constexpr int kFrames = 24;
  std::vector<std::vector<std::uint32_t>> part, whole;
  std::vector<long long> drawn;
  {
    Frame f(true, true);
    for (int i = 0; i < kFrames; ++i) {
      DrawScene(i, *big, *small);
      part.push_back(f.Pixels());
      drawn.push_back(Renderer::lastDrawnArea());
    }
  }
  {
    Frame f(true, false);
    for (int i = 0; i < kFrames; ++i) {
      DrawScene(i, *big, *small);
      whole.push_back(f.Pixels());
    }
  }
  for (int i = 0; i < kFrames; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(part[static_cast<std::size_t>(i)], whole[static_cast<std::size_t>(i)]);
    // The big picture covers about 5000 pixels; what changes around it covers far fewer.
    if (i > 0) {
      EXPECT_LT(drawn[static_cast<std::size_t>(i)], 2500) << "the turned picture was drawn again whole";
    }
  }
  EXPECT_NE(whole[1], whole[kFrames - 1]) << "the frames change";
}

}  // namespace
