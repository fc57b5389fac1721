/*
 * Cuts a sprite's rectangle into convex pieces and makes each a separate object that flies off,
 * fades and is destroyed. Explode gets the pieces from Cut, which clips the rectangle by
 * half-planes, and puts each fragment at its piece's centroid, the origin of its polygon and
 * collider. One seed drives both the cut and the random motion. ShardFade then ends each fragment
 * on its own.
 */
#include "engine/fx/SpriteShatter.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/fx/ShardRenderer.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

namespace {

using Polygon = std::vector<Vec2>;

// Keeps the part of a convex polygon where Dot(p - origin, normal) <= 0.
Polygon ClipHalfPlane(const Polygon& poly, Vec2 origin, Vec2 normal) {
  Polygon out;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % n];
    float da = Vec2::Dot(a - origin, normal), db = Vec2::Dot(b - origin, normal);
    if (da <= 0) out.push_back(a);
    // The strict signs keep a corner lying on the line from being added twice. With da = -1 and db
    // = 3 the new point is a quarter of the way from a to b.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(Vec2::Lerp(a, b, da / (da - db)));
  }
  return out;
}

// Signed: positive when the points run counter-clockwise, which the size tests in Cut rely on.
float Area(const Polygon& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return 0.5f * a;
}

Vec2 Centroid(const Polygon& p) {
  float a = Area(p);
  // Without area the division below would fail, so the plain average of the points is used.
  if (std::fabs(a) < 1e-9f) {
    Vec2 s;
    for (Vec2 v : p) s += v;
    return p.empty() ? s : s / static_cast<float>(p.size());
  }
  Vec2 c;
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    c += (u + v) * Vec2::Cross(u, v);
  }
  return c / (6.f * a);
}

float Uniform(std::mt19937_64& rng, float lo, float hi) {
  return lo + std::uniform_real_distribution<float>(0.f, 1.f)(rng) * (hi - lo);
}

}  // namespace

std::vector<std::vector<Vec2>> SpriteShatter::Cut(Rect r, int count, ShatterPattern pattern, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const Polygon whole{{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  std::vector<Polygon> out;
  count = std::max(count, 1);
  // One wedge would have the same ray on both sides and be clipped to nothing.
  if (count == 1) return {whole};
  if (pattern == ShatterPattern::Voronoi) {
    std::vector<Vec2> sites;
    for (int i = 0; i < count; ++i) sites.push_back({Uniform(rng, r.x, r.xMax()), Uniform(rng, r.y, r.yMax())});
    for (int i = 0; i < count; ++i) {
      Polygon cell = whole;
      for (int j = 0; j < count && cell.size() >= 3; ++j) {
        if (i == j || sites[i] == sites[j]) continue;
        // Cuts along the line midway between the two sites and keeps the side of site i: sites at
        // x = 2 and 6 leave x <= 4.
        cell = ClipHalfPlane(cell, (sites[i] + sites[j]) * 0.5f, sites[j] - sites[i]);
      }
      // Slivers are dropped, so fewer pieces than `count` may come back.
      if (cell.size() >= 3 && Area(cell) > 1e-8f) out.push_back(std::move(cell));
    }
    return out;
  }
  // Wedges: evenly spread angles, jittered when there are enough of them to stay below half a turn.
  Vec2 c = r.center() + Vec2{Uniform(rng, -0.15f, 0.15f) * r.width, Uniform(rng, -0.15f, 0.15f) * r.height};
  float step = 2 * kPi / static_cast<float>(count), base = Uniform(rng, 0.f, 2 * kPi);
  // Neighbouring rays may move 0.4 of a step each, so a gap is at most 1.8 steps: 162 degrees for
  // four wedges, but 216 for three, too wide for two half-planes to cut out.
  float jitter = count >= 4 ? 0.4f : 0.f;
  std::vector<float> angles;
  for (int k = 0; k < count; ++k)
    angles.push_back(base + step * (static_cast<float>(k) + Uniform(rng, -jitter, jitter)));
  for (int k = 0; k < count; ++k) {
    float a0 = angles[static_cast<std::size_t>(k)];
    // The last wedge closes on the first ray, one full turn later.
    float a1 = k + 1 < count ? angles[static_cast<std::size_t>(k) + 1] : angles[0] + 2 * kPi;
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    // Left of the first ray and right of the second.
    Polygon cell = ClipHalfPlane(whole, c, Vec2{d0.y, -d0.x});
    cell = ClipHalfPlane(cell, c, Vec2{-d1.y, d1.x});
    if (cell.size() >= 3 && Area(cell) > 1e-8f) out.push_back(std::move(cell));
  }
  return out;
}

std::vector<SceneObject*> SpriteShatter::Explode() {
  auto* sr = object().GetComponent<SpriteRenderer>();
  return Explode(sr ? sr->bounds().center() : Vec2(transform().position()));
}

std::vector<SceneObject*> SpriteShatter::Explode(Vec2 worldImpact) {
  std::vector<SceneObject*> made;
  // Cleared before the early return, so a call that makes nothing leaves no old fragments listed.
  fragments_.clear();
  auto* sr = object().GetComponent<SpriteRenderer>();
  if (!sr || !sr->sprite) return made;
  const Sprite& sp = *sr->sprite;
  Vec2 size = sr->localSize();
  // The pivot is the local origin: a 2 by 1 sprite with a centred pivot spans x from -1 to 1.
  Rect local{-sp.pivot.x * size.x, -sp.pivot.y * size.y, size.x, size.y};
  std::uint64_t s = seed ? seed : Random::Engine()();
  // A changed seed keeps the motion from replaying the numbers that Cut draws from `s`.
  std::mt19937_64 rng(s ^ 0x9e3779b97f4a7c15ull);
  std::vector<Polygon> pieces = Cut(local, fragmentCount, pattern, s);

  const Affine2 m = transform().worldMatrix();
  const float rotation = transform().rotation();
  const Vec3 scale = transform().lossyScale();
  const float totalArea = std::max(local.width * local.height, 1e-6f);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Polygon& piece = pieces[i];
    Vec2 centre = Centroid(piece);
    SceneObject& frag = SceneObject::Create(object().name() + " fragment " + std::to_string(i));
    frag.SetLayer(fragmentLayer >= 0 ? fragmentLayer : object().layer());
    frag.SetTag(fragmentTag.empty() ? object().tag() : fragmentTag);
    frag.transform().SetPosition(Vec3(m.Apply(centre)) + Vec3{0, 0, transform().position().z});
    frag.transform().SetRotation(rotation);
    frag.transform().SetLocalScale(Vec3{scale.x, scale.y, 1});

    auto& shard = frag.AddComponent<ShardRenderer>();
    shard.sprite = sr->sprite;
    shard.color = sr->color;
    shard.sortingLayer = sr->sortingLayer;
    shard.sortingOrder = sr->sortingOrder;
    for (Vec2 p : piece) {
      // v counts down from the top while local y goes up. Flipping mirrors only the texture
      // coordinates; the outline stays.
      float u = (p.x - local.x) / local.width, v = 1.f - (p.y - local.y) / local.height;
      if (sr->flipX) u = 1 - u;
      if (sr->flipY) v = 1 - v;
      shard.polygon.push_back(p - centre);
      shard.uvs.push_back({sp.uv.x + u * sp.uv.width, sp.uv.y + v * sp.uv.height});
    }

    auto& body = frag.AddComponent<Rigidbody2D>();
    auto& collider = frag.AddComponent<PolygonCollider2D>();
    collider.SetPath(shard.polygon);
    float share = std::fabs(Area(piece)) / totalArea;
    float pieceMass = std::max(mass * share, 1e-3f);
    body.SetMass(pieceMass);
    body.SetGravityScale(gravityScale);
    Vec2 out = m.Apply(centre) - worldImpact;
    // A piece centred on the impact has no direction away from it, so it gets a random one.
    if (out.SqrLength() < 1e-8f) {
      float a = Uniform(rng, 0.f, 2 * kPi);
      out = {std::cos(a), std::sin(a)};
    }
    // Impulse and mass both shrink with the piece's share, so size does not change the speed:
    // impulse 6, mass 2 and share 0.25 give 1.5 / 0.5 = 3 without spread.
    float j = impulse * share * (1.f - impulseSpread * Uniform(rng, 0.f, 1.f));
    body.SetVelocity(out.Normalized() * (j / pieceMass));
    body.SetAngularVelocity(Uniform(rng, -spin, spin));

    auto& fade = frag.AddComponent<ShardFade>();
    fade.lifetime = lifetime;
    fade.fadeTime = fadeTime;
    fragments_.emplace_back(frag);
    made.push_back(&frag);
  }
  // Comes last because the loop reads the object and its renderer for every piece.
  if (destroyObject)
    Destroy(object());
  else
    sr->enabled = false;
  return made;
}

void ShardFade::Update() {
  auto* shard = object().GetComponent<ShardRenderer>();
  // Taken once, so that each frame scales the original alpha and not one already faded.
  if (shard && startAlpha_ < 0) startAlpha_ = shard->color.a;
  age_ += Time::deltaTime();
  if (shard && fadeTime > 0) {
    // With lifetime 2 and fadeTime 0.5, an age of 1.75 leaves 0.25 and so half the alpha. A
    // fadeTime of 0 keeps the alpha unchanged until the end.
    float left = lifetime - age_;
    shard->color.a = startAlpha_ * Clamp01(left / fadeTime);
  }
  if (age_ >= lifetime) Destroy(object());
}

}  // namespace engine
