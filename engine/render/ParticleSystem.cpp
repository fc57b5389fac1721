#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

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

Affine2 ParticleSystem::ToSimulation() const {
  return simulationSpace == ParticleSimulationSpace::World ? transform().worldMatrix() : Affine2{};
}

void ParticleSystem::Play(bool withChildren) {
  BeginPlay();
  if (withChildren)
    for (ParticleSystem* c : ChildSystems()) c->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  EndEmission(clear);
  if (withChildren)
    for (ParticleSystem* c : ChildSystems()) c->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
  ClearParticles();
  if (withChildren)
    for (ParticleSystem* c : ChildSystems()) c->Clear(false);
}

void ParticleSystem::Restart() {
  Stop(false, true);
  Play(false);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (isPlaying() || !particles_.empty()) return true;
  if (withChildren)
    for (ParticleSystem* c : ChildSystems())
      if (c->IsAlive(false)) return true;
  return false;
}

void ParticleSystem::Emit(int count) { EmitNow(count, ToSimulation()); }

void ParticleSystem::Simulate(float dt) {
  Vec2 g = Physics2D::gravity() * gravityModifier;
  if (simulationSpace == ParticleSimulationSpace::Local) g = transform().worldMatrix().Inverse().ApplyVector(g);
  Advance(dt, g, ToSimulation());
  if (ReadyToEnd()) {
    bool childAlive = false;
    for (ParticleSystem* c : ChildSystems()) childAlive = childAlive || c->IsAlive(false);
    if (!childAlive) {
      MarkEnded();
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
  float scale = simulationSpace == ParticleSimulationSpace::World ? 1.f : std::fabs(transform().lossyScale().x);
  std::vector<Vertex> verts;
  std::vector<int> idx;
  AppendQuads([&](Vec2 p) { return ctx.ToScreen(ToWorld(p)); }, ctx.camera->pixelsPerUnit() * scale, 1.f, verts, idx);
  Renderer::DrawTriangles(DrawnSprite()->texture.get(), verts, idx);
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
