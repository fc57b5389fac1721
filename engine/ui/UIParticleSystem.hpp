#pragma once
// Particles drawn by a canvas, in hierarchy order like any interface graphic: an effect placed as a
// later sibling of a board shows over it, and a later panel covers it. The simulation runs in canvas
// units (the reference resolution's), so an effect looks the same on every screen size: with the
// Local space in the object's own rectangle, with the World space in the root canvas's (particles stay
// where they were born when the emitter moves). The settings are ParticleEmitter's; the defaults
// here suit canvas units. Particles never take pointer events.
#include <string>
#include <vector>

#include "engine/render/ParticleEmitter.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class UIParticleSystem : public Graphic, public ParticleEmitter {
 public:
  UIParticleSystem();

  // Canvas units per second squared, scaled by gravityModifier.
  Vec2 gravity{0, -2000};

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Emit(int count);
  bool IsAlive(bool withChildren = true) const override;
  void Restart() override;
  void Simulate(float dt);

  void DrawUI(const UIDrawContext& ctx) override;
  bool HitTest(Vec2) const override { return false; }
  std::string TypeName() const override { return "UIParticleSystem"; }

  // The simulation space to screen pixels, and the size of one canvas unit there.
  Affine2 SimulationToScreen() const;

 protected:
  void OnAdded() override;

 private:
  class Driver;
  template <class System>
  friend struct ParticleFamily;
  Affine2 ToSimulation() const;
  Affine2 CanvasMatrix() const;
};

}  // namespace engine
