// A picture stretched far beyond its size (a small background filling the screen) is stretched by SDL
// once, into a copy of the size it is drawn at, and that copy is laid on the frame pixel for pixel. The
// frames must be SDL's own stretch of the picture, whatever it is drawn over, tinted or faded, inside
// the frame or past its edges; and a small sprite moving over the background redraws only where it
// was and is, never the whole stretch again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "tests/support/SoftwareFrame.hpp"

namespace {
using namespace engine;

constexpr int kW = 160, kH = 200;

// A picture with detail in every channel (so that any resampling difference shows), opaque or with
// a band of half-transparent and clear pixels.
std::shared_ptr<Texture2D> Picture(int w, int h, bool opaque) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = opaque || y > h / 2 ? 1.f : (x % 3 == 0 ? 0.f : 0.5f);
      t->SetPixel(x, y, Color((x * 37 % w) / float(w), (y * 53 % h) / float(h), ((x + y) % 7) / 7.f, a));
    }
  t->Apply();
  return t;
}

void Quad(const Texture2D* t, float x, float y, float w, float h, Color tint) {
  const Vec2 c[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
  Renderer::DrawQuad(t, c, {0, 0, 1, 1}, tint);
}

// Stripes behind the picture: blending and tinting show against them.
const Color kGround(0.1f, 0.2f, 0.3f, 1), kStripe(0.9f, 0.6f, 0.2f, 1);
void Backdrop() {
  Renderer::Clear(kGround);
  for (int i = 0; i < 8; ++i) Renderer::FillRect({static_cast<float>(i * 20), 0, 10, static_cast<float>(kH)}, kStripe);
}

// A software frame for the renderer under test, and a second one that SDL alone draws into.
struct Frames : hubtest::BoundFrame {
  SDL_Surface* refFrame = nullptr;
  SDL_Renderer* ref = nullptr;
  explicit Frames(bool retained) : BoundFrame(kW, kH, true, retained) {
    SDL_Init(0);
    refFrame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ref = SDL_CreateSoftwareRenderer(refFrame);
  }
  ~Frames() {
    SDL_DestroyRenderer(ref);
    SDL_FreeSurface(refFrame);
  }
  // The picture as an SDL texture of the reference renderer, filtered as the renderer filters it.
  SDL_Texture* RefTexture(const Texture2D& t) const {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Texture* tex =
        SDL_CreateTexture(ref, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
    std::vector<std::uint32_t> argb;
    for (std::uint32_t p : t.pixels()) argb.push_back((p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu));
    SDL_UpdateTexture(tex, nullptr, argb.data(), t.width() * 4);
    return tex;
  }
  void RefBackdrop() const {
    SDL_RenderSetClipRect(ref, nullptr);
    SDL_SetRenderDrawBlendMode(ref, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(ref, kGround.R8(), kGround.G8(), kGround.B8(), 255);
    SDL_RenderClear(ref);
    SDL_SetRenderDrawColor(ref, kStripe.R8(), kStripe.G8(), kStripe.B8(), 255);
    for (int i = 0; i < 8; ++i) {
      const SDL_Rect r{i * 20, 0, 10, kH};
      SDL_RenderFillRect(ref, &r);
    }
  }
  // SDL's own copy of a picture at (x, y) (y up) of w x h, as the renderer asks it of SDL.
  void RefCopy(SDL_Texture* tex, bool opaque, float x, float y, float w, float h, SDL_Color c) const {
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{x, static_cast<float>(kH) - y - h, w, h};
    SDL_RenderCopyF(ref, tex, nullptr, &dst);
  }
  std::vector<std::uint32_t> RefPixels() const {
    SDL_RenderFlush(ref);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH);
    SDL_RenderReadPixels(ref, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4);
    return px;
  }
};

struct Case {
  const char* name;
  bool opaque;
  float x, y, w, h;  // where the picture is drawn (y up)
  Color tint;
  bool clipped;  // drawn under a clip that cuts it
  bool copied;   // expected: stretched once into a copy (else by SDL at every draw)
};

TEST(StretchedCopyTest, AStretchedPictureIsSdlsOwnStretchAndIsStretchedOnceWhenItsPixelsAllowIt) {
  const Case cases[] = {
      {"past every edge, opaque", true, -13, -21, 187, 243, Color::White(), false, true},
      {"past the left and bottom edges, tinted", true, -7, -9, 121, 150, Color(1, 0.5f, 0.25f, 1), false, true},
      {"past the right and top edges, faded", true, 60, 90, 130, 140, Color(1, 1, 1, 0.45f), false, true},
      {"past an edge, with transparency", false, -5, 40, 140, 130, Color::White(), false, true},
      {"past an edge, with transparency, tinted and faded", false, 30, -30, 150, 160, Color(0.6f, 1, 0.8f, 0.7f), false,
       true},
      {"inside the frame, opaque", true, 10, 20, 133, 157, Color::White(), false, true},
      {"inside the frame, with transparency, faded", false, 4, 6, 150, 180, Color(1, 1, 1, 0.6f), false, true},
      {"inside the frame, cut by its clip", true, 10, 20, 133, 157, Color::White(), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frames f(false);
    auto picture = Picture(27, 31, c.opaque);
    SDL_Texture* refTex = f.RefTexture(*picture);
    const SDL_Color tint{c.tint.R8(), c.tint.G8(), c.tint.B8(), c.tint.A8()};
    const Rect clip{25, 30, 90, 100};
    std::vector<long long> stretched;
    for (int i = 0; i < 3; ++i) {
      const long long before = Renderer::stretches();
      Renderer::ResetStats();
      Backdrop();
      if (c.clipped) Renderer::PushClip(clip);
      Quad(picture.get(), c.x, c.y, c.w, c.h, c.tint);
      if (c.clipped) Renderer::PopClip();
      stretched.push_back(Renderer::stretches() - before);
    }
    f.RefBackdrop();
    if (c.clipped) {
      const SDL_Rect r{25, kH - 130, 90, 100};
      SDL_RenderSetClipRect(f.ref, &r);
    }
    f.RefCopy(refTex, c.opaque, c.x, c.y, c.w, c.h, tint);
    EXPECT_EQ(Renderer::ReadPixels()->pixels(), f.RefPixels());
    if (c.copied)
      EXPECT_EQ(stretched, (std::vector<long long>{1, 0, 0})) << "stretched once, then copied";
    else
      EXPECT_EQ(stretched, (std::vector<long long>{1, 1, 1})) << "left to SDL, which samples from the clip's edge";
    SDL_DestroyTexture(refTex);
  }
}

// A background past the frame's edges (as a scene's is, drawn a little larger than the screen) and an
// opaque sprite moving over it, frame by frame.
void DrawScene(int i, const Texture2D& background, const Texture2D& sprite) {
  Renderer::ResetStats();
  Renderer::BeginFrame();
  Renderer::Clear(kGround);
  Quad(&background, -8, -12, 176, 226, Color::White());
  Quad(&sprite, static_cast<float>(20 + 3 * i), static_cast<float>(150 - 4 * i), 12, 10, Color::White());
  Renderer::EndFrame();
}

TEST(StretchedCopyTest, ASpriteMovingOverAStretchedBackgroundRedrawsOnlyItsOwnPlacesAsSdlWouldDrawThem) {
  constexpr int kFrames = 30;
  auto background = Picture(22, 30, true), sprite = Picture(12, 10, true);
  std::vector<std::vector<std::uint32_t>> whole, expected;
  {
    Frames f(false);
    SDL_Texture* refBackground = f.RefTexture(*background);
    SDL_Texture* refSprite = f.RefTexture(*sprite);
    for (int i = 0; i < kFrames; ++i) {
      DrawScene(i, *background, *sprite);
      whole.push_back(Renderer::ReadPixels()->pixels());
      SDL_SetRenderDrawColor(f.ref, kGround.R8(), kGround.G8(), kGround.B8(), 255);
      SDL_RenderClear(f.ref);
      f.RefCopy(refBackground, true, -8, -12, 176, 226, {255, 255, 255, 255});
      f.RefCopy(refSprite, true, static_cast<float>(20 + 3 * i), static_cast<float>(150 - 4 * i), 12, 10,
                {255, 255, 255, 255});
      expected.push_back(f.RefPixels());
    }
    SDL_DestroyTexture(refBackground);
    SDL_DestroyTexture(refSprite);
  }
  Frames f(true);
  const long long before = Renderer::stretches();
  for (int i = 0; i < kFrames; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    DrawScene(i, *background, *sprite);
    const auto shot = Renderer::ReadPixels()->pixels();
    EXPECT_EQ(shot, whole[static_cast<std::size_t>(i)]);
    EXPECT_EQ(shot, expected[static_cast<std::size_t>(i)]);
    // The sprite's last place and its new one (a pixel wider all round), not the background.
    if (i > 0) {
      EXPECT_LT(Renderer::lastDrawnArea(), kW * kH / 20);
    }
  }
  EXPECT_EQ(Renderer::stretches() - before, 1) << "the background is stretched once, in the first frame";
  EXPECT_NE(whole.front(), whole.back()) << "the sprite moves";
}

}  // namespace
