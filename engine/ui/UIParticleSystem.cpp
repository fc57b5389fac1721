/*
 * Steps a particle emitter and draws it as canvas triangles. Simulate brings gravity into the
 * simulation space, advances the particles and then lets the family handle the end of the effect;
 * DrawUI maps the particles to the screen and builds their quads. Both rely on the same choice of
 * space: ToSimulation takes the object's coordinates in, SimulationToScreen takes the result out,
 * and the two must change together.
 */
#include "engine/ui/UIParticleSystem.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleFamily.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class UIParticleSystem::Driver : public ParticleDriver<UIParticleSystem> {
 public:
  explicit Driver(UIParticleSystem& system) : ParticleDriver(system, "UIParticleSystem.Driver") {}
};

UIParticleSystem::UIParticleSystem() {
  raycastTarget = false;
  startSpeed = 300.f;
  startSize = 30.f;
}

void UIParticleSystem::OnAdded() {
  Graphic::OnAdded();
  object().AddComponent<Driver>(*this);
}

Affine2 UIParticleSystem::CanvasMatrix() const {
  // The outermost canvas: its rectangle is the reference resolution scaled onto the screen.
  const SceneObject* root = nullptr;
  for (const SceneObject* o = &object(); o; o = o->parentObject())
    if (o->GetComponent<Canvas>()) root = o;
  // With no canvas above, the identity makes World space units equal to screen units.
  return root ? root->transform().worldMatrix() : Affine2{};
}

Affine2 UIParticleSystem::ToSimulation() const {
  if (simulationSpace == ParticleSimulationSpace::Local) return {};
  // Read from right to left: object to screen, then screen to canvas. With a canvas at the origin
  // scaled by 2, an object at screen x 200 lies at canvas x 100.
  return CanvasMatrix().Inverse() * transform().worldMatrix();
}

Affine2 UIParticleSystem::SimulationToScreen() const {
  return simulationSpace == ParticleSimulationSpace::Local ? transform().worldMatrix() : CanvasMatrix();
}

namespace {
using Family = ParticleFamily<UIParticleSystem>;
}  // namespace

void UIParticleSystem::Play(bool withChildren) { Family::Play(*this, withChildren); }
void UIParticleSystem::Stop(bool withChildren, bool clear) { Family::Stop(*this, withChildren, clear); }
void UIParticleSystem::Clear(bool withChildren) { Family::Clear(*this, withChildren); }
bool UIParticleSystem::IsAlive(bool withChildren) const { return Family::IsAlive(*this, withChildren); }

void UIParticleSystem::Restart() {
  Stop(false, true);
  Play(false);
}

void UIParticleSystem::Emit(int count) { EmitNow(count, ToSimulation()); }

void UIParticleSystem::Simulate(float dt) {
  // Example for Local space with a modifier of 1: an object scaled by 2 against its canvas turns
  // -2000 into -1000, which its own scale brings back to -2000 on the canvas.
  Vec2 g = gravity * gravityModifier;
  // Gravity is given in canvas units; the Local space may be scaled or turned against the canvas.
  if (simulationSpace == ParticleSimulationSpace::Local)
    g = (CanvasMatrix().Inverse() * transform().worldMatrix()).Inverse().ApplyVector(g);
  Advance(dt, g, ToSimulation());
  Family::EndWhenDone(*this);
}

void UIParticleSystem::DrawUI(const UIDrawContext& ctx) {
  if (particles_.empty()) {
    // Its picture is made ready before a burst starts (a win's confetti).
    if (Renderer::preparing()) Renderer::DrawTriangles(DrawnSprite()->texture.get(), {}, {});
    return;
  }
  Affine2 m = SimulationToScreen();
  // The root of the area scale: 2 along both axes gives a determinant of 4 and a result of 2. A
  // mirrored object has a negative determinant, hence the absolute value.
  float pixelsPerUnit = std::sqrt(std::fabs(m.Determinant()));
  std::vector<Vertex> verts;
  std::vector<int> idx;
  Color tintAll = color * tint;
  AppendQuads([&](Vec2 p) { return m.Apply(p); }, pixelsPerUnit, tintAll.a * ctx.alpha, verts, idx);
  // AppendQuads was given only the tint's alpha, so the colour channels are multiplied in here.
  // The alpha of 1 keeps opacity from being applied twice.
  if (tintAll.r < 1.f || tintAll.g < 1.f || tintAll.b < 1.f)
    for (Vertex& v : verts) v.color = v.color * Color(tintAll.r, tintAll.g, tintAll.b, 1.f);
  Renderer::DrawTriangles(DrawnSprite()->texture.get(), verts, idx);
}

}  // namespace engine
