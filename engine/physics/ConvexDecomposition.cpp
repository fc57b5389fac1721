/*
 * Turns a polygon outline into convex counter-clockwise pieces with a limited corner count.
 * DecomposeConvex cleans the outline, fixes its winding, returns an already convex one whole, and
 * otherwise cuts it into triangles and joins neighbours while the union stays convex. Triangles
 * and joined pieces are rings of indices into one point list, so a shared edge is found by equal
 * indices, and that list must not change until the rings become points again.
 */
#include "engine/physics/ConvexDecomposition.hpp"

#include <algorithm>
#include <cmath>

namespace engine::geometry {
namespace {

float Cross3(Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - a); }

// Inside or on the edges of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Slightly negative, so a point on an edge, or outside it by a rounding error, still counts as
  // inside and blocks the ear.
  const float eps = -1e-7f;
  return Cross3(a, b, p) >= eps && Cross3(b, c, p) >= eps && Cross3(c, a, p) >= eps;
}

using Ring = std::vector<int>;

bool RingConvex(const Ring& ring, const std::vector<Vec2>& pts) {
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = pts[static_cast<std::size_t>(ring[i])];
    Vec2 b = pts[static_cast<std::size_t>(ring[(i + 1) % n])];
    Vec2 c = pts[static_cast<std::size_t>(ring[(i + 2) % n])];
    if (Cross3(a, b, c) < -1e-6f) return false;
  }
  return true;
}

// Needs counter-clockwise points, because a positive cross product marks a convex corner here.
// Each pass of the outer loop removes one index, by ear or by fallback, so it ends, and n corners
// give at most n - 2 triangles.
std::vector<Ring> EarClip(const std::vector<Vec2>& pts) {
  std::vector<Ring> triangles;
  Ring idx(pts.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  while (idx.size() > 3) {
    const std::size_t n = idx.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
      Vec2 a = pts[static_cast<std::size_t>(ia)], b = pts[static_cast<std::size_t>(ib)],
           c = pts[static_cast<std::size_t>(ic)];
      if (Cross3(a, b, c) <= 1e-9f) continue;  // reflex or flat: not an ear
      bool empty = true;
      for (int j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        Vec2 p = pts[static_cast<std::size_t>(j)];
        // A different index can hold the same position as a corner; without this skip it would
        // count as inside and block the ear.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.push_back({ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) {
      // Not a simple polygon (self-touching or self-crossing): drop the flattest corner and go on.
      std::size_t worst = 0;
      // Tracks the largest cross product. That corner leaves the ring even when it gives no
      // triangle, since an unchanged ring would repeat the same search forever.
      float best = -1e30f;
      for (std::size_t i = 0; i < n; ++i) {
        float c = Cross3(pts[static_cast<std::size_t>(idx[(i + n - 1) % n])], pts[static_cast<std::size_t>(idx[i])],
                         pts[static_cast<std::size_t>(idx[(i + 1) % n])]);
        if (c > best) {
          best = c;
          worst = i;
        }
      }
      if (best > 1e-9f) triangles.push_back({idx[(worst + n - 1) % n], idx[worst], idx[(worst + 1) % n]});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(worst));
    }
  }
  if (idx.size() == 3 && Cross3(pts[static_cast<std::size_t>(idx[0])], pts[static_cast<std::size_t>(idx[1])],
                                pts[static_cast<std::size_t>(idx[2])]) > 1e-9f)
    triangles.push_back(idx);
  return triangles;
}

// Joins two rings sharing the edge i->j (in a) / j->i (in b); empty when they share none.
Ring Merge(const Ring& a, const Ring& b) {
  const std::size_t na = a.size(), nb = b.size();
  for (std::size_t k = 0; k < na; ++k) {
    int i = a[k], j = a[(k + 1) % na];
    for (std::size_t m = 0; m < nb; ++m) {
      if (b[m] != j || b[(m + 1) % nb] != i) continue;
      // For a = {0, 1, 2} and b = {0, 2, 3} the match is i = 2, j = 0: the first loop gives 0, 1,
      // 2 and the second adds 3. The result has na + nb - 2 corners.
      Ring out;
      for (std::size_t t = 0; t < na; ++t) out.push_back(a[(k + 1 + t) % na]);  // j ... i
      for (std::size_t t = 2; t < nb; ++t) out.push_back(b[(m + t) % nb]);      // after i, before j
      return out;
    }
  }
  return {};
}

}  // namespace

float SignedArea(const std::vector<Vec2>& p) {
  double area = 0;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % n];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(area / 2);
}

bool IsConvexCCW(const std::vector<Vec2>& p) {
  if (p.size() < 3 || SignedArea(p) <= 0) return false;
  for (std::size_t i = 0, n = p.size(); i < n; ++i)
    if (Cross3(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-6f) return false;
  return true;
}

std::vector<Vec2> Simplified(const std::vector<Vec2>& points, float epsilon) {
  std::vector<Vec2> p;
  for (Vec2 v : points)
    if (p.empty() || (v - p.back()).SqrLength() > epsilon * epsilon) p.push_back(v);
  while (p.size() > 1 && (p.front() - p.back()).SqrLength() <= epsilon * epsilon) p.pop_back();
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      std::size_t n = p.size();
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      float len = (c - a).Length();
      // The cross product divided by len is the distance of b from the line ac. With len 4 and
      // epsilon 1e-6 the bound is 4e-6; below length 1 it stays at epsilon.
      if (std::fabs(Cross3(a, b, c)) <= epsilon * std::max(len, 1.f)) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return p;
}

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices) {
  std::vector<Vec2> pts = Simplified(outline);
  if (pts.size() < 3) return {};
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (std::fabs(SignedArea(pts)) < 1e-9f) return {};
  if (static_cast<int>(pts.size()) <= maxVertices && IsConvexCCW(pts)) return {pts};

  std::vector<Ring> rings = EarClip(pts);
  // Greedy merging of neighbours (Hertel-Mehlhorn), in a fixed order so the result is repeatable.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t a = 0; a < rings.size() && !merged; ++a)
      for (std::size_t b = a + 1; b < rings.size() && !merged; ++b) {
        // A union loses two duplicate corners: 5 and 5 make 8, which fits a limit of 8, while 5
        // and 6 make 9 and are skipped.
        if (static_cast<int>(rings[a].size() + rings[b].size()) - 2 > maxVertices) continue;
        Ring m = Merge(rings[a], rings[b]);
        if (m.empty() || !RingConvex(m, pts)) continue;
        rings[a] = std::move(m);
        // b is greater than a, so erasing it leaves the grown ring at its index.
        rings.erase(rings.begin() + static_cast<std::ptrdiff_t>(b));
        merged = true;
      }
  }
  std::vector<std::vector<Vec2>> out;
  for (const Ring& r : rings) {
    std::vector<Vec2> piece;
    for (int i : r) piece.push_back(pts[static_cast<std::size_t>(i)]);
    // RingConvex lets straight corners through, so they are dropped here, after the corner limit
    // was already checked with them counted.
    piece = Simplified(piece);
    if (piece.size() >= 3 && SignedArea(piece) > 1e-9f) out.push_back(std::move(piece));
  }
  return out;
}

}  // namespace engine::geometry
