#pragma once
// Breaks the sprite on its object into fragments: the sprite's rectangle is cut into convex pieces
// (Voronoi cells around seeded points, or wedges around a point near the middle), and each piece
// becomes a scene object of its own with a ShardRenderer showing its part of the texture, a dynamic
// Rigidbody2D and a PolygonCollider2D of its outline. Fragments fly outward from the point of
// impact, fade during their last `fadeTime` seconds and are destroyed after `lifetime`.
// The same seed gives the same pieces and the same throw.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

enum class ShatterPattern { Voronoi, Radial };

class SpriteShatter : public Component {
 public:
  int fragmentCount = 8;
  ShatterPattern pattern = ShatterPattern::Voronoi;
  std::uint64_t seed = 0;      // 0: drawn from engine::Random at each Explode
  float impulse = 2.f;         // outward impulse of the whole sprite, shared by area
  float impulseSpread = 0.5f;  // each fragment loses up to this share of it, at random
  float spin = 180.f;          // largest angular velocity, degrees per second
  float mass = 1.f;            // of the whole sprite, shared by area
  float gravityScale = 1.f;
  float lifetime = 2.f;
  float fadeTime = 0.5f;
  int fragmentLayer = -1;     // -1: the object's own layer
  std::string fragmentTag;    // empty: the object's own tag
  bool destroyObject = true;  // false: only its sprite is hidden

  // Breaks the sprite, the impact at the sprite's centre or at a world point. Answers the
  // fragments (none when the object has no sprite).
  std::vector<SceneObject*> Explode();
  std::vector<SceneObject*> Explode(Vec2 worldImpact);
  const std::vector<Ref<SceneObject>>& fragments() const { return fragments_; }

  // The cut of a rectangle into `count` convex pieces (each counter-clockwise).
  static std::vector<std::vector<Vec2>> Cut(Rect rect, int count, ShatterPattern pattern, std::uint64_t seed);

 private:
  std::vector<Ref<SceneObject>> fragments_;
};

// Fades a fragment's renderer out and destroys the fragment at the end of its life.
class ShardFade : public Behaviour {
 public:
  float lifetime = 2.f, fadeTime = 0.5f;
  float age() const { return age_; }
  void Update() override;
  std::string TypeName() const override { return "ShardFade"; }

 private:
  float age_ = 0;
  float startAlpha_ = -1;
};

}  // namespace engine
