/*
 * Turns the draw lists of two frames into a short list of pixel rectangles to redraw. Diff matches
 * draws by key, marks the places of those left unmatched or out of order, and hands them to Merge,
 * which removes overlaps and cuts the number down. Expand takes such a list and grows it over
 * draws that must not be cut, merging again after each pass that grew something. No state is kept
 * between calls.
 */
#include "engine/render/DirtyRegions.hpp"

#include <algorithm>
#include <unordered_map>

namespace engine {

// An empty side is skipped because its coordinates would still stretch the result: {0,0,0,0} with
// {50,50,60,60} must give the latter, not {0,0,60,60}.
PixelRect PixelRect::Union(const PixelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.empty() ? PixelRect{} : r;
}

std::vector<PixelRect> DirtyRegions::Diff(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& now,
                                          int width, int height) {
  const PixelRect screen{0, 0, width, height};
  std::vector<PixelRect> dirty;
  auto mark = [&](const PixelRect& r) {
    PixelRect c = r.Intersect(screen);
    if (!c.empty()) dirty.push_back(c);
  };
  // The earlier frame's draws by key, in order; each is matched at most once.
  std::unordered_map<std::uint64_t, std::vector<int>> byKey;
  byKey.reserve(before.size());
  // Filled from the last draw to the first, so that back() below hands out the earliest unused
  // copy of a repeated key.
  for (int i = static_cast<int>(before.size()) - 1; i >= 0; --i)
    byKey[before[static_cast<std::size_t>(i)].key].push_back(i);
  std::vector<char> matched(before.size(), 0);
  int lastKept = -1;
  for (const DrawRecord& d : now) {
    auto it = byKey.find(d.key);
    if (it == byKey.end() || it->second.empty()) {
      mark(d.bounds);
      continue;
    }
    const int old = it->second.back();
    it->second.pop_back();
    matched[static_cast<std::size_t>(old)] = 1;
    // The indices of kept draws must rise. With A B C before and B A C now, B is kept at 1, A's 0
    // lies below that and is marked, and C's 2 is kept.
    if (old < lastKept) {
      // The same draw, but now over or under draws it was under or over: both places change.
      mark(d.bounds);
      mark(before[static_cast<std::size_t>(old)].bounds);
    } else {
      lastKept = old;
    }
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!matched[i]) mark(before[i].bounds);
  if (dirty.empty()) return {};
  std::vector<PixelRect> merged = Merge(std::move(dirty), kMaxRects);
  // Merge leaves no overlaps, so the sum counts each pixel once. On a 100 x 100 screen, 6100 dirty
  // pixels give the whole screen and 5900 do not.
  long long area = 0;
  for (const PixelRect& r : merged) area += r.area();
  if (static_cast<double>(area) > kFullShare * static_cast<double>(screen.area())) return {screen};
  return merged;
}

std::vector<PixelRect> DirtyRegions::Expand(std::vector<PixelRect> rects, const std::vector<PixelRect>& whole,
                                            int width, int height) {
  const PixelRect screen{0, 0, width, height};
  if (rects.empty() || whole.empty()) return rects;
  for (bool grew = true; grew;) {
    grew = false;
    for (PixelRect& r : rects)
      for (const PixelRect& w : whole) {
        PixelRect c = w.Intersect(screen);
        // A draw already covered must not set grew, or the loop would never end.
        if (c.empty() || !r.Overlaps(c) || r.Union(c) == r) continue;
        r = r.Union(c);
        grew = true;
      }
    if (grew) rects = Merge(std::move(rects), kMaxRects);
  }
  long long area = 0;
  for (const PixelRect& r : rects) area += r.area();
  if (static_cast<double>(area) > kFullShare * static_cast<double>(screen.area())) return {screen};
  return rects;
}

std::vector<PixelRect> DirtyRegions::Merge(std::vector<PixelRect> rects, int maxRects) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.empty(); }), rects.end());
  // Overlapping rectangles become one, until none overlap.
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t i = 0; i < rects.size() && !changed; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (rects[i].Overlaps(rects[j])) {
          rects[i] = rects[i].Union(rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          changed = true;
          break;
        }
  }
  // Then the pair whose union adds the least area, until few enough are left.
  while (static_cast<int>(rects.size()) > std::max(1, maxRects)) {
    std::size_t bi = 0, bj = 1;
    // Negative means no pair was tried yet; the rectangles are disjoint here, so a real extra is
    // zero or more.
    long long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        long long extra = rects[i].Union(rects[j]).area() - rects[i].area() - rects[j].area();
        if (best < 0 || extra < best) {
          best = extra;
          bi = i;
          bj = j;
        }
      }
    rects[bi] = rects[bi].Union(rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    // A union may now overlap another: merge those too, so the drawn rectangles never overlap.
    for (bool again = true; again;) {
      again = false;
      for (std::size_t j = 0; j < rects.size(); ++j)
        if (j != bi && rects[bi].Overlaps(rects[j])) {
          rects[bi] = rects[bi].Union(rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          // Erasing an earlier element moves the grown rectangle down one place.
          if (j < bi) --bi;
          again = true;
          break;
        }
    }
  }
  return rects;
}

}  // namespace engine
