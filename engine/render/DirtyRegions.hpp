#pragma once
// What changed between two frames. Each draw of a frame is reduced to a key (everything that decides
// its pixels: picture and its version, corners, colours, clip) and the pixel rectangle it can touch.
// Comparing the draws of two frames in order gives the rectangles that must be drawn again; the rest
// of the frame is left as it is. Pure: no renderer, so it is tested on its own.
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole pixels, y down (SDL's screen rows): [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  PixelRect Union(const PixelRect& o) const;
  PixelRect Intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

struct DrawRecord {
  std::uint64_t key = 0;
  PixelRect bounds;
};

class DirtyRegions {
 public:
  // At most this many rectangles come back; more are merged.
  static constexpr int kMaxRects = 12;
  // Past this share of the screen the whole screen is drawn (one rectangle).
  static constexpr double kFullShare = 0.6;

  // The rectangles to draw again, inside a `width` x `height` screen. A draw that is new, gone, or
  // drawn in another order relative to the draws kept marks where it was and where it is now.
  static std::vector<PixelRect> Diff(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& now,
                                     int width, int height);
  // Grows the rectangles until each draw of `whole` that they touch lies wholly inside one: draws whose
  // pixels depend on where a clip cuts them (stretched copies, whose sampling starts at the clip's
  // edge) are then drawn again uncut, as a frame drawn whole draws them. Merged and capped as Diff's.
  static std::vector<PixelRect> Expand(std::vector<PixelRect> rects, const std::vector<PixelRect>& whole, int width,
                                       int height);
  // Merges overlapping rectangles, then the closest pairs until at most `maxRects` are left.
  static std::vector<PixelRect> Merge(std::vector<PixelRect> rects, int maxRects);
};

// Folds values into a 64-bit key (FNV-1a over their bytes).
class KeyHasher {
 public:
  template <class T>
  KeyHasher& Add(const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    return *this;
  }
  KeyHasher& AddBytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    return *this;
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

}  // namespace engine
