#include "engine/ui/UIParticleSystem.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class UIParticleSystem::Driver : public Behaviour {
 public:
  explicit Driver(UIParticleSystem& system) : system_(system) {}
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
  std::string TypeName() const override { return "UIParticleSystem.Driver"; }

 private:
  Ref<UIParticleSystem> system_;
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

std::vector<UIParticleSystem*> UIParticleSystem::ChildSystems() const {
  std::vector<UIParticleSystem*> out;
  for (UIParticleSystem* p : object().GetComponentsInChildren<UIParticleSystem>(true))
    if (p != this) out.push_back(p);
  return out;
}

Affine2 UIParticleSystem::CanvasMatrix() const {
  // The outermost canvas: its rectangle is the reference resolution scaled onto the screen.
  const SceneObject* root = nullptr;
  for (const SceneObject* o = &object(); o; o = o->parentObject())
    if (o->GetComponent<Canvas>()) root = o;
  return root ? root->transform().worldMatrix() : Affine2{};
}

Affine2 UIParticleSystem::ToSimulation() const {
  if (simulationSpace == ParticleSimulationSpace::Local) return {};
  return CanvasMatrix().Inverse() * transform().worldMatrix();
}

Affine2 UIParticleSystem::SimulationToScreen() const {
  return simulationSpace == ParticleSimulationSpace::Local ? transform().worldMatrix() : CanvasMatrix();
}

void UIParticleSystem::Play(bool withChildren) {
  BeginPlay();
  if (withChildren)
    for (UIParticleSystem* c : ChildSystems()) c->Play(false);
}

void UIParticleSystem::Stop(bool withChildren, bool clear) {
  EndEmission(clear);
  if (withChildren)
    for (UIParticleSystem* c : ChildSystems()) c->Stop(false, clear);
}

void UIParticleSystem::Clear(bool withChildren) {
  ClearParticles();
  if (withChildren)
    for (UIParticleSystem* c : ChildSystems()) c->Clear(false);
}

void UIParticleSystem::Restart() {
  Stop(false, true);
  Play(false);
}

bool UIParticleSystem::IsAlive(bool withChildren) const {
  if (isPlaying() || !particles_.empty()) return true;
  if (withChildren)
    for (UIParticleSystem* c : ChildSystems())
      if (c->IsAlive(false)) return true;
  return false;
}

void UIParticleSystem::Emit(int count) { EmitNow(count, ToSimulation()); }

void UIParticleSystem::Simulate(float dt) {
  Vec2 g = gravity * gravityModifier;
  // Gravity is given in canvas units; the Local space may be scaled or turned against the canvas.
  if (simulationSpace == ParticleSimulationSpace::Local)
    g = (CanvasMatrix().Inverse() * transform().worldMatrix()).Inverse().ApplyVector(g);
  Advance(dt, g, ToSimulation());
  if (!ReadyToEnd()) return;
  for (UIParticleSystem* c : ChildSystems())
    if (c->IsAlive(false)) return;
  MarkEnded();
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

void UIParticleSystem::DrawUI(const UIDrawContext& ctx) {
  if (particles_.empty()) return;
  Affine2 m = SimulationToScreen();
  float pixelsPerUnit = std::sqrt(std::fabs(m.Determinant()));
  std::vector<Vertex> verts;
  std::vector<int> idx;
  Color tintAll = color * tint;
  AppendQuads([&](Vec2 p) { return m.Apply(p); }, pixelsPerUnit, tintAll.a * ctx.alpha, verts, idx);
  if (tintAll.r < 1.f || tintAll.g < 1.f || tintAll.b < 1.f)
    for (Vertex& v : verts) v.color = v.color * Color(tintAll.r, tintAll.g, tintAll.b, 1.f);
  Renderer::DrawTriangles(DrawnSprite()->texture.get(), verts, idx);
}

}  // namespace engine
