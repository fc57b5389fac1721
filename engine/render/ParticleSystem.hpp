#pragma once
// A small particle system drawn in the world: particles are emitted over time and in bursts from a
// point, a circle or a cone, fly under an optional share of the world's gravity, change colour and size
// over their life and are drawn as tinted sprite quads in one batch (the settings: ParticleEmitter).
// Randomness comes from the system's own generator, seeded from engine::Random when it plays (or from
// `randomSeed` when set), so a seeded run repeats. The system adds a small driver behaviour to its
// object: it plays on enable when playOnAwake is set, and simulates every Update. Child systems play,
// stop and clear with their parent. Effects inside a canvas use UIParticleSystem instead: the world is
// drawn before every canvas, so a world effect would hide under the interface.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/Renderable.hpp"

namespace engine {

class ParticleSystem : public Renderable, public ParticleEmitter {
 public:
  void Play(bool withChildren = true);
  // Stops emitting; with `clear` the living particles go too.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, whether playing or not.
  void Emit(int count);
  bool IsAlive(bool withChildren = true) const override;
  void Restart() override;

  // Advances by `dt` seconds of game time; the driver calls it every Update.
  void Simulate(float dt);

  void Render(const RenderContext& ctx) override;
  Rect bounds() const override;

 protected:
  void OnAdded() override;

 private:
  class Driver;
  template <class System>
  friend struct ParticleFamily;
  Affine2 ToSimulation() const;
  Vec2 ToWorld(Vec2 p) const;
};

}  // namespace engine
