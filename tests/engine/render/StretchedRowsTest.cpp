// A stretched picture's rows that repeat (a zoomed-in cell laid over a plain board) are copied from the
// row laid just before them instead of being laid again: the frame must come out exactly as when every
// row is sampled and laid, at every zoom, offset and clip, over boards that repeat, boards whose rows
// differ by one step of one channel at one pixel, and boards that never repeat.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelBlit.hpp"

namespace {
using namespace engine;

constexpr int kW = 131, kH = 97;

// Every row sampled from the picture and laid by Copy, whatever lies under it.
void StretchRowByRow(const blit::Target& dst, const PixelRect& clip, const blit::Source& src, int sw, int sh, int dx,
                     int dy, int dw, int dh, blit::Tint tint, bool blend) {
  const PixelRect area = PixelRect{dx, dy, dx + dw, dy + dh}.Intersect(clip).Intersect({0, 0, dst.width, dst.height});
  if (area.empty()) return;
  const std::uint64_t stepX = (static_cast<std::uint64_t>(sw) << 16) / static_cast<std::uint64_t>(dw);
  const std::uint64_t stepY = (static_cast<std::uint64_t>(sh) << 16) / static_cast<std::uint64_t>(dh);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(area.x1 - area.x0));
  for (int y = area.y0; y < area.y1; ++y) {
    const int sy = static_cast<int>((stepY / 2 + stepY * static_cast<std::uint64_t>(y - dy)) >> 16);
    for (int x = area.x0; x < area.x1; ++x) {
      const int sx = static_cast<int>((stepX / 2 + stepX * static_cast<std::uint64_t>(x - dx)) >> 16);
      row[static_cast<std::size_t>(x - area.x0)] = src.pixels[sy * src.pitch + sx];
    }
    blit::Copy(dst, {area.x0, y, area.x1, y + 1}, {row.data(), area.x1 - area.x0}, 0, 0, area.x0, y, area.x1 - area.x0,
               1, tint, blend, false, false);
  }
}

// Cells of a colouring board's layers: opaque, half clear, faint and clear, neighbours far apart.
std::vector<std::uint32_t> Cells(int w, int h) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h));
  const std::uint32_t alphas[] = {255, 0, 128, 255, 37, 255, 0, 200};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p[static_cast<std::size_t>(y * w + x)] =
          (alphas[(x * 3 + y * 5) % 8] << 24) | static_cast<std::uint32_t>(((x * 71) % 256) << 16) |
          static_cast<std::uint32_t>(((y * 113) % 256) << 8) | static_cast<std::uint32_t>((x * 37 + y * 59) % 256);
  return p;
}

enum class Board { Plain, Lined, OneStepApart, Noise };

// What lies under the stretch before it is laid.
std::vector<std::uint32_t> Under(Board b) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(kW * kH), 0xfff5ede4u);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint32_t& q = p[static_cast<std::size_t>(y * kW + x)];
      switch (b) {
        case Board::Plain:
          break;
        case Board::Lined:  // grid lines, one of them half clear
          if (x % 23 < 2) q = 0xff8a8a8au;
          if (y % 17 < 2) q = y % 34 < 2 ? 0x80404040u : 0xff707070u;
          break;
        case Board::OneStepApart:  // each row one step of blue apart from the one above, at a place of its own
          if (y % 3 == 1 && x == (y * 41) % kW) q += 1;
          if (y % 3 == 2 && x == kW - 1) q += 1;
          break;
        case Board::Noise:
          q = 0xff000000u | static_cast<std::uint32_t>((y * kW + x) * 2654435761u >> 8);
          break;
      }
    }
  return p;
}

TEST(StretchedRowsTest, RepeatedRowsComeOutAsEveryRowLaid) {
  struct Placement {
    int sw, sh, dx, dy, dw, dh;
  };
  const Placement placements[] = {
      {8, 6, 3, 2, 120, 90},        // whole steps of 15
      {9, 7, 1, 4, 218, 170},       // cells of about 24.2 pixels, past the frame's edges
      {11, 9, -37, -51, 271, 221},  // panned: starting off the frame by part of a cell
      {7, 5, -5, -8, 140, 101},     // uneven cell heights
      {13, 11, 2, 3, 26, 22},       // cells of two pixels
      {12, 10, 4, 6, 100, 9},       // shrunk in height: no row repeats
  };
  const PixelRect clips[] = {{0, 0, kW, kH}, {17, 11, 90, 73}, {0, 40, kW, 41}, {60, 0, 61, kH}};
  const blit::Tint tints[] = {{}, {255, 255, 255, 153}, {200, 128, 255, 230}};
  for (const Placement& p : placements) {
    const std::vector<std::uint32_t> cells = Cells(p.sw, p.sh);
    const blit::Source src{cells.data(), p.sw};
    for (Board board : {Board::Plain, Board::Lined, Board::OneStepApart, Board::Noise})
      for (const PixelRect& clip : clips)
        for (const blit::Tint& tint : tints)
          for (bool blend : {true, false}) {
            SCOPED_TRACE(std::to_string(p.sw) + " x " + std::to_string(p.sh) + " to " + std::to_string(p.dw) + " x " +
                         std::to_string(p.dh) + " at " + std::to_string(p.dx) + ", " + std::to_string(p.dy) +
                         ", board " + std::to_string(static_cast<int>(board)) + ", clip " + std::to_string(clip.x0) +
                         "," + std::to_string(clip.y0) + " alpha " + std::to_string(tint.a) +
                         (blend ? " blended" : " replacing"));
            std::vector<std::uint32_t> laid = Under(board), expected = laid;
            blit::CopyStretched({laid.data(), kW, kW, kH}, clip, src, 0, 0, p.sw, p.sh, p.dx, p.dy, p.dw, p.dh, tint,
                                blend);
            StretchRowByRow({expected.data(), kW, kW, kH}, clip, src, p.sw, p.sh, p.dx, p.dy, p.dw, p.dh, tint, blend);
            int differ = 0;
            std::string first;
            for (std::size_t i = 0; i < laid.size(); ++i)
              if (laid[i] != expected[i] && differ++ == 0)
                first = "(" + std::to_string(i % kW) + ", " + std::to_string(i / kW) + ")";
            EXPECT_EQ(differ, 0) << "first at " << first;
          }
  }
}

}  // namespace
