#pragma once
// What every particle effect shares, whether the world draws it (ParticleSystem) or a canvas does
// (UIParticleSystem): the settings, the emission over time and in bursts, the simulation of the living
// particles and their quads. Positions, speeds and sizes are in the units of the simulation space the
// owner gives: world units for world effects, canvas units for interface ones.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

struct Vertex;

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

class ParticleEmitter {
 public:
  struct Particle {
    Vec2 position, velocity;  // in the simulation space
    float age = 0, lifetime = 1;
    float size = 0.1f, rotation = 0, angularVelocity = 0;
    Color color = Color::White();
  };
  virtual ~ParticleEmitter() = default;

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
  float gravityModifier = 0;  // share of the owner's gravity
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

  // Playing: emitting, or particles still alive after emission ended.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return cycleTime_; }

  // This effect alone, or with the effects below its object.
  virtual bool IsAlive(bool withChildren = true) const = 0;
  // From the start of a cycle with nothing alive: a pooled effect played again.
  virtual void Restart() = 0;

 protected:
  void BeginPlay();
  void EndEmission(bool clear);
  void ClearParticles() { particles_.clear(); }
  // New particles on the shape; `toSimulation` maps the emitter's local space to the simulation space.
  void Spawn(int count, const Affine2& toSimulation);
  // Spawn outside the emission, whether playing or not.
  void EmitNow(int count, const Affine2& toSimulation);
  // Moves what lives and emits what is due; `gravity` is in the simulation space.
  void Advance(float dt, Vec2 gravity, const Affine2& toSimulation);
  // Emission over, nothing alive, still marked playing: the owner decides when it has ended.
  bool ReadyToEnd() const { return playing_ && !emitting_ && particles_.empty(); }
  void MarkEnded() { playing_ = false; }
  // One quad per visible particle; `toScreen` maps the simulation space to pixels, `pixelsPerUnit`
  // the size of one simulation unit on screen; `alpha` multiplies every particle's colour.
  void AppendQuads(const std::function<Vec2(Vec2)>& toScreen, float pixelsPerUnit, float alpha,
                   std::vector<Vertex>& verts, std::vector<int>& idx) const;
  SpriteRef DrawnSprite() const;

  std::vector<Particle> particles_;

 private:
  void EmitOverTime(float from, float to, const Affine2& toSimulation);
  float RandomRange(MinMax r);

  std::mt19937_64 rng_{1};
  bool playing_ = false, emitting_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  int rateEmitted_ = 0;          // particles of the rate emitted in this cycle
  std::vector<int> burstFired_;  // bursts fired in this cycle, per entry
};

}  // namespace engine
