// What a frame drawn in part draws again when a picture changes in a region only (a painted cell of
// a board) and when one glyph of laid text changes: only where the change shows, with the pixels of
// the same frames drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"
#include "tests/support/SoftwareFrame.hpp"

namespace changed_regions {
using namespace engine;

constexpr int kW = 200, kH = 160;

std::shared_ptr<Texture2D> Board(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(
          x, y, (x + y) % 3 == 0 ? Color(0, 0, 0, 0) : Color((x * 53 % 256) / 255.f, (y * 97 % 256) / 255.f, 0.4f, 1));
  t->filterPoint = true;
  t->Apply();
  return t;
}

void Draw(const Texture2D& t, Vec2 at, Vec2 size, Color tint = Color::White()) {
  const Vec2 corners[4] = {at, {at.x, at.y + size.y}, at + size, {at.x + size.x, at.y}};
  Renderer::DrawQuad(&t, corners, {0, 0, 1, 1}, tint);
}

int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, std::string& first) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && n++ == 0) first = std::to_string(i % kW) + ", " + std::to_string(i / kW);
  return n;
}

// A board of 10 x 8 cells stretched by an uneven step (16.3 pixels a cell) with a tinted layer under
// it, painted between frames by each case's changes; frames drawn in part against frames drawn whole.
TEST(ChangedRegionsTest, APaintedRegionDrawsAgainOnlyWhereItShows) {
  SDL_Init(0);
  struct Paint {
    int x, y, w, h;  // cells from the lower left; w 0: the whole picture marked changed
  };
  struct Case {
    const char* name;
    std::vector<Paint> changes;  // made before the same frame
    long long mostDrawn;         // pixels the frame after them may draw again
  };
  constexpr float kCell = 16.3f;
  // A cell shows as 17 x 17 pixels at most; a pixel more each side for the sampling's rounding.
  const long long cell = 20 * 20;
  const Case cases[] = {
      {"one cell", {{3, 2, 1, 1}}, cell},
      {"a corner cell", {{9, 7, 1, 1}}, cell},
      {"two cells apart in one frame", {{0, 0, 1, 1}, {9, 7, 1, 1}}, 2 * cell},
      {"a bomb's square", {{4, 3, 3, 3}}, 52 * 52},
      // More changes than are kept between frames: the whole board, still right.
      {"twenty cells in one frame", std::vector<Paint>(20, Paint{5, 5, 1, 1}), static_cast<long long>(kW) * kH},
      {"the whole picture", {{0, 0, 0, 0}}, static_cast<long long>(kW) * kH},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::uint32_t> part, whole;
    long long drawn = -1;
    for (bool retained : {true, false}) {
      const auto board = Board(10, 8);
      const auto under = Board(5, 4);
      hubtest::BoundFrame f(kW, kH, true, retained);
      auto frame = [&] {
        Renderer::BeginFrame();
        Renderer::Clear(Color(0.2f, 0.3f, 0.4f, 1));
        Draw(*under, {12, 9}, {kCell * 10, kCell * 8}, Color(1, 1, 1, 0.6f));
        Draw(*board, {12, 9}, {kCell * 10, kCell * 8});
        Renderer::EndFrame();
      };
      frame();
      frame();
      for (const Paint& p : k.changes) {
        for (int y = p.y; y < p.y + std::max(1, p.h); ++y)
          for (int x = p.x; x < p.x + std::max(1, p.w); ++x) board->SetPixel(x, y, Color(1, 0.1f, 0.6f, 1));
        if (p.w == 0)
          board->Apply();
        else
          board->Apply(p.x, p.y, p.w, p.h);
      }
      frame();
      if (retained) drawn = Renderer::lastDrawnArea();
      (retained ? part : whole) = f.Pixels();
    }
    std::string first;
    EXPECT_EQ(Differing(part, whole, first), 0) << "first at " << first;
    EXPECT_GT(drawn, 0) << "the change is drawn";
    EXPECT_LE(drawn, k.mostDrawn);
  }
}

// Laid text: upright quads of one glyph picture, two triangles each. One glyph gone, one moved or one
// recoloured draws again only about it.
TEST(ChangedRegionsTest, OneGlyphOfLaidTextDrawsAgainOnlyAboutItself) {
  SDL_Init(0);
  auto glyphs = std::make_shared<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) glyphs->SetPixel(x, y, Color(1, 1, 1, (x * 7 + y * 3) % 8 / 7.f));
  glyphs->Apply();
  // 12 x 6 glyphs of 11 x 13 pixels, 15 apart.
  auto text = [](int changed, int how) {
    std::vector<Vertex> v;
    for (int i = 0; i < 72; ++i) {
      if (i == changed && how == 0) continue;
      float x = 8.f + 15.f * static_cast<float>(i % 12), y = 20.f + 20.f * static_cast<float>(i / 12);
      Color c(0.2f, 0.1f, 0.1f, 1);
      if (i == changed && how == 1) x += 2;
      if (i == changed && how == 2) c = Color(0.9f, 0.1f, 0.1f, 1);
      const Vec2 p[6] = {{x, y + 13}, {x + 11, y + 13}, {x + 11, y}, {x + 11, y}, {x, y}, {x, y + 13}};
      const Vec2 uv[6] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
      for (int j = 0; j < 6; ++j) v.push_back({p[j], uv[j], c});
    }
    return v;
  };
  for (int how : {0, 1, 2}) {
    SCOPED_TRACE(how == 0 ? "gone" : how == 1 ? "moved" : "recoloured");
    std::vector<std::uint32_t> part, whole;
    long long drawn = -1;
    for (bool retained : {true, false}) {
      hubtest::BoundFrame f(kW, kH, true, retained);
      auto frame = [&](int changed) {
        Renderer::BeginFrame();
        Renderer::Clear(Color(0.9f, 0.9f, 0.8f, 1));
        Renderer::DrawTriangles(glyphs.get(), text(changed, how), {});
        Renderer::EndFrame();
      };
      frame(-1);
      frame(-1);
      frame(40);
      if (retained) drawn = Renderer::lastDrawnArea();
      (retained ? part : whole) = f.Pixels();
    }
    std::string first;
    EXPECT_EQ(Differing(part, whole, first), 0) << "first at " << first;
    EXPECT_GT(drawn, 0);
    // The glyph's 11 x 13 pixels and where it moved, a pixel more each side: not the text's 180 x 120.
    EXPECT_LE(drawn, 16 * 15);
  }
}

}  // namespace changed_regions
