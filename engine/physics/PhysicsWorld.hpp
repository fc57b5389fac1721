#pragma once
// Engine-internal: the Box2D world behind Physics2D and the physics components. Keeps the
// components in creation order so that every pass, and so every result, is repeatable.
#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/TransformWatch.hpp"
#include "engine/physics/TriggerTracker.hpp"

namespace engine {

class Rigidbody2D;
class Collider2D;
class Joint2D;
class AreaEffector2D;

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  float velocityThreshold = 1.f;
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;
  bool autoSyncTransforms = true;
  // This world's own names (Physics2D::SetLayerName); an empty one falls back to LayerNames.
  std::array<std::string, Physics2D::kLayerCount> layerNames;
  std::array<unsigned, Physics2D::kLayerCount> collides;  // bit j of entry i: layers i and j collide
  Physics2D::PickOrder pickOrder;
  PhysicsSettings();
};

// A body pose: position, angle (radians) and the rest of the world matrix (scale, mirroring).
struct BodyFrame {
  Vec2 position;
  float angle = 0;
  Affine2 shape;
};
BodyFrame FrameOf(const Transform& t);

class PhysicsWorld final : public b2ContactFilter, public b2DestructionListener {
 public:
  static PhysicsWorld& Get();
  static void ResetAll();

  b2World& world() { return *world_; }
  PhysicsSettings settings;

  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  // A body in the world whose position freeze or pending moves changed.
  void NoteMoves(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  // Takes the collider out; its partners hear their exits at once unless `quiet`.
  void RemoveCollider(Collider2D& c, bool quiet = false);
  void RebuildCollider(Collider2D& c);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  void AddAreaEffector(AreaEffector2D& e);
  void RemoveAreaEffector(AreaEffector2D& e);

  void Simulate(float dt);
  float lastStep() const { return lastDt_; }
  void Sync();
  void SyncIfAuto() {
    if (settings.autoSyncTransforms) Sync();
  }
  void ApplyVelocityThreshold();
  void RefilterLayers(int layerA, int layerB);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  static Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }
  // Query filtering shared by the queries.
  bool Accepts(const Collider2D& c, int layerMask) const;
  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  // Whether no body, collider, joint or effector is in the world.
  bool empty() const { return bodies_.empty() && colliders_.empty() && joints_.empty() && areaEffectors_.empty(); }
  b2Body* ground();
  ContactTracker& contacts() { return contacts_; }
  TriggerTracker& triggers() { return triggers_; }
  // Keys of enters collected in this step and not yet delivered: a collider leaving before its
  // enter is delivered sends no exit either.
  PendingEnters& pendingEnters() { return pendingEnters_; }

  ~PhysicsWorld() override;

 private:
  PhysicsWorld();
  void Attach(Collider2D& c);
  void Detach(Collider2D& c);
  Rigidbody2D* ResolveBody(const Collider2D& c) const;
  void SyncBodies(bool untouched);
  void SyncColliders(bool untouched);
  // Whether every watch is in step with its transform while Transform::changeCount stays as it is.
  void NoteWatchesInStep(bool afterWriteBack);
  void WorkOutChains();
  void CreatePendingJoints();
  void ApplyMoves(float dt);
  void RestoreMoves();
  void ApplyAreaEffectors();
  void WriteBack();
  void WriteBackInStep();
  void CheckJointBreaks(float dt);
  void Deliver(std::vector<PhysicsEvent>& events);

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  ContactTracker contacts_;
  TriggerTracker triggers_;
  std::vector<Rigidbody2D*> bodies_;
  // The bodies that ApplyMoves and RestoreMoves work on (by id): most worlds have none, and a step
  // then walks no body for them.
  std::vector<Rigidbody2D*> frozen_;  // a position axis frozen
  std::vector<Rigidbody2D*> moving_;  // a MovePosition or MoveRotation waiting for the step
  std::vector<Rigidbody2D*> movesScratch_;
  unsigned syncedComponents_ = ~0u;  // SceneObject::componentGeneration at the last SyncColliders
  unsigned syncedLayers_ = ~0u;      // SceneObject::layerChangeCount at the last SyncColliders
  // No collider was attached afresh or flagged for it since SyncColliders last looked at every one.
  bool collidersSettled_ = false;
  // Transform::changeCount when the bodies' and static colliders' watches were last known to be in
  // step with their transforms: while it stays, a sync need not compare them.
  bool watchesInStep_ = false;
  unsigned inStepChanges_ = 0;
  // Of the bodies' and static colliders' chains up to the root: whether one has a rectangle (whose
  // layout moves it uncounted) and whether a body lies below another (a written parent carries it,
  // so its watch falls behind). Worked out again when links changed or bodies or colliders came.
  bool chainsKnown_ = false;
  unsigned chainLinks_ = 0;
  bool rectInChains_ = false;
  bool nestedBodies_ = false;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  std::vector<AreaEffector2D*> areaEffectors_;
  PendingEnters pendingEnters_;
  std::vector<PhysicsEvent> spareEvents_;
  ParentMatrixMemo memo_;
  struct SavedVelocity {
    Rigidbody2D* body;
    b2Vec2 linear;
    float angular;
  };
  std::vector<SavedVelocity> savedVelocities_;
  std::vector<std::pair<int, Rigidbody2D*>> movedBodies_;  // WriteBack's list, kept for its storage
  struct ParentFrame {
    Affine2 world, inverse;
    float rotation;
    bool mirrored;
  };
  std::unordered_map<const Transform*, ParentFrame> parentFrames_;  // WriteBack's, kept likewise
  float lastDt_ = 0.02f;
};

}  // namespace engine
