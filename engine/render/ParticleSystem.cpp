/*
 * Places the shared emitter in the world: picks its simulation space, feeds it the physics
 * gravity, and draws and measures its particles. The driver added with the system calls Simulate,
 * which advances the emitter and then lets the family helper end the effect. Render and bounds
 * both go through ToWorld, because stored positions may be local or world ones.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleFamily.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class ParticleSystem::Driver : public ParticleDriver<ParticleSystem> {
 public:
  explicit Driver(ParticleSystem& system) : ParticleDriver(system, "ParticleSystem.Driver") {}
};

void ParticleSystem::OnAdded() { object().AddComponent<Driver>(*this); }

Affine2 ParticleSystem::ToSimulation() const {
  // In world space the transform is applied once, at birth, so particles stay behind when the
  // emitter moves; local ones follow it.
  return simulationSpace == ParticleSimulationSpace::World ? transform().worldMatrix() : Affine2{};
}

namespace {
using Family = ParticleFamily<ParticleSystem>;
}  // namespace

void ParticleSystem::Play(bool withChildren) { Family::Play(*this, withChildren); }
void ParticleSystem::Stop(bool withChildren, bool clear) { Family::Stop(*this, withChildren, clear); }
void ParticleSystem::Clear(bool withChildren) { Family::Clear(*this, withChildren); }
bool ParticleSystem::IsAlive(bool withChildren) const { return Family::IsAlive(*this, withChildren); }

// Stopping with clear comes first, since BeginPlay returns early on a system that is still
// emitting.
void ParticleSystem::Restart() {
  Stop(false, true);
  Play(false);
}

void ParticleSystem::Emit(int count) { EmitNow(count, ToSimulation()); }

void ParticleSystem::Simulate(float dt) {
  Vec2 g = Physics2D::gravity() * gravityModifier;
  // Gravity is taken into local axes, so that it still points the world's way once ToWorld applies
  // the transform.
  if (simulationSpace == ParticleSimulationSpace::Local) g = transform().worldMatrix().Inverse().ApplyVector(g);
  Advance(dt, g, ToSimulation());
  // Comes last because the stop action may disable or destroy the object.
  Family::EndWhenDone(*this);
}

Vec2 ParticleSystem::ToWorld(Vec2 p) const {
  return simulationSpace == ParticleSimulationSpace::World ? p : transform().worldMatrix().Apply(p);
}

void ParticleSystem::Render(const RenderContext& ctx) {
  if (particles_.empty()) {
    // Its picture is made ready before a burst starts (a win's confetti).
    if (Renderer::preparing()) Renderer::DrawTriangles(DrawnSprite()->texture.get(), {}, {});
    return;
  }
  // World-space sizes are already in world units; local ones grow with the transform's x scale.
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
  // A full size of padding covers any rotation: a quad's corner lies about 0.71 sizes from its
  // centre.
  pad *= std::max({1.f, sizeFrom, sizeTo}) * std::max(1.f, std::fabs(transform().lossyScale().x));
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

}  // namespace engine
