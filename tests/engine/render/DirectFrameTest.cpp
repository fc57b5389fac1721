// Frames drawn into the off-screen frame directly, and in part, end up as the same frames drawn whole:
// a picture growing frame by frame (stretched from its halvings while it moves, then scaled once where
// it stops), a picture shrunk to a fixed size, a fading tinted copy, a mirrored one, a dim and a clip,
// over a few dozen frames in which only some of them change. The same frames through SDL alone (no
// direct frame) look the same within SDL's own rounding.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ScaledCache.hpp"

namespace {
using namespace engine;

constexpr int kW = 120, kH = 100, kFrames = 40;

std::shared_ptr<Texture2D> Picture(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float ring = ((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2)) < (w * w / 5) ? 1.f : 0.f;
      t->SetPixel(x, y, Color(x / float(w), y / float(h), 0.5f, ring > 0 ? ((x + y) % 3 ? 1.f : 0.6f) : 0.f));
    }
  t->Apply();
  return t;
}

void Quad(const Texture2D* t, float x, float y, float w, float h, Color tint, bool mirrored = false) {
  Vec2 c[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
  Renderer::DrawQuad(t, c, mirrored ? Rect{1, 0, -1, 1} : Rect{0, 0, 1, 1}, tint);
}

// One frame of the scene: what changes is a function of the frame number only.
void DrawFrame(int i, const Texture2D& grows, const Texture2D& still) {
  Renderer::ResetStats();
  Renderer::BeginFrame();
  Renderer::Clear(Color(0.2f, 0.3f, 0.4f, 1));
  Quad(&still, 5, 5, 37, 31, Color::White());                                          // shrunk once
  const float size = i < 25 ? 12.f + 3.3f * static_cast<float>(i) : 12.f + 3.3f * 25;  // grows, then stops
  Quad(&grows, 40, 10, size, size * 0.8f, Color::White());
  if (i % 4 < 2) Quad(&still, 70, 55, 40, 40, Color(1, 0.6f, 0.3f, 0.2f + 0.02f * static_cast<float>(i)));
  Quad(&still, 8, 50, 30, 30, Color::White(), true);
  Renderer::PushClip({0, 0, 60, 45});
  Renderer::FillRect({10 + static_cast<float>(i % 7), 0, 70, 30}, Color(0, 0, 0, 0.45f));
  Renderer::PopClip();
  Renderer::EndFrame();
}

std::vector<std::vector<std::uint32_t>> Shoot(bool direct, bool retained) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  Renderer::Bind(renderer, kW, kH);
  if (direct) Renderer::SetDirectTarget(frame);
  Renderer::SetRetained(retained);
  auto grows = Picture(90, 80), still = Picture(64, 56);
  std::vector<std::vector<std::uint32_t>> shots;
  for (int i = 0; i < kFrames; ++i) {
    DrawFrame(i, *grows, *still);
    auto shot = Renderer::ReadPixels();
    shots.push_back(shot->pixels());
  }
  Renderer::Unbind();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
  return shots;
}

TEST(DirectFrameTest, FramesDrawnInPartEqualFramesDrawnWholeAndSdlsOwn) {
  SDL_Init(0);
  const auto part = Shoot(true, true);
  const auto whole = Shoot(true, false);
  const auto sdl = Shoot(false, false);
  ASSERT_EQ(part.size(), whole.size());
  for (int i = 0; i < kFrames; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(part[static_cast<std::size_t>(i)], whole[static_cast<std::size_t>(i)]);
    // SDL's blending divides by 256 and its stretching rounds apart: a few steps, no more.
    int far = 0;
    const auto& a = whole[static_cast<std::size_t>(i)];
    const auto& b = sdl[static_cast<std::size_t>(i)];
    for (std::size_t p = 0; p < a.size(); ++p)
      for (int c = 0; c < 24; c += 8)
        far += std::abs(static_cast<int>((a[p] >> c) & 0xffu) - static_cast<int>((b[p] >> c) & 0xffu)) > 24;
    EXPECT_LT(far, kW * kH / 50) << "more than the edges of stretched pictures differ from SDL's drawing";
  }
  EXPECT_NE(whole.front(), whole.back()) << "the frames change";
}

}  // namespace

namespace {
// The renderer bound to a software frame of its own, drawn into directly.
struct DirectRenderer {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  DirectRenderer() {
    Renderer::Bind(renderer, kW, kH);
    Renderer::SetDirectTarget(frame);
  }
  ~DirectRenderer() {
    Renderer::Unbind();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
  }
};

// SDL's own drawing to compare with: another software frame with the picture uploaded, linearly scaled.
struct SdlReference {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  SDL_Texture* texture = nullptr;
  SdlReference(const Texture2D& picture, SDL_BlendMode blend) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width(),
                                picture.height());
    std::vector<std::uint32_t> argb;
    for (std::uint32_t p : picture.pixels())
      argb.push_back((p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu));
    SDL_UpdateTexture(texture, nullptr, argb.data(), picture.width() * 4);
    SDL_SetTextureBlendMode(texture, blend);
  }
  ~SdlReference() {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
  }
  std::vector<std::uint32_t> Pixels() {
    SDL_RenderFlush(renderer);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kW) * kH);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kW * 4);
    return out;
  }
};
}  // namespace

TEST(DirectFrameTest, AMirroredOpaquePictureStretchedWhileItGrowsIsSdlsUnblendedCopy) {
  // While its size changes a mirrored picture is stretched by SDL's general copy, blended (which spares
  // that path a mask and a turned mask the drawn size): for an opaque picture the frames are those of
  // the unblended copy, over a background it would show through if any pixel were not.
  SDL_Init(0);
  auto picture = std::make_shared<Texture2D>(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) picture->SetPixel(x, y, Color(x / 40.f, y / 30.f, (x * y) % 5 / 5.f, 1));
  picture->Apply();
  DirectRenderer direct;
  SdlReference ref(*picture, SDL_BLENDMODE_NONE);
  for (int i = 0; i < 12; ++i) {
    const int w = 44 + 3 * i, h = 33 + 2 * i;
    Renderer::ResetStats();
    Renderer::Clear(Color(0.9f, 0.1f, 0.8f, 1));
    Quad(picture.get(), 10, 12, static_cast<float>(w), static_cast<float>(h), Color::White(), true);
    if (i == 0) continue;  // first drawn: settled, scaled once and copied by the blitter
    SCOPED_TRACE("frame " + std::to_string(i));
    SDL_SetRenderDrawColor(ref.renderer, 230, 26, 204, 255);
    SDL_RenderClear(ref.renderer);
    const SDL_FRect dst{10, static_cast<float>(kH - 12 - h), static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyExF(ref.renderer, ref.texture, nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
    EXPECT_EQ(Renderer::ReadPixels()->pixels(), ref.Pixels());
  }
}

TEST(DirectFrameTest, AQuarterTurnedPictureDrawnSmallerIsStretchedOnceIntoACopyAndKeepsSdlsPixels) {
  // SDL stretches a turned picture to its drawn size before it turns it, in every frame; the renderer
  // turns a held copy of that stretch instead, made by SDL's own copy: the frames keep SDL's pixels.
  SDL_Init(0);
  auto picture = std::make_shared<Texture2D>(70, 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 70; ++x)
      picture->SetPixel(x, y, Color(x / 70.f, y / 50.f, (x * y) % 7 / 7.f, (x + 2 * y) % 5 == 0 ? 0.4f : 1.f));
  picture->Apply();
  DirectRenderer direct;
  SdlReference ref(*picture, SDL_BLENDMODE_BLEND);
  // Turned a quarter each way, 28 x 20 drawn (its sides across the screen's 20 x 28).
  for (const double angle : {90.0, -90.0}) {
    SCOPED_TRACE("angle " + std::to_string(angle));
    const float x = 30, y = 40, w = 28, h = 20;
    const Vec2 centre{x + h / 2, y + w / 2};
    Vec2 c[4];
    const Vec2 xAxis = angle > 0 ? Vec2{0, -w} : Vec2{0, w}, yAxis = angle > 0 ? Vec2{h, 0} : Vec2{-h, 0};
    c[0] = centre - xAxis * 0.5f - yAxis * 0.5f;
    c[1] = c[0] + yAxis;
    c[2] = c[1] + xAxis;
    c[3] = c[0] + xAxis;
    for (int i = 0; i < 3; ++i) {
      Renderer::ResetStats();
      Renderer::Clear(Color(0.1f, 0.5f, 0.3f, 1));
      Renderer::DrawQuad(picture.get(), c, {0, 0, 1, 1}, Color::White());
      SDL_SetRenderDrawColor(ref.renderer, 26, 128, 77, 255);
      SDL_RenderClear(ref.renderer);
      const SDL_FRect dst{centre.x - w / 2, kH - centre.y - h / 2, w, h};
      SDL_RenderCopyExF(ref.renderer, ref.texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
      EXPECT_EQ(Renderer::ReadPixels()->pixels(), ref.Pixels()) << "frame " << i;
    }
    bool madeAgain = false;
    ScaledCache::GetMade(*picture, 0, 0, 70, 50, 28, 20, [&] {
      madeAgain = true;
      return std::shared_ptr<Texture2D>();
    });
    EXPECT_FALSE(madeAgain) << "the stretch to the drawn size is held";
  }
}

namespace {
// Corners (y up) of a w x h picture turned by a quarter (`turns`: 1 or 3) about `centre`, mirrored
// across its own width when `mirrored`, in the order the renderer takes them.
void QuarterTurnedCorners(Vec2 centre, float w, float h, int turns, bool mirrored, Vec2 c[4]) {
  const Vec2 xAxis = turns == 1 ? Vec2{0, -w} : Vec2{0, w};
  Vec2 yAxis = turns == 1 ? Vec2{h, 0} : Vec2{-h, 0};
  if (mirrored) yAxis = yAxis * -1.f;
  c[0] = centre - xAxis * 0.5f - yAxis * 0.5f;
  c[1] = c[0] + yAxis;
  c[2] = c[1] + xAxis;
  c[3] = c[0] + xAxis;
}
}  // namespace

TEST(DirectFrameTest, QuarterTurnedPicturesAreLaidFromTheirHeldTurnWithSdlsPixels) {
  // The frame lays a quarter-turned picture from the surface SDL turns it into, held from its first
  // drawing: at its own size, shrunk and grown, either way round, mirrored, a part of it, between whole
  // pixels, past the frame's edges and under clips, its frames are SDL's own turned copy, pixel for pixel.
  SDL_Init(0);
  auto picture = std::make_shared<Texture2D>(33, 21);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 33; ++x)
      picture->SetPixel(x, y,
                        Color(x / 33.f, y / 21.f, (x * y) % 7 / 7.f, (x + 2 * y) % 5 == 0 ? 0.4f : (x % 9 ? 1.f : 0)));
  picture->Apply();
  struct Case {
    Vec2 centre;
    float w, h;
    int turns;
    bool mirrored;
    Rect uv;
    std::optional<Rect> clip;  // y up, as pushed
  };
  const Case cases[] = {
      {{50, 50}, 33, 21, 1, false, {0, 0, 1, 1}, {}},                    // its own size
      {{50, 50}, 33, 21, 3, false, {0, 0, 1, 1}, {}},                    // the other way
      {{41.5f, 60.5f}, 33, 21, 1, false, {0, 0, 1, 1}, {}},              // between pixels
      {{45, 52}, 20, 14, 3, false, {0, 0, 1, 1}, {}},                    // shrunk
      {{60, 40}, 51, 37, 1, false, {0, 0, 1, 1}, {}},                    // grown
      {{47.3f, 50.8f}, 27.5f, 17.25f, 1, false, {0, 0, 1, 1}, {}},       // a size between pixels
      {{50, 50}, 33, 21, 1, true, {0, 0, 1, 1}, {}},                     // mirrored
      {{50, 50}, 33, 21, 3, false, {1, 0, -1, 1}, {}},                   // a reversed region
      {{55, 45}, 16, 12, 1, false, {0.25f, 0.2f, 0.5f, 0.6f}, {}},       // a part of it
      {{55, 45}, 17, 13, 3, false, {0.25f, 0.2f, 0.5f, 0.6f}, {}},       // a part at its own size
      {{5, 95}, 33, 21, 3, false, {0, 0, 1, 1}, {}},                     // off the top left
      {{115, 4}, 40, 30, 1, false, {0, 0, 1, 1}, {}},                    // off the bottom right
      {{50, 50}, 33, 21, 1, false, {0, 0, 1, 1}, Rect{44, 41, 13, 20}},  // cut by a clip
      {{50, 50}, 30, 22, 3, true, {0, 0, 1, 1}, Rect{0, 49, 120, 2}},    // a strip of it
  };
  DirectRenderer direct;
  SdlReference ref(*picture, SDL_BLENDMODE_BLEND);
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    Vec2 corners[4];
    QuarterTurnedCorners(c.centre, c.w, c.h, c.turns, c.mirrored, corners);
    // SDL's own drawing of the same turn, as the renderer asks SDL for it.
    const Vec2 xAxis = corners[3] - corners[0], yAxis = corners[1] - corners[0];
    const double angle = std::atan2(-xAxis.y, xAxis.x) * 180.0 / kPi;
    int flip = SDL_FLIP_NONE;
    if ((Vec2::Cross(xAxis, yAxis) < 0) != (c.uv.height < 0)) flip |= SDL_FLIP_VERTICAL;
    if (c.uv.width < 0) flip |= SDL_FLIP_HORIZONTAL;
    const float u0 = std::min(c.uv.x, c.uv.x + c.uv.width), v0 = std::min(c.uv.y, c.uv.y + c.uv.height);
    const SDL_Rect src{static_cast<int>(std::lround(u0 * 33)), static_cast<int>(std::lround(v0 * 21)),
                       static_cast<int>(std::lround(std::fabs(c.uv.width) * 33)),
                       static_cast<int>(std::lround(std::fabs(c.uv.height) * 21))};
    const SDL_FRect dst{c.centre.x - c.w / 2, kH - c.centre.y - c.h / 2, c.w, c.h};
    SDL_SetRenderDrawColor(ref.renderer, 26, 128, 77, 255);
    SDL_RenderClear(ref.renderer);
    if (c.clip) {
      const SDL_Rect clip{static_cast<int>(c.clip->x), static_cast<int>(kH - c.clip->yMax()),
                          static_cast<int>(c.clip->width), static_cast<int>(c.clip->height)};
      SDL_RenderSetClipRect(ref.renderer, &clip);
    }
    SDL_RenderCopyExF(ref.renderer, ref.texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_RenderSetClipRect(ref.renderer, nullptr);
    const std::vector<std::uint32_t> expected = ref.Pixels();
    for (int frame = 0; frame < 3; ++frame) {
      Renderer::ResetStats();
      Renderer::Clear(Color(0.1f, 0.5f, 0.3f, 1));
      if (c.clip) Renderer::PushClip(*c.clip);
      Renderer::DrawQuad(picture.get(), corners, c.uv, Color::White());
      if (c.clip) Renderer::PopClip();
      const std::vector<std::uint32_t> mine = Renderer::ReadPixels()->pixels();
      ASSERT_EQ(mine, expected) << "frame " << frame;
    }
  }
}

TEST(DirectFrameTest, UntexturedTrianglesAreLaidAsSdlsSoftwareRendererLaysThem) {
  // Lines of one colour (strips, round joints and caps: fans of small triangles), a pair that makes a
  // rectangle (which SDL fills as one), a shaded triangle and translucent ones, under a clip and past the
  // frame's edges: the frame's own triangles leave SDL's pixels.
  SDL_Init(0);
  auto style = [](Color from, Color to, float width) {
    LineStyle s;
    s.startWidth = s.endWidth = width;
    s.startColor = from;
    s.endColor = to;
    s.numCornerVertices = 5;
    s.numCapVertices = 6;
    return s;
  };
  const Color blue(0.3f, 0.75f, 1, 1), glass(1, 0.4f, 0.2f, 0.55f);
  struct Case {
    LineMesh mesh;
    std::optional<Rect> clip;
  };
  // Two triangles SDL takes for a rectangle (their outer corners on its sides), and the same rectangle
  // split the other way, which it draws as triangles.
  LineMesh rectangle, split;
  for (const Vec2 p : {Vec2{10, 40}, Vec2{70, 40}, Vec2{70, 10}, Vec2{10, 10}})
    rectangle.vertices.push_back({p, {}, glass});
  rectangle.indices = {0, 1, 2, 0, 2, 3};
  for (const Vec2 p : {Vec2{10, 10}, Vec2{10, 40}, Vec2{70, 40}, Vec2{70, 10}})
    split.vertices.push_back({p, {}, glass});
  split.indices = {0, 1, 2, 0, 2, 3};
  LineMesh shaded;
  shaded.vertices = {{{5, 5}, {}, blue}, {{100, 30}, {}, glass}, {{40, 90}, {}, Color(0, 1, 0, 1)}};
  shaded.indices = {0, 1, 2};
  const Case cases[] = {
      {BuildLineMesh({{12, 15}, {60, 80}, {100, 35}, {70, 12}}, style(blue, blue, 7)), {}},
      {BuildLineMesh({{12.3f, 15.7f}, {61.1f, 79.4f}, {99.5f, 20.2f}}, style(glass, glass, 5.5f)), {}},
      {BuildLineMesh({{-10, 50}, {60, 110}, {130, 50}}, style(blue, blue, 9)), {}},
      {BuildLineMesh({{12, 15}, {60, 80}, {100, 35}}, style(blue, blue, 7)), Rect{30, 20, 40, 50}},
      {BuildLineMesh({{20, 20}, {20, 80}, {90, 80}}, style(glass, glass, 6)), {}},  // straight up and across
      {rectangle, {}},
      {split, Rect{30, 0, 60, 30}},
      {shaded, {}},
  };
  DirectRenderer direct;
  SDL_SetRenderDrawBlendMode(direct.renderer, SDL_BLENDMODE_BLEND);  // as the app's display sets it
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* ref = SDL_CreateSoftwareRenderer(frame);
  SDL_SetRenderDrawBlendMode(ref, SDL_BLENDMODE_BLEND);
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index++));
    ASSERT_FALSE(c.mesh.indices.empty());
    std::vector<SDL_Vertex> screen;
    for (const Vertex& v : c.mesh.vertices)
      screen.push_back({{v.position.x, kH - v.position.y},
                        {v.color.R8(), v.color.G8(), v.color.B8(), v.color.A8()},
                        {v.uv.x, v.uv.y}});
    SDL_SetRenderDrawColor(ref, 40, 30, 90, 255);
    SDL_RenderClear(ref);
    if (c.clip) {
      const SDL_Rect clip{static_cast<int>(c.clip->x), static_cast<int>(kH - c.clip->yMax()),
                          static_cast<int>(c.clip->width), static_cast<int>(c.clip->height)};
      SDL_RenderSetClipRect(ref, &clip);
    }
    ASSERT_EQ(SDL_RenderGeometry(ref, nullptr, screen.data(), static_cast<int>(screen.size()), c.mesh.indices.data(),
                                 static_cast<int>(c.mesh.indices.size())),
              0);
    SDL_RenderSetClipRect(ref, nullptr);
    SDL_RenderFlush(ref);
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(kW) * kH);
    SDL_RenderReadPixels(ref, nullptr, SDL_PIXELFORMAT_RGBA32, expected.data(), kW * 4);

    Renderer::ResetStats();
    Renderer::Clear(Color(40 / 255.f, 30 / 255.f, 90 / 255.f, 1));
    if (c.clip) Renderer::PushClip(*c.clip);
    Renderer::DrawTriangles(nullptr, c.mesh.vertices, c.mesh.indices);
    if (c.clip) Renderer::PopClip();
    const std::vector<std::uint32_t> mine = Renderer::ReadPixels()->pixels();
    EXPECT_EQ(mine, expected);
  }
  SDL_DestroyRenderer(ref);
  SDL_FreeSurface(frame);
}
