#pragma once
// A small particle system: particles are emitted over time and in bursts from a point, a circle or a
// cone, fly under an optional share of the world's gravity, change colour and size over their life
// and are drawn as tinted sprite quads in one batch. Randomness comes from the system's own generator,
// seeded from engine::Random when it plays (or from `randomSeed` when set), so a seeded run repeats.
// The system adds a small driver behaviour to its object: it plays on enable when playOnAwake is set,
// and simulates every Update. Child systems play, stop and clear with their parent.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Renderable.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a range
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int minCount = 10, maxCount = 10;
  int cycles = 1;  // 0: every `interval` for the rest of the cycle
  float interval = 0.01f;
};

enum class ParticleShape { Point, Circle, Cone };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem : public Renderable {
 public:
  struct Particle {
    Vec2 position, velocity;  // in the simulation space
    float age = 0, lifetime = 1;
    float size = 0.1f, rotation = 0, angularVelocity = 0;
    Color color = Color::White();
  };

  // Main.
  float duration = 1.f;
  bool loop = false;
  bool playOnAwake = true;
  float startDelay = 0;
  MinMax startLifetime{1.f};
  MinMax startSpeed{2.f};
  MinMax startSize{0.2f};
  MinMax startRotation{0.f};         // degrees
  MinMax startAngularVelocity{0.f};  // degrees per second
  Color startColor = Color::White();
  Color startColor2 = Color::White();  // each particle picks between the two
  bool randomStartColor = false;
  float gravityModifier = 0;  // share of Physics2D's gravity
  float drag = 0;             // velocity lost per second, as a fraction
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  float simulationSpeed = 1.f;
  bool useUnscaledTime = false;
  int maxParticles = 200;
  ParticleStopAction stopAction = ParticleStopAction::None;
  std::uint64_t randomSeed = 0;  // 0: draw a seed from engine::Random at every Play

  // Emission.
  float rateOverTime = 10.f;  // particles per second
  std::vector<ParticleBurst> bursts;

  // Shape: particles start on the shape and fly outward (circle) or along the cone (around local up).
  ParticleShape shape = ParticleShape::Cone;
  float radius = 0.f;
  float coneAngle = 25.f;  // half angle, degrees
  float arc = 360.f;       // circle: the part of the circle used, degrees from local right

  // Over lifetime (multiplied with the start values).
  bool colorOverLifetime = false;
  Color colorFrom = Color::White(), colorTo = Color::White().WithAlpha(0);
  bool sizeOverLifetime = false;
  float sizeFrom = 1.f, sizeTo = 0.f;

  SpriteRef sprite;  // none: a soft round dot
  void SetSprite(const std::string& path) { sprite = Sprites::Load(path); }

  void Play(bool withChildren = true);
  // Stops emitting; with `clear` the living particles go too.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, whether playing or not.
  void Emit(int count);
  // Playing: emitting, or particles still alive after emission ended.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return cycleTime_; }

  // Advances by `dt` seconds of game time; the driver calls it every Update.
  void Simulate(float dt);

  void Render(const RenderContext& ctx) override;
  Rect bounds() const override;

 protected:
  void OnAdded() override;

 private:
  class Driver;
  friend class Driver;
  void Spawn(int count);
  void EmitOverTime(float from, float to);
  void EndOfLife();
  std::vector<ParticleSystem*> ChildSystems() const;
  float RandomRange(MinMax r);
  Vec2 ToWorld(Vec2 p) const;

  std::vector<Particle> particles_;
  std::mt19937_64 rng_{1};
  bool playing_ = false, emitting_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  int rateEmitted_ = 0;          // particles of the rate emitted in this cycle
  std::vector<int> burstFired_;  // bursts fired in this cycle, per entry
};

}  // namespace engine
