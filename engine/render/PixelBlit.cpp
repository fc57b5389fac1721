#include "engine/render/PixelBlit.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::blit {
namespace {

// x / 255 rounded, for x up to 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Red and blue (bits 16-23 and 0-7) side by side in one word: each lane keeps 16 bits, enough for a
// sum of two 8 x 8 bit products, and both lanes are divided by 255 in the same steps.
inline std::uint32_t Div255Lanes(std::uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Source colour over destination by alpha `a` (1..254): colour channels mixed, alpha as a + d(1 - a).
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  std::uint32_t rb = Div255Lanes((s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia);
  std::uint32_t g = Div255(((s >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * ia);
  std::uint32_t da = a + Div255((d >> 24) * ia);
  return (da << 24) | rb | (g << 8);
}

inline std::uint32_t TintColour(std::uint32_t s, const Tint& t) {
  return (Div255(((s >> 16) & 0xffu) * t.r) << 16) | (Div255(((s >> 8) & 0xffu) * t.g) << 8) |
         Div255((s & 0xffu) * t.b);
}

#if defined(__SSE2__)
// The same steps four pixels at a time, each channel in a 16-bit lane.
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels (8 lanes: b g r a, b g r a) tinted by `mod` and laid over `d` (or replacing it).
inline __m128i MixPair(__m128i s, __m128i d, __m128i mod, bool tinted, bool blend) {
  if (tinted) s = Div255x8(_mm_mullo_epi16(s, mod));
  if (!blend) return s;
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  // The alpha lane takes 255 times the source's alpha: a + d(1 - a) comes out of the same sum.
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  s = _mm_or_si128(_mm_andnot_si128(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), s), alphaLane);
  __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}

// Four pixels; `src` read backwards (from its last) when mirrored.
inline void Mix4(const std::uint32_t* src, std::uint32_t* dst, __m128i mod, bool tinted, bool blend, bool mirrored) {
  __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mirrored ? src - 3 : src));
  if (mirrored) s = _mm_shuffle_epi32(s, 0x1b);
  if (blend && !tinted) {
    // Wholly clear or wholly opaque runs (most of a sprite) need no arithmetic.
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(255)));
    if (opaque == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
      return;
    }
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128()));
    if (clear == 0xffff) return;
  }
  const __m128i zero = _mm_setzero_si128();
  __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  __m128i lo = MixPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, tinted, blend);
  __m128i hi = MixPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, tinted, blend);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}
#endif

PixelRect Bounds(const Target& dst, const PixelRect& clip) {
  return clip.Intersect(PixelRect{0, 0, dst.width, dst.height});
}

}  // namespace

void Copy(const Target& dst, const PixelRect& clip, const Source& src, int sx, int sy, int dx, int dy, int w, int h,
          Tint tint, bool blend, bool flipX, bool flipY) {
  const PixelRect area = PixelRect{dx, dy, dx + w, dy + h}.Intersect(Bounds(dst, clip));
  if (area.empty() || !dst.pixels || !src.pixels) return;
  const bool white = tint.white();
  const std::uint32_t alphaMod = tint.a;
  const int cols = area.x1 - area.x0;
  for (int y = area.y0; y < area.y1; ++y) {
    // The source row and first column for this destination row, counted from the mirrored side when flipped.
    const int row = flipY ? sy + (dy + h - 1 - y) : sy + (y - dy);
    const std::uint32_t* s = src.pixels + static_cast<std::ptrdiff_t>(row) * src.pitch;
    std::uint32_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + area.x0;
    const int first = flipX ? sx + (dx + w - 1 - area.x0) : sx + (area.x0 - dx);
    const int step = flipX ? -1 : 1;
    if (!blend && white && alphaMod == 255 && !flipX) {
      std::memcpy(d, s + first, static_cast<std::size_t>(cols) * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* p = s + first;
    int i = 0;
#if defined(__SSE2__)
    const bool tinted = !white || alphaMod != 255;
    const __m128i mod = _mm_set_epi16(static_cast<short>(alphaMod), tint.r, tint.g, tint.b,
                                      static_cast<short>(alphaMod), tint.r, tint.g, tint.b);
    for (; i + 4 <= cols; i += 4, p += 4 * step) Mix4(p, d + i, mod, tinted, blend, flipX);
#endif
    for (; i < cols; ++i, p += step) {
      std::uint32_t px = *p;
      std::uint32_t a = px >> 24;
      if (alphaMod != 255) a = Div255(a * alphaMod);
      const std::uint32_t rgb = white ? (px & 0x00ffffffu) : TintColour(px, tint);
      if (!blend) {
        d[i] = (a << 24) | rgb;
        continue;
      }
      if (a == 0) continue;
      d[i] = a == 255 ? (0xff000000u | rgb) : Over(rgb, d[i], a);
    }
  }
}

void Fill(const Target& dst, const PixelRect& clip, const PixelRect& rect, Tint colour, bool blend) {
  const PixelRect area = rect.Intersect(Bounds(dst, clip));
  if (area.empty() || !dst.pixels) return;
  const std::uint32_t a = colour.a;
  const std::uint32_t rgb = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
  if (blend && a == 0) return;
  const int cols = area.x1 - area.x0;
  if (!blend || a == 255) {
    const std::uint32_t px = (a << 24) | rgb;
    for (int y = area.y0; y < area.y1; ++y) {
      std::uint32_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + area.x0;
      std::fill(d, d + cols, px);
    }
    return;
  }
  // The colour's share is the same for every pixel: worked out once.
  const std::uint32_t ia = 255 - a;
  const std::uint32_t rbShare = (rgb & 0x00ff00ffu) * a, gShare = ((rgb >> 8) & 0xffu) * a;
  for (int y = area.y0; y < area.y1; ++y) {
    std::uint32_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + area.x0;
    for (int i = 0; i < cols; ++i) {
      const std::uint32_t q = d[i];
      const std::uint32_t rb = Div255Lanes(rbShare + (q & 0x00ff00ffu) * ia);
      const std::uint32_t g = Div255(gShare + ((q >> 8) & 0xffu) * ia);
      d[i] = ((a + Div255((q >> 24) * ia)) << 24) | rb | (g << 8);
    }
  }
}

}  // namespace engine::blit
