// Sliced images are drawn as nine quads; wherever they are placed or scaled the quads must meet without a line
// between them, so a sliced picture of one colour looks exactly like the same picture drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteDraw.hpp"

namespace {
using namespace engine;

constexpr int kSize = 160;

class SlicedSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    Renderer::Bind(renderer_, kSize, kSize);
    auto tex = std::make_shared<Texture2D>(48, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) tex->SetPixel(x, y, Color(0.9f, 0.6f, 0.2f, 1));
    tex->Apply();
    auto s = std::make_shared<Sprite>(*Sprites::FromTexture(tex, "frame"));
    s->borderLeft = 13;
    s->borderRight = 11;
    s->borderBottom = 12;
    s->borderTop = 14;
    sliced_ = s;
  }
  void TearDown() override {
    Renderer::Unbind();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  std::shared_ptr<Texture2D> Draw(const Affine2& m, Rect r, bool sliced, float borderScale) {
    Renderer::Clear(Color::Black());
    SpriteDrawOptions o;
    o.sliced = sliced;
    o.borderScale = borderScale;
    DrawSprite(*sliced_, m, r, o);
    return Renderer::ReadPixels();
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SpriteRef sliced_;
};

TEST_F(SlicedSpriteTest, SlicesMeetExactlyAtEveryScaleAndPlacement) {
  struct Case {
    Vec2 offset;
    Rect rect;
    float borderScale;
  };
  // Fractional places and sizes, borders scaled up and down (as a canvas does), and a pop-in scale tween.
  std::vector<Case> cases = {
      {{0.f, 0.f}, {10.f, 10.f, 120.f, 90.f}, 1.f},         {{0.37f, 0.61f}, {10.3f, 9.7f, 117.4f, 83.9f}, 1.f},
      {{0.5f, 0.5f}, {20.5f, 20.5f, 100.5f, 60.5f}, 1.33f}, {{0.2f, 0.9f}, {7.6f, 12.2f, 131.1f, 77.7f}, 0.71f},
      {{0.f, 0.f}, {30.f, 30.f, 25.3f, 24.9f}, 1.f},  // smaller than its borders: they shrink
  };
  for (float s = 0.3f; s <= 1.21f; s += 0.07f) cases.push_back({{80.f, 80.f}, {-60.f, -45.f, 120.f, 90.f}, s});
  int index = 0;
  for (const Case& c : cases) {
    Affine2 m = Affine2::TRS(c.offset, 0.f, {1.f, 1.f});
    if (index >= 5) m = Affine2::TRS(c.offset, 0.f, {c.borderScale, c.borderScale});
    float borderScale = index >= 5 ? 1.f : c.borderScale;
    auto whole = Draw(m, c.rect, false, borderScale);
    auto sliced = Draw(m, c.rect, true, borderScale);
    ASSERT_TRUE(whole && sliced);
    int differing = 0, lit = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        Color a = whole->GetPixel(x, y), b = sliced->GetPixel(x, y);
        lit += a.r > 0.5f;
        differing += std::abs(a.r - b.r) > 0.02f || std::abs(a.g - b.g) > 0.02f || std::abs(a.b - b.b) > 0.02f;
      }
    EXPECT_GT(lit, 100) << "case " << index << " draws something";
    EXPECT_EQ(differing, 0) << "case " << index << ": the sliced picture differs from the whole one";
    ++index;
  }
}

}  // namespace
