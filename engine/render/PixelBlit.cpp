#include "engine/render/PixelBlit.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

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

// Four pixels; `src` read backwards (from its last) when mirrored. `unfaded`: the tint leaves alpha as it is.
inline void Mix4(const std::uint32_t* src, std::uint32_t* dst, __m128i mod, bool tinted, bool unfaded, bool blend,
                 bool mirrored) {
  __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mirrored ? src - 3 : src));
  if (mirrored) s = _mm_shuffle_epi32(s, 0x1b);
  const __m128i zero = _mm_setzero_si128();
  if (blend) {
    // Wholly clear runs (what lies around a sprite) keep the frame, tinted or not: clear stays clear.
    const __m128i alpha = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) return;
    // Opaque pixels (most of a sprite) replace it with the tint's colour and clear ones keep it: a run of
    // only those (a sprite's body, or its hard edge) needs nothing mixed.
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const int opaqueBits = _mm_movemask_epi8(opaque);
    const int clearBits = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
    if (unfaded && (opaqueBits | clearBits) == 0xffff) {
      if (tinted)
        s = _mm_packus_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod)),
                             Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod)));
      if (opaqueBits != 0xffff) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        s = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, d));
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
      return;
    }
  }
  __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  __m128i lo = MixPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, tinted, blend);
  __m128i hi = MixPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, tinted, blend);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}
#endif

// The renderer's own blend of one pixel (its blitter for 32-bit pixels with their alpha).
inline std::uint32_t OverAsRenderer(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t ia = 255 - a;
  std::uint32_t out = ((255 * a) >> 8) + (((d >> 24) * ia) >> 8);
  for (int shift = 16; shift >= 0; shift -= 8)
    out = (out << 8) | (((((s >> shift) & 0xffu) * a) >> 8) + ((((d >> shift) & 0xffu) * ia) >> 8));
  return out;
}

#if defined(__SSE2__)
// Two pixels of it (8 lanes: b g r a, b g r a).
inline __m128i OverAsRendererPair(__m128i s, __m128i d) {
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  s = _mm_or_si128(_mm_andnot_si128(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), s), alphaLane);
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8), _mm_srli_epi16(_mm_mullo_epi16(d, ia), 8));
}

inline void OverAsRenderer4(const std::uint32_t* src, std::uint32_t* dst) {
  const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i alpha = _mm_srli_epi32(s, 24);
  const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
  const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
  if (_mm_movemask_epi8(opaque) == 0xffff) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
    return;
  }
  if (_mm_movemask_epi8(clear) == 0xffff) return;
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  // Only clear and opaque pixels (a hard edge): each is kept or replaced, nothing mixed.
  if (_mm_movemask_epi8(_mm_or_si128(opaque, clear)) == 0xffff) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst),
                     _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, d)));
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = OverAsRendererPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
  const __m128i hi = OverAsRendererPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
  __m128i out = _mm_packus_epi16(lo, hi);
  // Opaque pixels take the source, clear ones keep the destination.
  out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
  out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}
#endif

#if defined(__SSE2__)
// Sixteen pixels read at once, to tell a run wholly clear or wholly opaque (a sprite's surround and
// body) with one test.
struct Sixteen {
  __m128i s[4];
  explicit Sixteen(const std::uint32_t* p) {
    for (int k = 0; k < 4; ++k) s[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * k));
  }
  bool Clear() const {
    const __m128i any = _mm_or_si128(_mm_or_si128(s[0], s[1]), _mm_or_si128(s[2], s[3]));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(any, 24), _mm_setzero_si128())) == 0xffff;
  }
  bool Opaque() const {
    const __m128i all = _mm_and_si128(_mm_and_si128(s[0], s[1]), _mm_and_si128(s[2], s[3]));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srai_epi32(all, 24), _mm_set1_epi32(-1))) == 0xffff;
  }
  void Store(std::uint32_t* d) const {
    for (int k = 0; k < 4; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * k), s[k]);
  }
};

// A row's four-pixel groups by the renderer's blend, runs of sixteen clear or opaque pixels kept or
// copied whole. Returns the pixels done.
inline int BlendGroupsAsRenderer(const std::uint32_t* p, std::uint32_t* d, int cols) {
  int i = 0;
  for (; i + 16 <= cols; i += 16) {
    const Sixteen run(p + i);
    if (run.Opaque()) {
      run.Store(d + i);
      continue;
    }
    if (run.Clear()) continue;
    for (int k = 0; k < 16; k += 4) OverAsRenderer4(p + i + k, d + i + k);
  }
  for (; i + 4 <= cols; i += 4) OverAsRenderer4(p + i, d + i);
  return i;
}
#endif

#if defined(__SSE2__)
// x / 255 rounded down, for x up to 255 * 255, in each 16-bit lane.
inline __m128i Div255Down(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(1));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels (8 lanes: b g r a, b g r a) by the renderer's general blend: tinted and faded by `mod`,
// the colour weighted by its alpha (the alpha lane by 255: it stays), the frame's part added.
inline __m128i OverTruncatedPair(__m128i s, __m128i d, __m128i mod) {
  s = Div255Down(_mm_mullo_epi16(s, mod));
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
  s = Div255Down(_mm_mullo_epi16(s, weight));
  return _mm_add_epi16(s, Div255Down(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}

// A row's four-pixel groups by it; a group whose pixels all come out clear keeps the frame. Returns the
// pixels done.
inline int TintedGroupsAsRenderer(const std::uint32_t* p, std::uint32_t* d, int cols, const Tint& t) {
  const __m128i mod = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= cols; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xffff) continue;
    const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i lo = OverTruncatedPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(f, zero), mod);
    const __m128i hi = OverTruncatedPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(f, zero), mod);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  return i;
}
#endif

PixelRect Bounds(const Target& dst, const PixelRect& clip) {
  return clip.Intersect(PixelRect{0, 0, dst.width, dst.height});
}

// Turned copies work in half pixels, so that a pixel's centre (x + 1/2, y + 1/2) is a whole point.
struct HalfPoint {
  long long x, y;
};

// Twice the signed area of the triangle a, b, c: positive when c lies clockwise of a -> b on screen.
inline long long Cross(const HalfPoint& a, const HalfPoint& b, long long cx, long long cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Pixels centred exactly on a top or left edge are drawn, on the others not: a pixel on an edge two
// triangles share is drawn once.
inline bool TopLeft(const HalfPoint& a, const HalfPoint& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

inline long long FloorDiv(long long n, long long d) {
  long long q = n / d;
  return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}

// Narrows [lo, hi] to the steps k where e + k * step >= need.
inline void Narrow(long long e, long long step, long long need, long long& lo, long long& hi) {
  if (step > 0) {
    if (e < need) lo = std::max(lo, (need - e + step - 1) / step);
  } else if (step < 0) {
    hi = e < need ? -1 : std::min(hi, (e - need) / -step);
  } else if (e < need) {
    hi = -1;
  }
}

// n / area, rounded down, followed along a row as n grows by a fixed step: no division per pixel, and
// no branch (the carry of the remainder lands at no regular place on a turned row).
// Narrow words while the remainder and its step stay below half their range: every triangle on a screen.
template <class I>
struct RunningQuotient {
  I q = 0, r = 0, dq = 0, dr = 0, area = 1;
  RunningQuotient(long long n, long long step, long long a) : area(static_cast<I>(a)) {
    const long long q0 = FloorDiv(n, a), dq0 = FloorDiv(step, a);
    q = static_cast<I>(q0);
    r = static_cast<I>(n - q0 * a);
    dq = static_cast<I>(dq0);
    dr = static_cast<I>(step - dq0 * a);
  }
  void Next() {
    q += dq;
    r += dr;
    const I carry = r >= area ? 1 : 0;
    r -= carry * area;
    q += carry;
  }
};

// The renderer's own blend for its triangles: tint and fade rounded down, the colour weighted by its
// alpha, then the part of the frame left showing added (each step rounded down).
inline std::uint32_t OverTruncated(std::uint32_t s, std::uint32_t d, const Tint& t, bool tintColour, bool fade) {
  std::uint32_t sa = s >> 24, sr = (s >> 16) & 0xffu, sg = (s >> 8) & 0xffu, sb = s & 0xffu;
  if (fade) sa = sa * t.a / 255;
  if (sa == 0) return d;
  if (tintColour) {
    sr = sr * t.r / 255;
    sg = sg * t.g / 255;
    sb = sb * t.b / 255;
  }
  if (sa == 255) return 0xff000000u | (sr << 16) | (sg << 8) | sb;
  sr = sr * sa / 255;
  sg = sg * sa / 255;
  sb = sb * sa / 255;
  const std::uint32_t ia = 255 - sa;
  const std::uint32_t da = sa + ia * (d >> 24) / 255;
  const std::uint32_t dr = sr + ia * ((d >> 16) & 0xffu) / 255, dg = sg + ia * ((d >> 8) & 0xffu) / 255;
  const std::uint32_t db = sb + ia * (d & 0xffu) / 255;
  return (da << 24) | (dr << 16) | (dg << 8) | db;
}

// A triangle's edges set up for its rows, from its corners `p` (half pixels) and twice its signed area
// (not 0): edge i faces corner i; a pixel on an edge that is not top or left needs a weight of at least
// one; and the pixels inside `bounds` it may cover.
struct Edges {
  const HalfPoint* from[3];
  const HalfPoint* to[3];
  long long need[3], stepX[3], sign;
  PixelRect box;
  Edges(const HalfPoint p[3], long long area, const PixelRect& bounds)
      : from{&p[1], &p[2], &p[0]}, to{&p[2], &p[0], &p[1]}, sign(area > 0 ? 1 : -1) {
    for (int i = 0; i < 3; ++i) {
      need[i] = TopLeft(*from[i], *to[i], area > 0) ? 0 : 1;
      stepX[i] = -sign * 2 * (to[i]->y - from[i]->y);  // one pixel to the right is two half pixels
    }
    const long long x0 = std::min({p[0].x, p[1].x, p[2].x}) >> 1, x1 = std::max({p[0].x, p[1].x, p[2].x}) >> 1;
    const long long y0 = std::min({p[0].y, p[1].y, p[2].y}) >> 1, y1 = std::max({p[0].y, p[1].y, p[2].y}) >> 1;
    box = PixelRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)}.Intersect(
        bounds);
  }
};

// A triangle set up for its rows: the edges' weights and their steps, and how the picture's
// coordinates follow them.
struct Triangle {
  PixelRect box;
  const HalfPoint* const* from;
  const HalfPoint* const* to;
  const long long* need;
  const long long* stepX;
  long long du0, du1, dv0, dv1, uStep, vStep, u2, v2, area, sign;
};

template <class I>
void Rows(const Target& dst, const Source& src, const Triangle& t, const Tint& tint, bool tintColour, bool fade) {
  for (int y = t.box.y0; y < t.box.y1; ++y) {
    const long long cx = 2ll * t.box.x0 + 1, cy = 2ll * y + 1;
    long long w[3];
    long long lo = 0, hi = t.box.x1 - t.box.x0 - 1;
    for (int i = 0; i < 3; ++i) {
      w[i] = t.sign * Cross(*t.from[i], *t.to[i], cx, cy);
      Narrow(w[i], t.stepX[i], t.need[i], lo, hi);
    }
    if (lo > hi) continue;
    for (int i = 0; i < 3; ++i) w[i] += lo * t.stepX[i];
    RunningQuotient<I> su(w[0] * t.du0 + w[1] * t.du1 + t.u2 * t.area, t.uStep, t.area);
    RunningQuotient<I> sv(w[0] * t.dv0 + w[1] * t.dv1 + t.v2 * t.area, t.vStep, t.area);
    std::uint32_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + t.box.x0;
    for (long long k = lo; k <= hi; ++k, su.Next(), sv.Next()) {
      const std::uint32_t px = src.pixels[static_cast<std::ptrdiff_t>(sv.q) * src.pitch + su.q];
      if (!tintColour && !fade) {
        const std::uint32_t a = px >> 24;
        if (a == 255) {
          d[k] = px;
          continue;
        }
        if (a == 0) continue;
      }
      d[k] = OverTruncated(px, d[k], tint, tintColour, fade);
    }
  }
}

}  // namespace

namespace {
#if defined(__SSE2__)
// One row's four-pixel groups, the flags fixed for the whole copy: no test of them per pixel. Sixteen
// pixels wholly clear (faded or not: clear stays clear) or (untinted) wholly opaque, a sprite's
// surround and body, are kept or copied with one test.
template <bool kTinted, bool kUnfaded, bool kBlend, bool kMirrored>
int CopyGroups(const std::uint32_t* p, std::uint32_t* d, int cols, __m128i mod) {
  int i = 0;
  if constexpr (kBlend && !kMirrored) {
    for (; i + 16 <= cols; i += 16) {
      const Sixteen run(p + i);
      if (run.Clear()) continue;
      if (!kTinted && run.Opaque()) {
        run.Store(d + i);
        continue;
      }
      for (int k = 0; k < 16; k += 4) Mix4(p + i + k, d + i + k, mod, kTinted, kUnfaded, kBlend, false);
    }
  }
  const int step = kMirrored ? -1 : 1;
  for (; i + 4 <= cols; i += 4) Mix4(p + i * step, d + i, mod, kTinted, kUnfaded, kBlend, kMirrored);
  return i;
}

using GroupsFn = int (*)(const std::uint32_t*, std::uint32_t*, int, __m128i);
template <bool kTinted, bool kUnfaded, bool kBlend>
GroupsFn PickGroups(bool mirrored) {
  return mirrored ? &CopyGroups<kTinted, kUnfaded, kBlend, true> : &CopyGroups<kTinted, kUnfaded, kBlend, false>;
}
template <bool kTinted, bool kUnfaded>
GroupsFn PickGroups(bool blend, bool mirrored) {
  return blend ? PickGroups<kTinted, kUnfaded, true>(mirrored) : PickGroups<kTinted, kUnfaded, false>(mirrored);
}
GroupsFn PickGroups(bool tinted, bool unfaded, bool blend, bool mirrored) {
  if (tinted) return unfaded ? PickGroups<true, true>(blend, mirrored) : PickGroups<true, false>(blend, mirrored);
  return unfaded ? PickGroups<false, true>(blend, mirrored) : PickGroups<false, false>(blend, mirrored);
}
#endif
}  // namespace

void Copy(const Target& dst, const PixelRect& clip, const Source& src, int sx, int sy, int dx, int dy, int w, int h,
          Tint tint, bool blend, bool flipX, bool flipY) {
  const PixelRect area = PixelRect{dx, dy, dx + w, dy + h}.Intersect(Bounds(dst, clip));
  if (area.empty() || !dst.pixels || !src.pixels) return;
  const bool white = tint.white();
  const std::uint32_t alphaMod = tint.a;
  const int cols = area.x1 - area.x0;
#if defined(__SSE2__)
  const bool tinted = !white || alphaMod != 255;
  const __m128i mod = _mm_set_epi16(static_cast<short>(alphaMod), tint.r, tint.g, tint.b, static_cast<short>(alphaMod),
                                    tint.r, tint.g, tint.b);
  const GroupsFn groups = PickGroups(tinted, alphaMod == 255, blend, flipX);
#endif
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
    i = groups(p, d, cols, mod);
    p += i * step;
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

void CopyBlendedAsRenderer(const Target& dst, const PixelRect& clip, const Source& src, int sx, int sy, int dx, int dy,
                           int w, int h) {
  const PixelRect area = PixelRect{dx, dy, dx + w, dy + h}.Intersect(Bounds(dst, clip));
  if (area.empty() || !dst.pixels || !src.pixels) return;
  const int cols = area.x1 - area.x0;
  for (int y = area.y0; y < area.y1; ++y) {
    const std::uint32_t* p = src.pixels + static_cast<std::ptrdiff_t>(sy + (y - dy)) * src.pitch + sx + (area.x0 - dx);
    std::uint32_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + area.x0;
    int i = 0;
#if defined(__SSE2__)
    i = BlendGroupsAsRenderer(p, d, cols);
#endif
    for (; i < cols; ++i) d[i] = OverAsRenderer(p[i], d[i]);
  }
}

void CopyTintedAsRenderer(const Target& dst, const PixelRect& clip, const Source& src, int sx, int sy, int dx, int dy,
                          int w, int h, Tint tint) {
  const PixelRect area = PixelRect{dx, dy, dx + w, dy + h}.Intersect(Bounds(dst, clip));
  if (area.empty() || !dst.pixels || !src.pixels) return;
  const int cols = area.x1 - area.x0;
  for (int y = area.y0; y < area.y1; ++y) {
    const std::uint32_t* p = src.pixels + static_cast<std::ptrdiff_t>(sy + (y - dy)) * src.pitch + sx + (area.x0 - dx);
    std::uint32_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + area.x0;
    int i = 0;
#if defined(__SSE2__)
    i = TintedGroupsAsRenderer(p, d, cols, tint);
#endif
    for (; i < cols; ++i) d[i] = OverTruncated(p[i], d[i], tint, !tint.white(), tint.a != 255);
  }
}

void CopyStretched(const Target& dst, const PixelRect& clip, const Source& src, int sx, int sy, int sw, int sh, int dx,
                   int dy, int dw, int dh, Tint tint, bool blend) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const PixelRect area = PixelRect{dx, dy, dx + dw, dy + dh}.Intersect(Bounds(dst, clip));
  if (area.empty() || !dst.pixels || !src.pixels) return;
  const std::uint64_t stepX = (static_cast<std::uint64_t>(sw) << 16) / static_cast<std::uint64_t>(dw);
  const std::uint64_t stepY = (static_cast<std::uint64_t>(sh) << 16) / static_cast<std::uint64_t>(dh);
  const int cols = area.x1 - area.x0;
  const std::size_t rowBytes = static_cast<std::size_t>(cols) * sizeof(std::uint32_t);
  // One sampled row serves every destination row that shows the same source row.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(cols));
  // A row laid from the same source row over the same pixels comes out as that one did: it is copied
  // from it (the rows of a zoomed-in cell over a plain board), not laid again. `under` holds the
  // pixels the last laid row was laid over; unblended, what lies under does not matter.
  std::vector<std::uint32_t> under(blend ? static_cast<std::size_t>(cols) : 0);
  int sampled = -1;
  const std::uint32_t* laid = nullptr;  // the last row laid from the sampled row
  for (int y = area.y0; y < area.y1; ++y) {
    const int srcRow = sy + static_cast<int>((stepY / 2 + stepY * static_cast<std::uint64_t>(y - dy)) >> 16);
    if (srcRow != sampled) {
      const std::uint32_t* s = src.pixels + static_cast<std::ptrdiff_t>(srcRow) * src.pitch + sx;
      std::uint64_t at = stepX / 2 + stepX * static_cast<std::uint64_t>(area.x0 - dx);
      for (int i = 0; i < cols; ++i, at += stepX) row[static_cast<std::size_t>(i)] = s[at >> 16];
      sampled = srcRow;
      laid = nullptr;
    }
    std::uint32_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + area.x0;
    if (laid && (!blend || std::memcmp(d, under.data(), rowBytes) == 0)) {
      std::memcpy(d, laid, rowBytes);
      continue;
    }
    if (blend) std::memcpy(under.data(), d, rowBytes);
    Copy(dst, PixelRect{area.x0, y, area.x1, y + 1}, Source{row.data(), cols}, 0, 0, area.x0, y, cols, 1, tint, blend,
         false, false);
    laid = d;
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

void CopyTriangle(const Target& dst, const PixelRect& clip, const Source& src, int width, int height,
                  const MappedPoint corners[3], Tint tint) {
  if (!dst.pixels || !src.pixels || width <= 0 || height <= 0) return;
  HalfPoint p[3];
  long long u[3], v[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = {2ll * corners[i].x, 2ll * corners[i].y};
    // Inside the picture, every pixel sampled is then inside it too.
    u[i] = std::clamp(corners[i].u, 0, width);
    v[i] = std::clamp(corners[i].v, 0, height);
  }
  long long area = Cross(p[0], p[1], p[2].x, p[2].y);
  if (area == 0) return;
  // A corner on the far edge of the triangle's picture region shows the last pixel inside it.
  const long long uMax = std::max({u[0], u[1], u[2]}), vMax = std::max({v[0], v[1], v[2]});
  const bool wide = uMax > std::min({u[0], u[1], u[2]}), tall = vMax > std::min({v[0], v[1], v[2]});
  for (int i = 0; i < 3; ++i) {
    if (wide && u[i] == uMax) --u[i];
    if (tall && v[i] == vMax) --v[i];
    u[i] = std::min<long long>(u[i], width - 1);
    v[i] = std::min<long long>(v[i], height - 1);
  }
  const Edges e(p, area, Bounds(dst, clip));
  if (e.box.empty()) return;
  area *= e.sign;
  const bool tintColour = !tint.white(), fade = tint.a != 255;
  // Picture coordinates are the corners' weighted by the pixel's weights (which sum to the area).
  const long long du0 = u[0] - u[2], du1 = u[1] - u[2], dv0 = v[0] - v[2], dv1 = v[1] - v[2];
  const long long uStep = e.stepX[0] * du0 + e.stepX[1] * du1, vStep = e.stepX[0] * dv0 + e.stepX[1] * dv1;
  const Triangle t{e.box, e.from, e.to, e.need, e.stepX, du0, du1, dv0, dv1, uStep, vStep, u[2], v[2], area, e.sign};
  if (area < (1ll << 29))
    Rows<std::int32_t>(dst, src, t, tint, tintColour, fade);
  else
    Rows<long long>(dst, src, t, tint, tintColour, fade);
}

void FillTriangle(const Target& dst, const PixelRect& clip, const MappedPoint corners[3], Tint colour) {
  if (!dst.pixels || colour.a == 0) return;
  HalfPoint p[3];
  for (int i = 0; i < 3; ++i) p[i] = {2ll * corners[i].x, 2ll * corners[i].y};
  const long long area = Cross(p[0], p[1], p[2].x, p[2].y);
  if (area == 0) return;
  const Edges e(p, area, Bounds(dst, clip));
  if (e.box.empty()) return;
  const std::uint32_t px =
      (std::uint32_t{colour.a} << 24) | (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
  for (int y = e.box.y0; y < e.box.y1; ++y) {
    const long long cx = 2ll * e.box.x0 + 1, cy = 2ll * y + 1;
    long long lo = 0, hi = e.box.x1 - e.box.x0 - 1;
    for (int i = 0; i < 3; ++i) Narrow(e.sign * Cross(*e.from[i], *e.to[i], cx, cy), e.stepX[i], e.need[i], lo, hi);
    if (lo > hi) continue;
    std::uint32_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + e.box.x0;
    if (colour.a == 255) {
      std::fill(d + lo, d + hi + 1, px);
      continue;
    }
    for (long long k = lo; k <= hi; ++k) d[k] = OverAsRenderer(px, d[k]);
  }
}

void CopyQuad(const Target& dst, const PixelRect& clip, const Source& src, int width, int height,
              const MappedPoint corners[4], Tint tint) {
  const MappedPoint first[3] = {corners[0], corners[1], corners[2]}, second[3] = {corners[0], corners[2], corners[3]};
  CopyTriangle(dst, clip, src, width, height, first, tint);
  CopyTriangle(dst, clip, src, width, height, second, tint);
}

}  // namespace engine::blit
