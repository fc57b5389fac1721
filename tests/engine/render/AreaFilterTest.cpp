// The scaled copies of a picture held in memory are its area average, pixel for pixel as the plain
// definition makes it (each result pixel the alpha-weighted mean of the source pixels it covers, with
// the share of each it covers), whatever the ratio on each side, the region read and the part made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ScaledCache.hpp"

namespace {
using namespace engine;

// Colours and alphas that change from pixel to pixel, clear ones among them.
std::shared_ptr<Texture2D> NoisyPicture(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  auto& px = t->mutablePixels();
  std::uint32_t seed = 12345;
  for (auto& p : px) {
    seed = seed * 1103515245u + 12345u;
    const std::uint32_t a = (seed >> 28) % 4 == 0 ? 0u : (seed >> 28) % 4 == 1 ? 255u : (seed >> 8) & 0xffu;
    p = (seed & 0xffffffu) | (a << 24);
  }
  t->Apply();
  return t;
}

// Result pixel (x, y) of the region scaled to w x h, from the definition.
std::uint32_t AreaAverage(const Texture2D& t, int sx, int sy, int sw, int sh, int w, int h, int x, int y) {
  const float fx = static_cast<float>(sw) / static_cast<float>(w), fy = static_cast<float>(sh) / static_cast<float>(h);
  const float x0 = sx + x * fx, x1 = x0 + std::max(fx, 1.f), y0 = sy + y * fy, y1 = y0 + std::max(fy, 1.f);
  float r = 0, g = 0, b = 0, a = 0, weights = 0;
  for (int yy = static_cast<int>(y0); yy < std::min(static_cast<int>(std::ceil(y1)), sy + sh); ++yy) {
    const float wy = std::min(y1, yy + 1.f) - std::max(y0, static_cast<float>(yy));
    if (wy <= 0) continue;
    for (int xx = static_cast<int>(x0); xx < std::min(static_cast<int>(std::ceil(x1)), sx + sw); ++xx) {
      const float wx = std::min(x1, xx + 1.f) - std::max(x0, static_cast<float>(xx));
      if (wx <= 0) continue;
      const std::uint32_t p = t.pixels()[static_cast<std::size_t>(std::clamp(yy, 0, t.height() - 1)) * t.width() +
                                         static_cast<std::size_t>(std::clamp(xx, 0, t.width() - 1))];
      const float pa = static_cast<float>(p >> 24) / 255.f, weight = wx * wy;
      r += static_cast<float>(p & 0xff) * pa * weight;
      g += static_cast<float>((p >> 8) & 0xff) * pa * weight;
      b += static_cast<float>((p >> 16) & 0xff) * pa * weight;
      a += pa * weight;
      weights += weight;
    }
  }
  if (!(a > 0 && weights > 0)) return 0;
  auto channel = [a](float sum) { return static_cast<std::uint32_t>(std::clamp(sum / a, 0.f, 255.f) + 0.5f); };
  const auto alpha = static_cast<std::uint32_t>(std::clamp(a / weights, 0.f, 1.f) * 255.f + 0.5f);
  return channel(r) | (channel(g) << 8) | (channel(b) << 16) | (alpha << 24);
}

TEST(AreaFilter, CopiesAreTheAreaAverageOfTheirRegion) {
  const auto picture = NoisyPicture(97, 61);
  struct Case {
    const char* what;
    int sx, sy, sw, sh, w, h;
    ScaledCache::Part part;  // all of the copy when empty
  };
  const Case cases[] = {
      {"a little smaller", 0, 0, 97, 61, 90, 57, {}},
      {"nearly half on one side only", 0, 0, 97, 61, 49, 60, {}},
      {"grown a little", 0, 0, 97, 61, 110, 70, {}},
      {"grown on one side, shrunk on the other", 0, 0, 97, 61, 150, 40, {}},
      {"the same size (a slice cut out as it is)", 10, 7, 40, 30, 40, 30, {}},
      {"a slice in from the edges", 13, 9, 70, 44, 51, 33, {}},
      {"a slice at the far corner", 80, 50, 17, 11, 12, 9, {}},
      {"one row and one column", 5, 5, 60, 1, 45, 1, {}},
      {"a part of the copy", 0, 0, 97, 61, 80, 50, {17, 11, 30, 20}},
      {"a part of a slice's copy at its edge", 20, 10, 60, 40, 55, 37, {40, 30, 15, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScaledCache::Part part = c.part.w > 0 ? c.part : ScaledCache::Part{0, 0, c.w, c.h};
    const ScaledCache::Part asked = part;
    const auto copy = c.part.w > 0 ? ScaledCache::GetPart(*picture, c.sx, c.sy, c.sw, c.sh, c.w, c.h, part)
                                   : ScaledCache::Get(*picture, c.sx, c.sy, c.sw, c.sh, c.w, c.h);
    ASSERT_TRUE(copy);
    ASSERT_EQ(part, asked);
    ASSERT_EQ(copy->width(), part.w);
    ASSERT_EQ(copy->height(), part.h);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < part.h; ++y)
      for (int x = 0; x < part.w; ++x) {
        const std::uint32_t want = AreaAverage(*picture, c.sx, c.sy, c.sw, c.sh, c.w, c.h, part.x + x, part.y + y);
        const std::uint32_t got = copy->pixels()[static_cast<std::size_t>(y) * part.w + x];
        if (got != want && wrong++ == 0)
          first = "at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got) + " instead of " +
                  std::to_string(want);
      }
    EXPECT_EQ(wrong, 0) << first;
  }
}

}  // namespace
