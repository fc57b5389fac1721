#pragma once
// Engine-internal: what the world's and the canvas's particle systems do alike. The driver plays a
// system on enable and simulates it every Update; play, stop and clear pass down to the child systems
// of the same kind, and a system ends (as its stopAction says) only once its children are done too.
// Only the two systems' sources include it.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleEmitter.hpp"

namespace engine {

template <class System>
class ParticleDriver : public Behaviour {
 public:
  ParticleDriver(System& system, const char* typeName) : system_(system), typeName_(typeName) {}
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
  std::string TypeName() const override { return typeName_; }

 private:
  Ref<System> system_;
  const char* typeName_;
};

template <class System>
struct ParticleFamily {
  static std::vector<System*> Children(const System& s) {
    std::vector<System*> out;
    for (System* p : s.object().template GetComponentsInChildren<System>(true))
      if (p != &s) out.push_back(p);
    return out;
  }
  static void Play(System& s, bool withChildren) {
    s.BeginPlay();
    if (withChildren)
      for (System* c : Children(s)) c->Play(false);
  }
  static void Stop(System& s, bool withChildren, bool clear) {
    s.EndEmission(clear);
    if (withChildren)
      for (System* c : Children(s)) c->Stop(false, clear);
  }
  static void Clear(System& s, bool withChildren) {
    s.ClearParticles();
    if (withChildren)
      for (System* c : Children(s)) c->Clear(false);
  }
  static bool IsAlive(const System& s, bool withChildren) {
    if (s.isPlaying() || !s.particles().empty()) return true;
    if (withChildren)
      for (System* c : Children(s))
        if (c->IsAlive(false)) return true;
    return false;
  }
  // After a step: with nothing left to emit or show here or below, the system ends.
  static void EndWhenDone(System& s) {
    if (!s.ReadyToEnd()) return;
    for (System* c : Children(s))
      if (c->IsAlive(false)) return;
    s.MarkEnded();
    switch (s.stopAction) {
      case ParticleStopAction::None:
        break;
      case ParticleStopAction::Disable:
        s.object().SetActive(false);
        break;
      case ParticleStopAction::Destroy:
        Destroy(s.object());
        break;
    }
  }
};

}  // namespace engine
