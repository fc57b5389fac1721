#pragma once
// The base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or
// above it; without one it is static and stays where its transform puts it (also when code moves it).
// Shapes follow the object's world transform, scale and mirroring included.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/PhysicsBehaviour2D.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "engine/physics/TransformWatch.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class SurfaceEffector2D;

// A convex piece of a collider's outline, in some space (see Collider2D::WorldShapes).
struct ShapePiece {
  enum class Kind { Circle, Polygon, Edge };
  Kind kind = Kind::Circle;
  Vec2 center;               // circles
  float radius = 0;          // circles; the rounding of polygons and edges
  std::vector<Vec2> points;  // polygons: convex, counter-clockwise, at most 8; edges: 2
};

class Collider2D : public PhysicsBehaviour2D {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // A simple material: friction (mixed as the square root of the product) and bounciness (the larger wins).
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  // Used for the body's mass only when it has useAutoMass.
  float density() const { return density_; }
  void SetDensity(float density);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  bool usedByEffector() const { return usedByEffector_; }
  void SetUsedByEffector(bool used);

  // The body it moves with; none for a static collider.
  Rigidbody2D* attachedRigidbody() const { return body_; }
  // The world-space bounding rectangle, from the transform (the collider need not be in the world).
  Rect bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  Vec2 ClosestPoint(Vec2 worldPoint) const;
  ColliderDistance2D Distance(const Collider2D& other) const;
  bool IsTouching(const Collider2D& other) const;

  // The outline in world space.
  std::vector<ShapePiece> WorldShapes() const;
  bool inWorld() const { return !fixtures_.empty(); }

 protected:
  // Appends the outline, with local points taken through `m` (the object's local space to the
  // target space, possibly mirroring), using the helpers below, which keep polygons counter-clockwise.
  virtual void AppendShapes(const Affine2& m, std::vector<ShapePiece>& out) const = 0;
  static void AddCircle(const Affine2& m, Vec2 localCenter, float localRadius, std::vector<ShapePiece>& out);
  // localPoints: convex, counter-clockwise in local space, at most 8.
  static void AddPolygon(const Affine2& m, const std::vector<Vec2>& localPoints, float localRadius,
                         std::vector<ShapePiece>& out);
  static void AddEdge(const Affine2& m, Vec2 a, Vec2 b, float localRadius, std::vector<ShapePiece>& out);
  // The larger of the two axis scales of m: how circle radii grow.
  static float RadiusScale(const Affine2& m);
  // Subclasses call this after changing their geometry.
  void GeometryChanged();
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class TriggerTracker;
  friend class SurfaceEffector2D;
  friend bool HasListener(Collider2D& collider);
  friend unsigned ListenMask(Collider2D& collider);
  friend Behaviour* const* ObjectHearers(Collider2D& collider, int& count);

  bool isTrigger_ = false;
  // Colliders that are triggers, anywhere: with none, a step has no overlaps to look for.
  static inline int triggers_ = 0;
  float friction_ = 0.4f;
  float bounciness_ = 0.f;
  float density_ = 1.f;
  Vec2 offset_;
  bool usedByEffector_ = false;

  // World state.
  bool registered_ = false;
  bool needsAttach_ = false;
  bool needsRebuild_ = false;
  Rigidbody2D* body_ = nullptr;
  b2Body* staticBody_ = nullptr;  // own static body when there is no Rigidbody2D
  std::vector<b2Fixture*> fixtures_;
  Affine2 shapeMatrix_;   // object space to body space, as built
  TransformWatch watch_;  // static colliders: their own pose
  const SceneObject* watchedParent_ = nullptr;
  Affine2 staticFrame_;  // static colliders: world matrix without rotation and position
  int layer_ = 0;
  Ref<SurfaceEffector2D> surface_;
  // Whether any behaviour besides physics components could hear this collider's events; recomputed
  // when a component was added or removed anywhere (a count would miss one behaviour taking another's
  // place) or the collider's body object is another.
  bool listenerKnown_ = false;
  unsigned listenerComponents_ = 0;  // SceneObject::componentGeneration when it was worked out
  const SceneObject* listenerBodyObject_ = nullptr;
  bool hasListener_ = false;
  // Which physics events (bits as Behaviour::unheardPhysics) a behaviour may answer; recomputed as
  // above and when behaviours are found not to answer some.
  bool maskKnown_ = false;
  unsigned maskComponents_ = 0;
  const SceneObject* maskBodyObject_ = nullptr;
  unsigned maskGeneration_ = 0;
  unsigned listenMask_ = 0;
  // The behaviours besides physics components on the collider's own object, in their order, so that
  // a delivery need not ask every component what it is; worked out again as hasListener_ is. An object
  // with more than these keeps none (hearersCount_ < 0) and is asked each time.
  static constexpr int kHearersKept = 4;
  Behaviour* hearers_[kHearersKept] = {};
  int hearersCount_ = -1;
  bool hearersKnown_ = false;
  unsigned hearersComponents_ = 0;
};

}  // namespace engine
