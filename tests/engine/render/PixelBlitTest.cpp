// The frame's own copies and fills give what SDL's software renderer gives for the same draw, under
// clips, tints, fades, flips and at the frame's edges: within the few steps that SDL's own blending
// rounds off (it divides by 256, so an opaque frame comes out a little clear), and within one step of
// the blend worked out exactly in real numbers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/PixelBlit.hpp"

namespace {
using namespace engine;

constexpr int kW = 48, kH = 40;

// A picture with every kind of alpha: clear, opaque and in between, in changing colours.
std::vector<std::uint32_t> Picture(int w, int h) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t a = (x % 4 == 0) ? 0u : (x % 4 == 1) ? 255u : static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
      std::uint32_t r = (x * 5) % 256, g = (y * 7) % 256, b = (x * y) % 256;
      p[static_cast<std::size_t>(y * w + x)] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  return p;
}

// A backdrop that is not all one colour, opaque like a cleared frame or half clear.
std::vector<std::uint32_t> Backdrop(bool opaque) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(kW * kH));
  for (std::size_t i = 0; i < p.size(); ++i)
    p[i] = (opaque ? 0xff000000u : ((i % 3) * 100u) << 24) | static_cast<std::uint32_t>((i * 2654435761u) >> 8);
  return p;
}

struct Sdl {
  SDL_Surface* frame = nullptr;
  SDL_Renderer* renderer = nullptr;
  explicit Sdl(const std::vector<std::uint32_t>& start) {
    SDL_Init(0);
    frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    std::memcpy(frame->pixels, start.data(), start.size() * 4);
    renderer = SDL_CreateSoftwareRenderer(frame);
  }
  ~Sdl() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
  }
  std::vector<std::uint32_t> Pixels() {
    SDL_RenderFlush(renderer);
    auto* p = static_cast<std::uint32_t*>(frame->pixels);
    return {p, p + kW * kH};
  }
};

// Channels apart by more than `steps`, and where the first such pixel is.
std::string Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int steps) {
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int c = 0; c < 32; c += 8)
      if (std::abs(static_cast<int>((a[i] >> c) & 0xffu) - static_cast<int>((b[i] >> c) & 0xffu)) > steps)
        return "pixel (" + std::to_string(i % kW) + ", " + std::to_string(i / kW) + "): " + std::to_string(a[i]) +
               " vs " + std::to_string(b[i]);
  return {};
}

constexpr int kSdlSteps = 4;

// One source pixel (already tinted and faded: colour c, alpha a, 0..1) over one frame pixel.
std::uint32_t ExactOver(double r, double g, double b, double a, std::uint32_t d, bool blend) {
  auto ch = [&](int shift) { return static_cast<double>((d >> shift) & 0xffu) / 255.0; };
  auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  if (!blend) return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
  return (byte(a + ch(24) * (1 - a)) << 24) | (byte(r * a + ch(16) * (1 - a)) << 16) |
         (byte(g * a + ch(8) * (1 - a)) << 8) | byte(b * a + ch(0) * (1 - a));
}

TEST(PixelBlitTest, CopiesAsTheSoftwareRendererDoes) {
  const int pw = 30, ph = 22;
  const std::vector<std::uint32_t> picture = Picture(pw, ph);
  struct Case {
    SDL_Rect src;
    SDL_Rect dst;  // same size as src: a copy one for one
    std::optional<SDL_Rect> clip;
    SDL_Color tint;
    bool blend, opaqueBackdrop;
    int flip;
  };
  const Case cases[] = {
      {{0, 0, pw, ph}, {5, 4, pw, ph}, {}, {255, 255, 255, 255}, true, true, SDL_FLIP_NONE},
      {{0, 0, pw, ph}, {5, 4, pw, ph}, {}, {255, 255, 255, 255}, false, true, SDL_FLIP_NONE},
      {{3, 2, 20, 15}, {-6, -5, 20, 15}, {}, {255, 255, 255, 255}, true, true, SDL_FLIP_NONE},  // off the top left
      {{0, 0, pw, ph}, {30, 30, pw, ph}, {}, {200, 120, 40, 255}, true, true, SDL_FLIP_NONE},   // off the bottom right
      {{0, 0, pw, ph}, {8, 6, pw, ph}, {}, {255, 255, 255, 128}, true, true, SDL_FLIP_NONE},    // faded
      {{0, 0, pw, ph}, {8, 6, pw, ph}, {}, {90, 255, 180, 60}, true, false, SDL_FLIP_NONE},     // tinted, faded
      {{0, 0, pw, ph}, {8, 6, pw, ph}, SDL_Rect{12, 9, 11, 7}, {255, 255, 255, 255}, true, true, SDL_FLIP_NONE},
      {{2, 1, 25, 19}, {4, 3, 25, 19}, {}, {255, 255, 255, 255}, true, true, SDL_FLIP_HORIZONTAL},
      {{2, 1, 25, 19}, {4, 3, 25, 19}, SDL_Rect{10, 0, 9, 40}, {255, 255, 255, 255}, true, true, SDL_FLIP_VERTICAL},
      {{0, 0, pw, ph},
       {-3, 20, pw, ph},
       SDL_Rect{0, 22, 20, 10},
       {180, 180, 255, 200},
       true,
       false,
       SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    const std::vector<std::uint32_t> start = Backdrop(c.opaqueBackdrop);
    Sdl sdl(start);
    SDL_Texture* tex = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
    SDL_UpdateTexture(tex, nullptr, picture.data(), pw * 4);
    SDL_SetTextureBlendMode(tex, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, c.tint.a);
    if (c.clip) SDL_RenderSetClipRect(sdl.renderer, &*c.clip);
    SDL_RenderCopyEx(sdl.renderer, tex, &c.src, &c.dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
    const std::vector<std::uint32_t> expected = sdl.Pixels();
    SDL_DestroyTexture(tex);

    std::vector<std::uint32_t> mine = start;
    PixelRect clip = c.clip ? PixelRect{c.clip->x, c.clip->y, c.clip->x + c.clip->w, c.clip->y + c.clip->h}
                            : PixelRect{0, 0, kW, kH};
    blit::Copy({mine.data(), kW, kW, kH}, clip, {picture.data(), pw}, c.src.x, c.src.y, c.dst.x, c.dst.y, c.src.w,
               c.src.h, {c.tint.r, c.tint.g, c.tint.b, c.tint.a}, c.blend, (c.flip & SDL_FLIP_HORIZONTAL) != 0,
               (c.flip & SDL_FLIP_VERTICAL) != 0);
    EXPECT_NE(mine, start) << "the copy draws something";
    EXPECT_EQ(Compare(mine, expected, kSdlSteps), "");

    // The same draw worked out pixel by pixel in real numbers.
    std::vector<std::uint32_t> exact = start;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool inside = x >= c.dst.x && x < c.dst.x + c.dst.w && y >= c.dst.y && y < c.dst.y + c.dst.h &&
                            x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
        if (!inside) continue;
        const int u = (c.flip & SDL_FLIP_HORIZONTAL) ? c.dst.x + c.dst.w - 1 - x : x - c.dst.x;
        const int v = (c.flip & SDL_FLIP_VERTICAL) ? c.dst.y + c.dst.h - 1 - y : y - c.dst.y;
        const std::uint32_t p = picture[static_cast<std::size_t>((c.src.y + v) * pw + c.src.x + u)];
        auto ch = [&](int shift, std::uint8_t mod) {
          return static_cast<double>((p >> shift) & 0xffu) / 255.0 * mod / 255.0;
        };
        const double a = ch(24, c.tint.a);
        std::uint32_t& d = exact[static_cast<std::size_t>(y * kW + x)];
        if (c.blend && a == 0) continue;
        d = ExactOver(ch(16, c.tint.r), ch(8, c.tint.g), ch(0, c.tint.b), a, d, c.blend);
      }
    EXPECT_EQ(Compare(mine, exact, 1), "");
  }
}

// An untinted picture laid 1:1 with its alpha gives SDL's pixels exactly, not within its rounding:
// every alpha from clear to opaque over opaque, half clear and clear backdrops, under clips and
// across the frame's edges, at widths that leave pixels after the last four.
TEST(PixelBlitTest, BlendsAnUntintedCopyExactlyAsTheSoftwareRenderer) {
  const int pw = 37, ph = 23;
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(pw * ph));
  for (std::size_t i = 0; i < picture.size(); ++i)
    picture[i] = (static_cast<std::uint32_t>(i % 256) << 24) | static_cast<std::uint32_t>((i * 2246822519u) >> 8);
  struct Case {
    SDL_Rect src, dst;
    std::optional<SDL_Rect> clip;
    int backdrop;  // 0 opaque, 1 half clear, 2 clear
  };
  const Case cases[] = {
      {{0, 0, pw, ph}, {5, 4, pw, ph}, {}, 0},
      {{0, 0, pw, ph}, {5, 4, pw, ph}, {}, 1},
      {{0, 0, pw, ph}, {5, 4, pw, ph}, {}, 2},
      {{3, 2, 30, 19}, {-7, -5, 30, 19}, {}, 0},                    // off the top left
      {{0, 0, pw, ph}, {25, 30, pw, ph}, {}, 1},                    // off the bottom right
      {{1, 1, 33, 21}, {6, 7, 33, 21}, SDL_Rect{9, 8, 13, 11}, 0},  // cut by a clip
      {{0, 5, 35, 9}, {2, 0, 35, 9}, SDL_Rect{0, 2, 27, 3}, 1},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    std::vector<std::uint32_t> start = Backdrop(c.backdrop == 0);
    if (c.backdrop == 2)
      for (auto& p : start) p &= 0x00ffffffu;
    Sdl sdl(start);
    SDL_Texture* tex = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
    SDL_UpdateTexture(tex, nullptr, picture.data(), pw * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (c.clip) SDL_RenderSetClipRect(sdl.renderer, &*c.clip);
    SDL_RenderCopy(sdl.renderer, tex, &c.src, &c.dst);
    const std::vector<std::uint32_t> expected = sdl.Pixels();
    SDL_DestroyTexture(tex);

    std::vector<std::uint32_t> mine = start;
    const PixelRect clip = c.clip ? PixelRect{c.clip->x, c.clip->y, c.clip->x + c.clip->w, c.clip->y + c.clip->h}
                                  : PixelRect{0, 0, kW, kH};
    blit::CopyBlendedAsRenderer({mine.data(), kW, kW, kH}, clip, {picture.data(), pw}, c.src.x, c.src.y, c.dst.x,
                                c.dst.y, c.src.w, c.src.h);
    EXPECT_NE(mine, start) << "the copy draws something";
    EXPECT_EQ(Compare(mine, expected, 0), "");
  }
}

// A tinted or faded picture laid 1:1 (a picture SDL stretched once, fading in over the frame) gives
// SDL's pixels exactly too: every alpha and colour under fades from nearly clear to nearly opaque and
// tints of every channel, over opaque, half clear and clear backdrops, under clips and past the edges.
TEST(PixelBlitTest, BlendsATintedOrFadedCopyExactlyAsTheSoftwareRenderer) {
  const int pw = 37, ph = 23;
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(pw * ph));
  for (std::size_t i = 0; i < picture.size(); ++i)
    picture[i] = (static_cast<std::uint32_t>(i % 256) << 24) | static_cast<std::uint32_t>((i * 2246822519u) >> 8);
  struct Case {
    SDL_Color tint;
    SDL_Rect dst;
    std::optional<SDL_Rect> clip;
    int backdrop;  // 0 opaque, 1 half clear, 2 clear
  };
  const Case cases[] = {
      {{255, 255, 255, 28}, {5, 4, pw, ph}, {}, 0},
      {{255, 255, 255, 1}, {5, 4, pw, ph}, {}, 1},
      {{255, 255, 255, 254}, {5, 4, pw, ph}, {}, 2},
      {{255, 255, 255, 128}, {-7, -5, pw, ph}, {}, 0},  // off the top left
      {{100, 30, 250, 255}, {25, 30, pw, ph}, {}, 1},   // tinted, off the bottom right
      {{0, 255, 128, 90}, {6, 7, pw, ph}, SDL_Rect{9, 8, 13, 11}, 0},
      {{255, 200, 255, 200}, {2, 0, pw, ph}, SDL_Rect{0, 2, 27, 3}, 2},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    std::vector<std::uint32_t> start = Backdrop(c.backdrop == 0);
    if (c.backdrop == 2)
      for (auto& p : start) p &= 0x00ffffffu;
    Sdl sdl(start);
    SDL_Texture* tex = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
    SDL_UpdateTexture(tex, nullptr, picture.data(), pw * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, c.tint.a);
    if (c.clip) SDL_RenderSetClipRect(sdl.renderer, &*c.clip);
    SDL_RenderCopy(sdl.renderer, tex, nullptr, &c.dst);
    const std::vector<std::uint32_t> expected = sdl.Pixels();
    SDL_DestroyTexture(tex);

    std::vector<std::uint32_t> mine = start;
    const PixelRect clip = c.clip ? PixelRect{c.clip->x, c.clip->y, c.clip->x + c.clip->w, c.clip->y + c.clip->h}
                                  : PixelRect{0, 0, kW, kH};
    blit::CopyTintedAsRenderer({mine.data(), kW, kW, kH}, clip, {picture.data(), pw}, 0, 0, c.dst.x, c.dst.y, pw, ph,
                               {c.tint.r, c.tint.g, c.tint.b, c.tint.a});
    EXPECT_NE(mine, start) << "the copy draws something";
    EXPECT_EQ(Compare(mine, expected, 0), "");
  }
}

// A picture with hard edges only (clear and opaque runs of one to six pixels, so that groups of four
// hold both) laid 1:1 gives SDL's pixels exactly too, wherever the runs fall against the frame.
TEST(PixelBlitTest, BlendsAHardEdgedCopyExactlyAsTheSoftwareRenderer) {
  const int pw = 35, ph = 13;
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(pw * ph));
  for (int y = 0; y < ph; ++y)
    for (int x = 0, run = 0, left = 1; x < pw; ++x) {
      if (left-- == 0) run ^= 1, left = (x * 7 + y * 3) % 6;
      const auto i = static_cast<std::uint32_t>(y * pw + x);
      picture[i] = (run ? 0xff000000u : 0u) | ((i * 2246822519u) >> 8);
    }
  for (const int dx : {0, 1, 2, 3, -2}) {
    SCOPED_TRACE("at x " + std::to_string(dx));
    const std::vector<std::uint32_t> start = Backdrop(dx % 2 == 0);
    Sdl sdl(start);
    SDL_Texture* tex = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
    SDL_UpdateTexture(tex, nullptr, picture.data(), pw * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{dx, 5, pw, ph};
    SDL_RenderCopy(sdl.renderer, tex, nullptr, &dst);
    const std::vector<std::uint32_t> expected = sdl.Pixels();
    SDL_DestroyTexture(tex);
    std::vector<std::uint32_t> mine = start;
    blit::CopyBlendedAsRenderer({mine.data(), kW, kW, kH}, {0, 0, kW, kH}, {picture.data(), pw}, 0, 0, dx, 5, pw, ph);
    EXPECT_NE(mine, start);
    EXPECT_EQ(Compare(mine, expected, 0), "");
  }
}

TEST(PixelBlitTest, FillsAsTheSoftwareRendererDoes) {
  struct Case {
    SDL_Rect rect;
    std::optional<SDL_Rect> clip;
    SDL_Color colour;
    bool blend, opaqueBackdrop;
  };
  const Case cases[] = {
      {{4, 3, 30, 20}, {}, {10, 200, 90, 255}, false, true},
      {{4, 3, 30, 20}, {}, {0, 0, 0, 150}, true, true},  // a dim
      {{-5, -5, 70, 70}, {}, {250, 30, 120, 77}, true, false},
      {{4, 3, 30, 20}, SDL_Rect{20, 10, 40, 40}, {60, 60, 255, 200}, true, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    const std::vector<std::uint32_t> start = Backdrop(c.opaqueBackdrop);
    Sdl sdl(start);
    if (c.clip) SDL_RenderSetClipRect(sdl.renderer, &*c.clip);
    SDL_SetRenderDrawBlendMode(sdl.renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl.renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
    SDL_RenderFillRect(sdl.renderer, &c.rect);
    const std::vector<std::uint32_t> expected = sdl.Pixels();

    std::vector<std::uint32_t> mine = start;
    PixelRect clip = c.clip ? PixelRect{c.clip->x, c.clip->y, c.clip->x + c.clip->w, c.clip->y + c.clip->h}
                            : PixelRect{0, 0, kW, kH};
    blit::Fill({mine.data(), kW, kW, kH}, clip, {c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h},
               {c.colour.r, c.colour.g, c.colour.b, c.colour.a}, c.blend);
    EXPECT_NE(mine, start);
    EXPECT_EQ(Compare(mine, expected, kSdlSteps), "");
    std::vector<std::uint32_t> exact = start;
    const PixelRect area = PixelRect{c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h}.Intersect(clip);
    for (int y = area.y0; y < area.y1; ++y)
      for (int x = area.x0; x < area.x1; ++x) {
        std::uint32_t& d = exact[static_cast<std::size_t>(y * kW + x)];
        d = ExactOver(c.colour.r / 255.0, c.colour.g / 255.0, c.colour.b / 255.0, c.colour.a / 255.0, d, c.blend);
      }
    EXPECT_EQ(Compare(mine, exact, 1), "");
  }
}

// A turned copy lays the same pixels as SDL's software renderer lays a textured quad as two triangles:
// the same pixels covered (each pixel of the shared edge once), the same picture pixel sampled at each,
// and the same rounding of tint, fade and blend. Exactly, not within some steps: the frame's own path
// replaces SDL's for turned pictures, and scenes drawn with it must keep their reference images.
TEST(PixelBlitTest, TurnsAsTheSoftwareRenderersTriangles) {
  const int pw = 30, ph = 22;
  const std::vector<std::uint32_t> picture = Picture(pw, ph);
  struct Case {
    float cx, cy, w, h, degrees;
    float u0, v0, u1, v1;  // the picture's region, reversed for a mirror
    SDL_Color tint;
    std::optional<SDL_Rect> clip;
    bool opaqueBackdrop;
  };
  const Case cases[] = {
      {24, 20, 30, 22, 12, 0, 0, 1, 1, {255, 255, 255, 255}, {}, true},
      {24, 20, 30, 22, 45, 0, 0, 1, 1, {255, 255, 255, 255}, {}, true},
      {24, 20, 30, 22, -71.5f, 0, 0, 1, 1, {255, 255, 255, 255}, {}, false},
      {23.6f, 19.3f, 41, 13, 133, 0, 0, 1, 1, {255, 255, 255, 255}, {}, true},       // stretched, between pixels
      {24, 20, 11.5f, 8.2f, 200, 0, 0, 1, 1, {255, 255, 255, 255}, {}, true},        // shrunk
      {24, 20, 70, 60, 290, 0, 0, 1, 1, {255, 255, 255, 255}, {}, true},             // past every edge
      {2, 37, 30, 22, 30, 0, 0, 1, 1, {255, 255, 255, 255}, {}, true},               // off the bottom left
      {24, 20, 30, 22, 20, 1, 0, 0, 1, {255, 255, 255, 255}, {}, true},              // mirrored
      {24, 20, 30, 22, 95, 0.2f, 0.9f, 0.7f, 0.3f, {255, 255, 255, 255}, {}, true},  // a part, upside down
      {24, 20, 30, 22, 15, 0, 0, 1, 1, {250, 128, 50, 255}, {}, true},               // tinted
      {24, 20, 30, 22, 60, 0, 0, 1, 1, {255, 255, 255, 115}, {}, false},             // faded over a half clear frame
      {24, 20, 30, 22, 75, 0, 0, 1, 1, {77, 230, 255, 180}, SDL_Rect{18, 9, 13, 17}, true},
      {24, 20, 40, 40, 5, 0, 0, 1, 1, {255, 255, 255, 255}, SDL_Rect{0, 19, 48, 2}, true},  // a strip of a clip
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    const float a = c.degrees * kPi / 180.f;
    const float ax = std::cos(a) * c.w / 2, ay = std::sin(a) * c.w / 2;   // half the width, turned
    const float bx = -std::sin(a) * c.h / 2, by = std::cos(a) * c.h / 2;  // half the height, turned
    // Around the quad in order, screen y down.
    const float xs[4] = {c.cx - ax - bx, c.cx - ax + bx, c.cx + ax + bx, c.cx + ax - bx};
    const float ys[4] = {c.cy - ay - by, c.cy - ay + by, c.cy + ay + by, c.cy + ay - by};
    const float us[4] = {c.u0, c.u0, c.u1, c.u1}, vs[4] = {c.v1, c.v0, c.v0, c.v1};
    SDL_Vertex v[4];
    blit::MappedPoint corners[4];
    for (int i = 0; i < 4; ++i) {
      v[i] = {{xs[i], ys[i]}, c.tint, {us[i], vs[i]}};
      // The renderer takes a vertex's position and picture pixel cut off towards zero.
      corners[i] = {static_cast<int>(xs[i]), static_cast<int>(ys[i]), static_cast<int>(us[i] * pw),
                    static_cast<int>(vs[i] * ph)};
    }
    const std::vector<std::uint32_t> start = Backdrop(c.opaqueBackdrop);
    Sdl sdl(start);
    SDL_Texture* tex = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
    SDL_UpdateTexture(tex, nullptr, picture.data(), pw * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (c.clip) SDL_RenderSetClipRect(sdl.renderer, &*c.clip);
    const int order[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_EQ(SDL_RenderGeometry(sdl.renderer, tex, v, 4, order, 6), 0) << SDL_GetError();
    const std::vector<std::uint32_t> expected = sdl.Pixels();
    SDL_DestroyTexture(tex);

    std::vector<std::uint32_t> mine = start;
    const PixelRect clip = c.clip ? PixelRect{c.clip->x, c.clip->y, c.clip->x + c.clip->w, c.clip->y + c.clip->h}
                                  : PixelRect{0, 0, kW, kH};
    blit::CopyQuad({mine.data(), kW, kW, kH}, clip, {picture.data(), pw}, pw, ph, corners,
                   {c.tint.r, c.tint.g, c.tint.b, c.tint.a});
    EXPECT_NE(mine, start) << "the copy draws something";
    EXPECT_EQ(Compare(mine, expected, 0), "");
  }
}

// A blended copy, tinted, faded or neither, of a picture with long clear and opaque runs (a sprite's
// surround, body and hard edges) gives, four pixels at a time, what the same copy gives one pixel at a
// time: runs that take no mixing keep the tint, and a run only nearly clear or nearly opaque is mixed.
TEST(PixelBlitTest, ATintedCopyOfClearAndOpaqueRunsEqualsTheCopyPixelByPixel) {
  const int pw = 41, ph = 9;
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(pw * ph));
  // Runs of 5 to 11 pixels of one alpha each: clear, opaque, nearly opaque, nearly clear, half.
  const std::uint32_t alphas[] = {0, 255, 254, 1, 128, 255, 0};
  for (int y = 0; y < ph; ++y)
    for (int x = 0, run = 0, left = 5; x < pw; ++x) {
      if (left-- == 0) run = (run + 1) % 7, left = 4 + (run + y) % 7;
      const auto i = static_cast<std::uint32_t>(y * pw + x);
      picture[i] = (alphas[(run + y) % 7] << 24) | ((i * 2654435761u) >> 8);
    }
  struct Case {
    SDL_Color tint;
    int dx;  // where the copy starts: the runs fall on other groups of four
    bool flip;
  };
  const Case cases[] = {
      {{200, 120, 40, 255}, 3, false},  {{90, 255, 180, 255}, 0, true},  {{255, 255, 255, 128}, 5, false},
      {{77, 230, 255, 180}, 2, true},   {{0, 0, 0, 255}, 6, false},      {{255, 254, 255, 255}, 1, false},
      {{255, 255, 255, 255}, 3, false}, {{255, 255, 255, 255}, 2, true},  // untinted
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    for (const bool opaqueBackdrop : {true, false}) {
      const std::vector<std::uint32_t> start = Backdrop(opaqueBackdrop);
      const blit::Tint tint{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
      const PixelRect all{0, 0, kW, kH};
      std::vector<std::uint32_t> runs = start, pixels = start;
      blit::Copy({runs.data(), kW, kW, kH}, all, {picture.data(), pw}, 0, 0, c.dx, 4, pw, ph, tint, true, c.flip,
                 false);
      for (int x = 0; x < pw; ++x) {
        const int column = c.flip ? pw - 1 - x : x;
        blit::Copy({pixels.data(), kW, kW, kH}, all, {picture.data(), pw}, column, 0, c.dx + x, 4, 1, ph, tint, true,
                   false, false);
      }
      EXPECT_NE(runs, start);
      EXPECT_EQ(Compare(runs, pixels, 0), "") << (opaqueBackdrop ? "opaque backdrop" : "half clear backdrop");
    }
  }
}

// Long runs (sixteen pixels and more, a sprite's surround and body) wholly clear, wholly opaque, nearly
// either or half, in rows where they start at other places against the copy's first pixel and its
// clip: untinted and laid by SDL's blend, each gives SDL's pixels exactly; laid by the frame's own
// blend, tinted, faded or neither, it gives SDL's within its rounding and exactly what the copy gives
// one column at a time.
TEST(PixelBlitTest, CopiesOfLongClearAndOpaqueRunsGiveTheSoftwareRenderersPixels) {
  const int pw = 44, ph = 15;
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(pw * ph));
  const std::uint32_t alphas[] = {0, 255, 254, 0, 1, 255, 128};
  for (int y = 0; y < ph; ++y)
    for (int x = 0, run = y % 7, left = 9 + y; x < pw; ++x) {
      if (left-- == 0) run = (run + 1) % 7, left = 15 + (run * 5 + y) % 9;
      const auto i = static_cast<std::uint32_t>(y * pw + x);
      picture[i] = (alphas[run] << 24) | ((i * 2654435761u) >> 8);
    }
  struct Case {
    int dx;
    std::optional<SDL_Rect> clip;
    SDL_Color tint;
    bool opaqueBackdrop;
  };
  const Case cases[] = {
      {0, {}, {255, 255, 255, 255}, true},
      {3, {}, {255, 255, 255, 255}, false},
      {-5, {}, {255, 255, 255, 255}, true},                      // off the left edge
      {2, SDL_Rect{7, 0, 35, 40}, {255, 255, 255, 255}, false},  // a clip moves the first group
      {1, SDL_Rect{0, 9, 48, 6}, {200, 120, 40, 255}, true},
      {4, {}, {255, 255, 255, 140}, false},  // faded: nothing is opaque
      {6, {}, {90, 255, 180, 255}, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    const std::vector<std::uint32_t> start = Backdrop(c.opaqueBackdrop);
    const bool untinted = c.tint.r == 255 && c.tint.g == 255 && c.tint.b == 255 && c.tint.a == 255;
    Sdl sdl(start);
    SDL_Texture* tex = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
    SDL_UpdateTexture(tex, nullptr, picture.data(), pw * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, c.tint.a);
    if (c.clip) SDL_RenderSetClipRect(sdl.renderer, &*c.clip);
    const SDL_Rect dst{c.dx, 3, pw, ph};
    SDL_RenderCopy(sdl.renderer, tex, nullptr, &dst);
    const std::vector<std::uint32_t> expected = sdl.Pixels();
    SDL_DestroyTexture(tex);
    const PixelRect clip = c.clip ? PixelRect{c.clip->x, c.clip->y, c.clip->x + c.clip->w, c.clip->y + c.clip->h}
                                  : PixelRect{0, 0, kW, kH};
    if (untinted) {
      std::vector<std::uint32_t> asSdl = start;
      blit::CopyBlendedAsRenderer({asSdl.data(), kW, kW, kH}, clip, {picture.data(), pw}, 0, 0, c.dx, 3, pw, ph);
      EXPECT_NE(asSdl, start);
      EXPECT_EQ(Compare(asSdl, expected, 0), "") << "by SDL's blend";
    }
    const blit::Tint tint{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
    std::vector<std::uint32_t> runs = start, columns = start;
    blit::Copy({runs.data(), kW, kW, kH}, clip, {picture.data(), pw}, 0, 0, c.dx, 3, pw, ph, tint, true, false, false);
    for (int x = 0; x < pw; ++x)
      blit::Copy({columns.data(), kW, kW, kH}, clip, {picture.data(), pw}, x, 0, c.dx + x, 3, 1, ph, tint, true, false,
                 false);
    EXPECT_NE(runs, start);
    EXPECT_EQ(Compare(runs, expected, kSdlSteps), "") << "by the frame's blend, against SDL's";
    EXPECT_EQ(Compare(runs, columns, 0), "") << "by the frame's blend, against one column at a time";
  }
}

// An untextured triangle of one colour lays what SDL's software renderer lays for it drawn blended:
// the same pixels covered and the same blend, exactly, for either winding, under clips, past the
// frame's edges, thin and nearly flat, opaque and translucent over opaque and half clear frames.
TEST(PixelBlitTest, FillsATriangleExactlyAsTheSoftwareRenderer) {
  struct Case {
    float x[3], y[3];
    SDL_Color colour;
    std::optional<SDL_Rect> clip;
    bool opaqueBackdrop;
  };
  const Case cases[] = {
      {{3, 40, 12}, {2, 9, 35}, {40, 170, 250, 255}, {}, true},
      {{3, 12, 40}, {2, 35, 9}, {40, 170, 250, 255}, {}, true},  // the other winding
      {{3.7f, 40.2f, 12.9f}, {2.5f, 9.99f, 35.1f}, {250, 30, 120, 140}, {}, true},
      {{-9, 60, 20}, {-4, 15, 55}, {10, 200, 90, 77}, {}, false},  // past every edge
      {{5, 44, 44}, {20, 20, 21}, {255, 255, 0, 255}, {}, true},   // a sliver a pixel high
      {{5, 44, 6}, {3, 30, 31}, {0, 0, 0, 200}, SDL_Rect{10, 8, 17, 13}, true},
      {{20, 20, 30}, {5, 30, 17}, {90, 90, 255, 255}, SDL_Rect{0, 16, 48, 2}, false},  // a vertical edge
      {{8, 8, 8}, {1, 20, 39}, {255, 0, 0, 255}, {}, true},                            // flat: nothing
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    const std::vector<std::uint32_t> start = Backdrop(c.opaqueBackdrop);
    Sdl sdl(start);
    SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
    if (c.clip) SDL_RenderSetClipRect(sdl.renderer, &*c.clip);
    SDL_Vertex v[3];
    blit::MappedPoint corners[3];
    for (int i = 0; i < 3; ++i) {
      v[i] = {{c.x[i], c.y[i]}, c.colour, {0, 0}};
      corners[i] = {static_cast<int>(c.x[i]), static_cast<int>(c.y[i]), 0, 0};
    }
    ASSERT_EQ(SDL_RenderGeometry(sdl.renderer, nullptr, v, 3, nullptr, 0), 0) << SDL_GetError();
    const std::vector<std::uint32_t> expected = sdl.Pixels();

    std::vector<std::uint32_t> mine = start;
    const PixelRect clip = c.clip ? PixelRect{c.clip->x, c.clip->y, c.clip->x + c.clip->w, c.clip->y + c.clip->h}
                                  : PixelRect{0, 0, kW, kH};
    blit::FillTriangle({mine.data(), kW, kW, kH}, clip, corners, {c.colour.r, c.colour.g, c.colour.b, c.colour.a});
    const bool flat = (corners[1].x - corners[0].x) * (corners[2].y - corners[0].y) ==
                      (corners[1].y - corners[0].y) * (corners[2].x - corners[0].x);
    if (!flat) {
      EXPECT_NE(expected, start) << "SDL draws something";
    }
    EXPECT_EQ(Compare(mine, expected, 0), "");
  }
}

}  // namespace
