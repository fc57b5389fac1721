/*
 * Runs the emission clock and the particle simulation for an owner that supplies the time step,
 * gravity and the map into simulation space. Advance ages and moves the living particles and drops
 * expired ones, then passes each stretch of the cycle to EmitOverTime, which works out what the
 * rate and the bursts owe and has Spawn create it. BeginPlay resets the clock and its counters,
 * which hold for one cycle. AppendQuads turns the living particles into vertices and indices
 * without changing them.
 */
#include "engine/render/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Random.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {

namespace {

// A soft white dot, made once: the look of particles without a sprite.
SpriteRef SoftDot() {
  static SpriteRef dot = [] {
    constexpr int kSize = 32;
    auto tex = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres map to -1..1 on both axes: column 0 gives -0.97 and column 31 gives 0.97.
        float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        // Opaque out to two thirds of the radius, then fading to nothing at r = 1; the corners lie
        // beyond that and clamp to 0.
        tex->SetPixel(x, y, Color::White().WithAlpha(Clamp01((1.f - r) * 3.f)));
      }
    tex->Apply();
    return Sprites::FromTexture(tex, "particle-dot");
  }();
  return dot;
}

}  // namespace

SpriteRef ParticleEmitter::DrawnSprite() const { return sprite ? sprite : SoftDot(); }

void ParticleEmitter::BeginPlay() {
  // Ignored while emitting; once emission has ended, a new cycle starts and particles still alive
  // are kept.
  if (playing_ && emitting_) return;
  rng_.seed(randomSeed ? randomSeed : Random::Engine()());
  cycleTime_ = 0;
  rateEmitted_ = 0;
  delayLeft_ = startDelay;
  burstFired_.assign(bursts.size(), 0);
  playing_ = emitting_ = true;
}

void ParticleEmitter::EndEmission(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  // With survivors, playing_ stays set until ReadyToEnd can report the end. With none it drops
  // here, so ReadyToEnd stays false.
  playing_ = !particles_.empty();
}

float ParticleEmitter::RandomRange(MinMax r) {
  // A constant or reversed range gives its minimum and draws no random number, so the generator's
  // sequence does not move on.
  if (r.max <= r.min) return r.min;
  return r.min + std::uniform_real_distribution<float>(0.f, 1.f)(rng_) * (r.max - r.min);
}

void ParticleEmitter::EmitNow(int count, const Affine2& toSimulation) {
  if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), 0);
  Spawn(count, toSimulation);
}

void ParticleEmitter::Spawn(int count, const Affine2& toSimulation) {
  // Particles above the cap are dropped, not postponed. A negative result just skips the loop.
  count = std::min(count, maxParticles - particleCount());
  for (int i = 0; i < count; ++i) {
    Vec2 pos, dir{0, 1};
    switch (shape) {
      case ParticleShape::Point:
        dir = Vec2{0, 1};
        break;
      case ParticleShape::Circle: {
        float a = RandomRange({0.f, arc}) * kDeg2Rad;
        dir = {std::cos(a), std::sin(a)};
        // The square root spreads particles evenly by area: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the disc.
        pos = dir * (radius * std::sqrt(RandomRange({0.f, 1.f})));
        break;
      }
      case ParticleShape::Cone: {
        float a = (90.f + RandomRange({-coneAngle, coneAngle})) * kDeg2Rad;
        dir = {std::cos(a), std::sin(a)};
        pos = {RandomRange({-radius, radius}), 0.f};
        break;
      }
    }
    Particle p;
    // The floor keeps age / lifetime in AppendQuads from dividing by zero.
    p.lifetime = std::max(RandomRange(startLifetime), 1e-3f);
    float speed = RandomRange(startSpeed);
    p.size = RandomRange(startSize);
    p.rotation = RandomRange(startRotation);
    p.angularVelocity = RandomRange(startAngularVelocity);
    p.color = randomStartColor ? Color::Lerp(startColor, startColor2, RandomRange({0.f, 1.f})) : startColor;
    p.position = toSimulation.Apply(pos);
    // Normalizing after the mapping removes the emitter's scale, so speed stays in simulation
    // units.
    p.velocity = toSimulation.ApplyVector(dir).Normalized() * speed;
    particles_.push_back(p);
  }
}

void ParticleEmitter::EmitOverTime(float from, float to, const Affine2& toSimulation) {
  if (to < from) return;
  // Counted from the start of the cycle, so that rounding never loses the cycle's last particle.
  int due = static_cast<int>(std::floor(rateOverTime * to + 1e-3f));
  // At rate 10 and to = 0.25, due is 2; with 1 already emitted, 1 more is owed.
  int n = std::max(0, due - rateEmitted_);
  rateEmitted_ = std::max(rateEmitted_, due);
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    const ParticleBurst& b = bursts[i];
    int& fired = burstFired_[i];
    // Firing k is due at time + k * interval, so a long step can release several at once: 0.5, 0.7
    // and 0.9 for time 0.5, interval 0.2 and 3 cycles. A firing at or past the end of the cycle is
    // left out.
    while ((b.cycles <= 0 || fired < b.cycles) && b.time + static_cast<float>(fired) * b.interval <= to &&
           b.time + static_cast<float>(fired) * b.interval < duration) {
      n += b.minCount >= b.maxCount ? b.minCount : std::uniform_int_distribution<int>(b.minCount, b.maxCount)(rng_);
      ++fired;
      // Without an interval the due time never moves on, and an endless burst would stay in this
      // loop.
      if (b.interval <= 0) break;
    }
  }
  Spawn(n, toSimulation);
}

void ParticleEmitter::Advance(float dt, Vec2 gravity, const Affine2& toSimulation) {
  dt *= simulationSpeed;
  if (dt < 0) return;
  // Move what lives first, so that particles born this frame start where they were emitted.
  float keep = std::max(0.f, 1.f - drag * dt);
  for (auto& p : particles_) {
    p.age += dt;
    // With drag 2 and dt 0.1 the velocity keeps 0.8 of itself; keep stops at 0, so a long step
    // cannot reverse it.
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_ || !emitting_) return;
  float step = dt;
  if (delayLeft_ > 0) {
    delayLeft_ -= step;
    // What overshoots the delay goes to emission: 0.1 left and a step of 0.25 emit for 0.15.
    step = delayLeft_ < 0 ? -delayLeft_ : 0;
  }
  if (delayLeft_ > 0) return;
  // EmitOverTime indexes the counters by burst, so their number must match after the list is
  // edited.
  if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), 0);
  float from = cycleTime_;
  cycleTime_ += step;
  EmitOverTime(from, std::min(cycleTime_, duration), toSimulation);
  // One step may span several cycles: duration 1 and a clock at 2.3 wrap twice and leave 0.3, each
  // cycle emitting its own share.
  while (cycleTime_ >= duration && emitting_) {
    if (!loop || duration <= 0) {
      emitting_ = false;
      cycleTime_ = duration;
      break;
    }
    cycleTime_ -= duration;
    burstFired_.assign(bursts.size(), 0);
    rateEmitted_ = 0;
    EmitOverTime(0, std::min(cycleTime_, duration), toSimulation);
  }
}

void ParticleEmitter::AppendQuads(const std::function<Vec2(Vec2)>& toScreen, float pixelsPerUnit, float alpha,
                                  std::vector<Vertex>& verts, std::vector<int>& idx) const {
  SpriteRef sp = DrawnSprite();
  Rect uv = sp->uv;
  verts.reserve(verts.size() + particles_.size() * 4);
  idx.reserve(idx.size() + particles_.size() * 6);
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    float size = p.size * (sizeOverLifetime ? Lerp(sizeFrom, sizeTo, t) : 1.f);
    Color c = colorOverLifetime ? p.color * Color::Lerp(colorFrom, colorTo, t) : p.color;
    c.a *= alpha;
    if (size <= 0 || c.a <= 0) continue;
    Vec2 centre = toScreen(p.position);
    float h = 0.5f * size * pixelsPerUnit, rad = p.rotation * kDeg2Rad;
    // ax is half the quad's width after rotation, and ay is the same vector turned by 90 degrees.
    Vec2 ax{std::cos(rad) * h, std::sin(rad) * h}, ay{-ax.y, ax.x};
    // Indices count from the vertices already in the list, so quads can be appended to earlier
    // ones.
    int base = static_cast<int>(verts.size());
    verts.push_back({centre - ax - ay, {uv.x, uv.y + uv.height}, c});
    verts.push_back({centre - ax + ay, {uv.x, uv.y}, c});
    verts.push_back({centre + ax + ay, {uv.x + uv.width, uv.y}, c});
    verts.push_back({centre + ax - ay, {uv.x + uv.width, uv.y + uv.height}, c});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace engine
