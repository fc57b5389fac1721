#pragma once
// Copies and fills straight into a frame in memory (ARGB8888, 0xAARRGGBB), for targets the software
// renderer draws into. They do what the renderer's own copy and fill do (the same blend: colour over
// what is there by the source's alpha), in a few integer steps a pixel instead of the renderer's
// general per-pixel path for tinted, faded and blended pictures. Pure: tested on buffers of their own.
#include <cstdint>

#include "engine/render/DirtyRegions.hpp"

namespace engine::blit {

struct Target {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // pixels from one row to the next
  int width = 0, height = 0;
};

struct Source {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0;
};

// A tint: each channel of the source times this over 255 (255 throughout leaves it as it is).
struct Tint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool white() const { return r == 255 && g == 255 && b == 255; }
};

// The w x h pixels of `src` from (sx, sy), tinted, to (dx, dy) of `dst`: only the part inside `clip`
// and the target. `blend` lays them over what is there by their alpha; without it they replace it.
// A flip mirrors the picture within the rectangle.
void Copy(const Target& dst, const PixelRect& clip, const Source& src, int sx, int sy, int dx, int dy, int w, int h,
          Tint tint, bool blend, bool flipX, bool flipY);

// The w x h pixels of `src` from (sx, sy) laid over (dx, dy) of `dst` by their alpha exactly as the
// software renderer's blitter lays an untinted picture 1:1: a clear pixel keeps what is there, an
// opaque one replaces it, any other takes each channel as (s * a >> 8) + (d * (255 - a) >> 8), the
// alpha channel with 255 for s. Only the part inside `clip` and the target.
void CopyBlendedAsRenderer(const Target& dst, const PixelRect& clip, const Source& src, int sx, int sy, int dx, int dy,
                           int w, int h);

// The same for a tinted or faded picture laid 1:1 with its alpha, exactly as the blitter lays it then
// (its general path, the one its triangles take too): tint and fade rounded down, the colour weighted
// by its alpha, and the frame's part left showing added, each step rounded down.
void CopyTintedAsRenderer(const Target& dst, const PixelRect& clip, const Source& src, int sx, int sy, int dx, int dy,
                          int w, int h, Tint tint);

// The sw x sh pixels of `src` from (sx, sy) stretched to dw x dh at (dx, dy) of `dst` by nearest
// sampling (the software renderer's steps: 16.16 fixed point from half a step in), tinted and laid as
// Copy lays them; only the part inside `clip` and the target. Each pixel is sampled from its place in
// the whole stretch, so a stretch cut by a clip draws the pixels of the stretch drawn whole, and costs
// only the pixels it draws however large the stretch is.
void CopyStretched(const Target& dst, const PixelRect& clip, const Source& src, int sx, int sy, int sw, int sh, int dx,
                   int dy, int dw, int dh, Tint tint, bool blend);

// A rectangle of one colour, laid over by its alpha (`blend`) or replacing what is there.
void Fill(const Target& dst, const PixelRect& clip, const PixelRect& rect, Tint colour, bool blend);

// A corner of a turned copy: where it lies in the target (whole pixels, y down) and the picture's pixel
// it shows (0..width, 0..height: the far edge counts as the last pixel).
struct MappedPoint {
  int x = 0, y = 0;
  int u = 0, v = 0;
};

// A triangle of `src` (a picture of `width` x `height`) laid over the target by its alpha, tinted, as
// the software renderer lays its textured triangles: the pixels whose centres lie inside (edges shared
// by two triangles belong to one of them), each showing the picture's pixel its position maps to. Every
// pixel is worked out from where it is, never from where a row or the clip starts, so a copy cut by a
// clip draws the same pixels as the copy drawn whole.
void CopyTriangle(const Target& dst, const PixelRect& clip, const Source& src, int width, int height,
                  const MappedPoint corners[3], Tint tint);
// A triangle of one colour (corners in whole pixels, y down) laid over the target as the software
// renderer lays an untextured triangle drawn blended: the pixels CopyTriangle covers, each taking the
// colour by the renderer's own blend (CopyBlendedAsRenderer's). Cut by a clip, it draws the pixels of
// the triangle drawn whole.
void FillTriangle(const Target& dst, const PixelRect& clip, const MappedPoint corners[3], Tint colour);
// A quad (corners in order around it) as the two triangles 0-1-2 and 0-2-3.
void CopyQuad(const Target& dst, const PixelRect& clip, const Source& src, int width, int height,
              const MappedPoint corners[4], Tint tint);

}  // namespace engine::blit
