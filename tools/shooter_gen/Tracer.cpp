/*
 * Follows a bullet as straight stretches between solid boxes. On each stretch the nearest solid
 * box ends the flight, the figures crossed before it are recorded, the box's effect is applied and
 * the direction is mirrored for the next stretch. Boxes refer to each other by index in one shared
 * vector, so breaking or removing one only clears its alive flag and never erases it. Boxes stay
 * still during a trace, so moving platforms have to be placed for the wanted time beforehand.
 */
#include "tools/shooter_gen/Tracer.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Gunwick::Design {

namespace {
constexpr float kDeg = 3.14159265f / 180.f;

// Ray against an oriented box grown by r: the entry distance and the outward normal there.
bool Hit(const Box& b, Vec p, Vec d, float r, float& t, Vec& n) {
  // Turning the ray by the opposite angle lets the box be tested as unturned: for a box at 90
  // degrees, direction (0, 1) becomes (1, 0).
  float c = std::cos(-b.deg * kDeg), s = std::sin(-b.deg * kDeg);
  Vec lp{(p.x - b.c.x) * c - (p.y - b.c.y) * s, (p.x - b.c.x) * s + (p.y - b.c.y) * c};
  Vec ld{d.x * c - d.y * s, d.x * s + d.y * c};
  float hx = b.h.x + r, hy = b.h.y + r;
  if (std::fabs(lp.x) < hx && std::fabs(lp.y) < hy) return false;  // starting inside: ignore
  float tmin = -1e9f, tmax = 1e9f;
  Vec nl{0, 0};
  auto slab = [&](float o, float dd, float half, Vec axis) {
    // A ray parallel to these faces never crosses them, so only its start decides, and the
    // division is avoided.
    if (std::fabs(dd) < 1e-9f) return std::fabs(o) <= half;
    float t1 = (-half - o) / dd, t2 = (half - o) / dd;
    Vec n1{-axis.x, -axis.y};
    if (t1 > t2) {
      std::swap(t1, t2);
      n1 = axis;
    }
    // The ray is in the box only once it has entered both slabs, so the later entry gives the
    // distance and the face.
    if (t1 > tmin) {
      tmin = t1;
      nl = n1;
    }
    tmax = std::min(tmax, t2);
    return true;
  };
  if (!slab(lp.x, ld.x, hx, {1, 0}) || !slab(lp.y, ld.y, hy, {0, 1})) return false;
  // The lower bound drops boxes behind the start and the face the bullet has just bounced off.
  if (tmin > tmax || tmin < 1e-4f) return false;
  t = tmin;
  float ci = std::cos(b.deg * kDeg), si = std::sin(b.deg * kDeg);
  n = {nl.x * ci - nl.y * si, nl.x * si + nl.y * ci};
  return true;
}

float PointSegDist(Vec q, Vec a, Vec b) {
  Vec ab{b.x - a.x, b.y - a.y};
  float l2 = ab.x * ab.x + ab.y * ab.y;
  float u = l2 > 0 ? std::clamp(((q.x - a.x) * ab.x + (q.y - a.y) * ab.y) / l2, 0.f, 1.f) : 0.f;
  float dx = a.x + ab.x * u - q.x, dy = a.y + ab.y * u - q.y;
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

void PlaceAt(std::vector<Box>& boxes, float t) {
  for (Box& b : boxes) {
    if (b.speed <= 0) continue;
    float dx = b.to.x - b.from.x, dy = b.to.y - b.from.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-4f) continue;
    // One round trip is 2 * len: with len 4, speed 2 and t 3, s is 6 and u is 0.5, halfway back.
    float s = std::fmod(t * b.speed, 2 * len);
    float u = (s <= len ? s : 2 * len - s) / len;
    b.c = {b.from.x + dx * u, b.from.y + dy * u};
  }
  // Riders need a second pass because their platform may come later in the vector.
  for (Box& b : boxes)
    if (b.rides >= 0 && b.rides < static_cast<int>(boxes.size())) {
      const Box& p = boxes[static_cast<std::size_t>(b.rides)];
      b.c = {p.c.x + b.offset.x, p.c.y + b.offset.y};
    }
}

void AddFigure(std::vector<Box>& boxes, Kind kind, int id, Vec feet) {
  // The trigger around the figure; its solid body inside bounces bullets.
  boxes.push_back({kind, {feet.x, feet.y + 0.95f}, {0.4f, 0.95f}, 0, true, id});
  // Enemy 2 gets body -102, so a caller can clear the body along with the trigger.
  boxes.push_back({Kind::Static, {feet.x, feet.y + 0.9f}, {0.28f, 0.88f}, 0, true, -100 - id});
}

TraceResult Trace(std::vector<Box>& boxes, Vec p, Vec d, float length, float r, float blast) {
  TraceResult res;
  float left = length;
  auto kill = [&](int id) {
    if (std::find(res.killed.begin(), res.killed.end(), id) == res.killed.end()) res.killed.push_back(id);
  };
  std::function<void(std::size_t)> breakBox = [&](std::size_t i) {
    Box& hit = boxes[i];
    if (!hit.alive) return;
    // Cleared before the blast spreads, so two TNT crates in reach of each other do not recurse
    // forever.
    hit.alive = false;
    res.broken.push_back(static_cast<int>(i));
    for (int id : hit.dependents) kill(id);
    for (int k : hit.removes)
      if (k >= 0 && k < static_cast<int>(boxes.size())) boxes[static_cast<std::size_t>(k)].alive = false;
    if (hit.kind != Kind::Tnt) return;
    // A blast kills the enemies near it, breaks the crates and sets off the TNT it reaches.
    for (std::size_t j = 0; j < boxes.size(); ++j) {
      Box& b = boxes[j];
      if (!b.alive) continue;
      float dx = b.c.x - hit.c.x, dy = b.c.y - hit.c.y;
      float dist = std::sqrt(dx * dx + dy * dy);
      if (b.kind == Kind::Enemy && dist < blast) kill(b.id);
      if (b.kind == Kind::Hostage && dist < blast + 1.f) res.hostageHit = true;
      if ((b.kind == Kind::Crate || b.kind == Kind::Tnt) && dist < blast) breakBox(j);
    }
  };
  for (int guard = 0; guard < 64 && left > 0; ++guard) {
    // Starting from the remaining length ignores boxes beyond it and makes q the end of the flight
    // when nothing is hit.
    float best = left;
    int bi = -1;
    Vec bn{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      if (!b.alive || b.kind == Kind::Enemy || b.kind == Kind::Hostage) continue;
      float t;
      Vec n;
      if (Hit(b, p, d, r, t, n) && t < best) {
        best = t;
        bi = static_cast<int>(i);
        bn = n;
      }
    }
    Vec q{p.x + d.x * best, p.y + d.y * best};
    // Triggers crossed on the way.
    for (Box& b : boxes) {
      if (!b.alive || (b.kind != Kind::Enemy && b.kind != Kind::Hostage)) continue;
      float t;
      Vec n;
      // Hit reports nothing for a start inside the box, so that case is tested apart.
      bool inside = std::fabs(p.x - b.c.x) < b.h.x + r && std::fabs(p.y - b.c.y) < b.h.y + r;
      bool crosses = inside || (Hit(b, p, d, r, t, n) && t < best);
      if (b.kind == Kind::Hostage) {
        res.hostageMiss = std::min(res.hostageMiss, PointSegDist(b.c, p, q));
        if (crosses) res.hostageHit = true;
      } else if (crosses) {
        kill(b.id);
      }
    }
    if (bi < 0) break;
    // After a kill the bodies start to fall: only the next stretch is worth predicting.
    if (!res.killed.empty()) left = std::min(left, best + 3.f);
    Box& hit = boxes[static_cast<std::size_t>(bi)];
    if (hit.avoid) res.spoiled = true;
    // A broken crate still bounces the bullet this once, since its normal is already stored.
    if (hit.kind == Kind::Crate || hit.kind == Kind::Tnt) breakBox(static_cast<std::size_t>(bi));
    if (hit.kind == Kind::Switch && hit.effect != Effect::None) {
      Effect e = hit.effect;
      hit.effect = Effect::None;  // pressed once
      res.pressed = true;
      if (hit.target >= 0 && hit.target < static_cast<int>(boxes.size())) {
        auto t = static_cast<std::size_t>(hit.target);
        if (e == Effect::Explode) breakBox(t);
        if (e == Effect::Remove) boxes[t].alive = false;
        if (e == Effect::Show) boxes[t].alive = true;
      }
    }
    float dn = d.x * bn.x + d.y * bn.y;
    // Direction (0.6, -0.8) on a floor with normal (0, 1) becomes (0.6, 0.8); the length stays 1,
    // so distances stay in world units.
    d = {d.x - 2 * dn * bn.x, d.y - 2 * dn * bn.y};
    p = q;
    // With 20 left, a kill and a bounce at 5, the cap above gives 8 and this leaves 3.
    left -= best;
    ++res.bounces;
  }
  return res;
}

}  // namespace Gunwick::Design
