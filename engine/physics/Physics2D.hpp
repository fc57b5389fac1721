#pragma once
// The 2D physics world: settings, layers and their collision matrix, queries, and the step the frame
// loop runs once per fixed step, right after that step's FixedUpdate calls:
//   Physics2D::Simulate(Time::fixedDeltaTime());
// A step reads transforms that code moved, steps the world (8 velocity, 3 position iterations),
// writes the bodies' poses back to their transforms and then delivers the step's trigger and
// collision callbacks. One world unit is one metre.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kAllLayers = -1;
  static constexpr int kIgnoreRaycastLayer = 2;
  // Every layer but "Ignore Raycast", the default mask of queries.
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // Casts of "infinite" length stop here.
  static constexpr float kMaxCastDistance = 100000.f;

  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);
  // Impacts slower than this (relative normal speed, m/s) do not bounce. Stamped on every fixture.
  static float velocityThreshold();
  static void SetVelocityThreshold(float threshold);
  // Whether ray casts and overlap tests see trigger colliders (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Whether a ray starting inside a collider hits it at its origin (default true).
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool hit);
  // Whether queries first take up transforms that code moved since the last step (default true).
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool sync);

  // Layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; games name more
  // once for the whole program with LayerNames::Register (LayerNames.hpp).
  static std::string LayerToName(int layer);
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // Renames a layer in this world only, until Reset (for tests); games use LayerNames::Register.
  static void SetLayerName(int layer, std::string name);
  // A mask of the named layers; unknown names are skipped.
  static int GetMask(std::initializer_list<std::string_view> names);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers that layer collides with.
  static int GetLayerCollisionMask(int layer);

  // Queries. A direction need not be unit length. Masks are layer bit masks.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxCastDistance,
                              int layerMask = kDefaultRaycastLayers);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kMaxCastDistance,
                                              int layerMask = kDefaultRaycastLayers);
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kMaxCastDistance,
                                 int layerMask = kDefaultRaycastLayers);
  static RaycastHit2D Linecast(Vec2 start, Vec2 end, int layerMask = kDefaultRaycastLayers);
  // The topmost collider containing the point (see PickAt for "topmost"), or none.
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
  // The overlapping collider created first, or none; the All form lists them in creation order.
  static Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, int layerMask = kAllLayers);
  static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, int layerMask = kAllLayers);
  // The point of the collider nearest to `point`; the point itself when it lies inside.
  static Vec2 ClosestPoint(Vec2 point, const Collider2D& collider);
  static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);

  // The topmost collider under a world point, for pointer picking: nearest to the camera first
  // (smallest world z), then the one created last. Skips "Ignore Raycast" and, when queries do not
  // hit triggers, triggers.
  static Collider2D* PickAt(Vec2 worldPoint);
  // Replaces the "topmost" order: answer true when a lies above b (e.g. by sprite sorting order).
  using PickOrder = std::function<bool(const Collider2D& a, const Collider2D& b)>;
  static void SetPickOrder(PickOrder order);

  // One fixed step; see the top of this file.
  static void Simulate(float dt);
  // Takes up transforms that code moved (queries do it themselves unless autoSyncTransforms is off).
  static void SyncTransforms();
  // A fresh world with the default settings. Live physics components lose their world state; destroy
  // the scene first (SceneManager::UnloadAll) in tests.
  static void Reset();
  // A fresh world with the default settings when nothing lives in this one (no body, collider, joint
  // or effector); answers whether it was renewed. Bodies added to a world that others have left play
  // differently (Box2D reuses their broad-phase slots, so contacts come in another order): a renewed
  // world lets the same start play the same whatever ran before it.
  static bool RenewIfEmpty();
};

}  // namespace engine
