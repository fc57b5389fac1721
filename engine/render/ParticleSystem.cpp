#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

namespace {

// A soft white dot, made once: the look of particles without a sprite.
SpriteRef SoftDot() {
  static SpriteRef dot = [] {
    constexpr int kSize = 32;
    auto tex = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        tex->SetPixel(x, y, Color::White().WithAlpha(Clamp01((1.f - r) * 3.f)));
      }
    tex->Apply();
    return Sprites::FromTexture(tex, "particle-dot");
  }();
  return dot;
}

}  // namespace

class ParticleSystem::Driver : public Behaviour {
 public:
  explicit Driver(ParticleSystem& system) : system_(system) {}
  void OnEnable() override {
    if (system_ && system_->playOnAwake) system_->Play(false);
  }
  void OnDisable() override {
    if (system_) system_->Stop(false, true);
  }
  void Update() override {
    if (!system_) {
      Destroy(*this);
      return;
    }
    system_->Simulate(system_->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  std::string TypeName() const override { return "ParticleSystem.Driver"; }

 private:
  Ref<ParticleSystem> system_;
};

void ParticleSystem::OnAdded() { object().AddComponent<Driver>(*this); }

std::vector<ParticleSystem*> ParticleSystem::ChildSystems() const {
  std::vector<ParticleSystem*> out;
  for (ParticleSystem* p : object().GetComponentsInChildren<ParticleSystem>(true))
    if (p != this) out.push_back(p);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  if (!playing_ || !emitting_) {
    rng_.seed(randomSeed ? randomSeed : Random::Engine()());
    cycleTime_ = 0;
    rateEmitted_ = 0;
    delayLeft_ = startDelay;
    burstFired_.assign(bursts.size(), 0);
    playing_ = emitting_ = true;
  }
  if (withChildren)
    for (ParticleSystem* c : ChildSystems()) c->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  playing_ = !particles_.empty();
  if (withChildren)
    for (ParticleSystem* c : ChildSystems()) c->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren)
    for (ParticleSystem* c : ChildSystems()) c->Clear(false);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (withChildren)
    for (ParticleSystem* c : ChildSystems())
      if (c->IsAlive(false)) return true;
  return false;
}

float ParticleSystem::RandomRange(MinMax r) {
  if (r.max <= r.min) return r.min;
  return r.min + std::uniform_real_distribution<float>(0.f, 1.f)(rng_) * (r.max - r.min);
}

void ParticleSystem::Emit(int count) {
  if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), 0);
  Spawn(count);
}

void ParticleSystem::Spawn(int count) {
  count = std::min(count, maxParticles - particleCount());
  Affine2 world = transform().worldMatrix();
  for (int i = 0; i < count; ++i) {
    Vec2 pos, dir{0, 1};
    switch (shape) {
      case ParticleShape::Point:
        dir = Vec2{0, 1};
        break;
      case ParticleShape::Circle: {
        float a = RandomRange({0.f, arc}) * kDeg2Rad;
        dir = {std::cos(a), std::sin(a)};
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
    p.lifetime = std::max(RandomRange(startLifetime), 1e-3f);
    float speed = RandomRange(startSpeed);
    p.size = RandomRange(startSize);
    p.rotation = RandomRange(startRotation);
    p.angularVelocity = RandomRange(startAngularVelocity);
    p.color = randomStartColor ? Color::Lerp(startColor, startColor2, RandomRange({0.f, 1.f})) : startColor;
    if (simulationSpace == ParticleSimulationSpace::World) {
      p.position = world.Apply(pos);
      p.velocity = world.ApplyVector(dir).Normalized() * speed;
    } else {
      p.position = pos;
      p.velocity = dir * speed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::EmitOverTime(float from, float to) {
  if (to < from) return;
  // Counted from the start of the cycle, so that rounding never loses the cycle's last particle.
  int due = static_cast<int>(std::floor(rateOverTime * to + 1e-3f));
  int n = std::max(0, due - rateEmitted_);
  rateEmitted_ = std::max(rateEmitted_, due);
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    const ParticleBurst& b = bursts[i];
    int& fired = burstFired_[i];
    while ((b.cycles <= 0 || fired < b.cycles) && b.time + static_cast<float>(fired) * b.interval <= to &&
           b.time + static_cast<float>(fired) * b.interval < duration) {
      n += b.minCount >= b.maxCount ? b.minCount : std::uniform_int_distribution<int>(b.minCount, b.maxCount)(rng_);
      ++fired;
      if (b.interval <= 0) break;
    }
  }
  Spawn(n);
}

void ParticleSystem::Simulate(float dt) {
  dt *= simulationSpeed;
  if (dt < 0) return;
  // Move what lives first, so that particles born this frame start where they were emitted.
  Vec2 g = Physics2D::gravity() * gravityModifier;
  if (simulationSpace == ParticleSimulationSpace::Local) g = transform().worldMatrix().Inverse().ApplyVector(g);
  float keep = std::max(0.f, 1.f - drag * dt);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_ && emitting_) {
    float step = dt;
    if (delayLeft_ > 0) {
      delayLeft_ -= step;
      step = delayLeft_ < 0 ? -delayLeft_ : 0;
    }
    if (delayLeft_ <= 0) {
      if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), 0);
      float from = cycleTime_;
      cycleTime_ += step;
      EmitOverTime(from, std::min(cycleTime_, duration));
      while (cycleTime_ >= duration && emitting_) {
        if (!loop || duration <= 0) {
          emitting_ = false;
          cycleTime_ = duration;
          break;
        }
        cycleTime_ -= duration;
        burstFired_.assign(bursts.size(), 0);
        rateEmitted_ = 0;
        EmitOverTime(0, std::min(cycleTime_, duration));
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) {
    bool childAlive = false;
    for (ParticleSystem* c : ChildSystems()) childAlive = childAlive || c->IsAlive(false);
    if (!childAlive) {
      playing_ = false;
      EndOfLife();
    }
  }
}

void ParticleSystem::EndOfLife() {
  switch (stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      object().SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      Destroy(object());
      break;
  }
}

Vec2 ParticleSystem::ToWorld(Vec2 p) const {
  return simulationSpace == ParticleSimulationSpace::World ? p : transform().worldMatrix().Apply(p);
}

void ParticleSystem::Render(const RenderContext& ctx) {
  if (particles_.empty()) return;
  SpriteRef sp = sprite ? sprite : SoftDot();
  float scale = simulationSpace == ParticleSimulationSpace::World ? 1.f : std::fabs(transform().lossyScale().x);
  float ppu = ctx.camera->pixelsPerUnit();
  Rect uv = sp->uv;
  std::vector<Vertex> verts;
  std::vector<int> idx;
  verts.reserve(particles_.size() * 4);
  idx.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    float size = p.size * scale * (sizeOverLifetime ? Lerp(sizeFrom, sizeTo, t) : 1.f);
    Color c = colorOverLifetime ? p.color * Color::Lerp(colorFrom, colorTo, t) : p.color;
    if (size <= 0 || c.a <= 0) continue;
    Vec2 centre = ctx.ToScreen(ToWorld(p.position));
    float h = 0.5f * size * ppu, rad = p.rotation * kDeg2Rad;
    Vec2 ax{std::cos(rad) * h, std::sin(rad) * h}, ay{-ax.y, ax.x};
    int base = static_cast<int>(verts.size());
    verts.push_back({centre - ax - ay, {uv.x, uv.y + uv.height}, c});
    verts.push_back({centre - ax + ay, {uv.x, uv.y}, c});
    verts.push_back({centre + ax + ay, {uv.x + uv.width, uv.y}, c});
    verts.push_back({centre + ax - ay, {uv.x + uv.width, uv.y + uv.height}, c});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  Renderer::DrawTriangles(sp->texture.get(), verts, idx);
}

Rect ParticleSystem::bounds() const {
  Vec2 origin = transform().position();
  if (particles_.empty()) return {origin.x, origin.y, 0, 0};
  Vec2 first = ToWorld(particles_[0].position);
  float x0 = first.x, x1 = x0, y0 = first.y, y1 = y0, pad = 0;
  for (const Particle& p : particles_) {
    Vec2 w = ToWorld(p.position);
    x0 = std::min(x0, w.x);
    x1 = std::max(x1, w.x);
    y0 = std::min(y0, w.y);
    y1 = std::max(y1, w.y);
    pad = std::max(pad, p.size);
  }
  pad *= std::max({1.f, sizeFrom, sizeTo}) * std::max(1.f, std::fabs(transform().lossyScale().x));
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

}  // namespace engine
