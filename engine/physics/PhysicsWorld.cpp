/*
 * Mirrors the physics components in a Box2D world: it makes and destroys their bodies and
 * fixtures, answers Box2D's filter calls and hands queued events to the behaviours. Components
 * enter and leave through the Add and Remove methods, which keep them in lists sorted by id, so
 * that walks run in creation order. Work that depends on other components is only flagged, as with
 * needsAttach_ and needsCreate_, and left to a later sync. Bodies, fixtures and joints point back
 * to their components through user data, so a component has to be taken out before it dies.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/Box2DShapes.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SurfaceEffector2D.hpp"

namespace engine {
namespace {

// Holds null until the first Get and again after ResetAll.
std::unique_ptr<PhysicsWorld>& Instance() {
  static std::unique_ptr<PhysicsWorld> world;
  return world;
}

// Needs v sorted by id and keeps it so: 7 goes into 2, 5, 9 just before the 9. An item already
// present is not added twice.
template <class T>
void InsertById(std::vector<T*>& v, T* item) {
  auto it = std::lower_bound(v.begin(), v.end(), item, [](const T* x, const T* y) { return x->id() < y->id(); });
  if (it == v.end() || *it != item) v.insert(it, item);
}

// Uses the same binary search; an item that is not in the list leaves it unchanged.
template <class T>
void EraseById(std::vector<T*>& v, T* item) {
  auto it = std::lower_bound(v.begin(), v.end(), item, [](const T* x, const T* y) { return x->id() < y->id(); });
  if (it != v.end() && *it == item) v.erase(it);
}

}  // namespace

// All bits set: each layer starts out colliding with every layer, itself included.
PhysicsSettings::PhysicsSettings() { collides.fill(~0u); }

// A Box2D body has only a position and an angle, so the world matrix is split into those and a
// remainder, shape, that holds scale and shear for the fixtures. An object turned by 90 degrees
// and scaled by 2 along its x axis has the columns (0, 2) and (-1, 0); turning them back leaves
// (2, 0) and (0, 1).
BodyFrame FrameOf(const Transform& t) {
  Affine2 w = t.worldMatrix();
  BodyFrame f;
  f.position = {w.tx, w.ty};
  f.angle = t.rotation() * kDeg2Rad;
  float c = std::cos(f.angle), s = std::sin(f.angle);
  // R(-angle) * linear part of w.
  f.shape = {c * w.a + s * w.b, -s * w.a + c * w.b, c * w.c + s * w.d, -s * w.c + c * w.d, 0, 0};
  return f;
}

// Builds the world on first use. A reference from here dangles after ResetAll, so fetch it anew
// instead of storing it.
PhysicsWorld& PhysicsWorld::Get() {
  auto& w = Instance();
  if (!w) w.reset(new PhysicsWorld());
  return *w;
}

void PhysicsWorld::ResetAll() { Instance().reset(); }

// Members are initialised in the order of their declaration, so settings must be declared before
// world_ for its gravity to be readable here.
PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(ToB2(settings.gravity))) {
  world_->SetContactFilter(this);
  world_->SetContactListener(&contacts_);
  world_->SetDestructionListener(this);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world forget it; they come back only when enabled again.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  // Only the pointers are cleared. Box2D frees the bodies, fixtures and joints together with its
  // world, so destroying them one by one is not needed.
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->staticBody_ = nullptr;
    c->body_ = nullptr;
    c->registered_ = false;
  }
  for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
  for (Joint2D* j : joints_) {
    j->joint_ = nullptr;
    j->registered_ = false;
  }
  for (AreaEffector2D* e : areaEffectors_) e->registered_ = false;
}

// A static body at the origin, made on the first call and owned by the world.
b2Body* PhysicsWorld::ground() {
  if (!ground_) {
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

bool PhysicsWorld::Accepts(const Collider2D& c, int layerMask) const {
  if (!c.registered_ || c.fixtures_.empty()) return false;
  if (c.isTrigger() && !settings.queriesHitTriggers) return false;
  // The unsigned cast keeps the shift free of sign bits, and & 31 keeps it within the width of the
  // mask. With a mask of ~(1 << 2), layer 2 is refused and layer 5 accepted.
  return (static_cast<unsigned>(layerMask) >> (c.object().layer() & 31)) & 1u;
}

// Box2D asks this before it makes a contact for two fixtures; a refused pair gets no contact and
// so no collision events.
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b || a == b) return false;
  // Triggers come from our own pass.
  if (a->isTrigger() || b->isTrigger()) return false;
  // Uses the layers stored by Attach and reads only a's row. The matrix must therefore be
  // symmetric, or the answer would depend on the order of the fixtures.
  return (settings.collides[static_cast<std::size_t>(a->layer_ & 31)] >> (b->layer_ & 31)) & 1u;
}

// Box2D calls this when destroying a body takes a joint with it. Clearing the pointer keeps the
// component from using a freed joint.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

// ---- bodies

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.body_) return;
  Transform& t = rb.transform();
  BodyFrame f = FrameOf(t);
  b2BodyDef def;
  def.type = rb.type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
             : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody;
  def.position = ToB2(f.position);
  def.angle = f.angle;
  // Velocity outlives the body: RemoveBody saves it in the component and it is restored here, with
  // the angular part going from degrees to radians.
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.shapeFrame_ = f.shape;
  rb.watch_.Remember(t);
  rb.lastWrittenPosition_ = f.position;
  rb.lastWrittenAngle_ = f.angle;
  rb.ApplySettings();
  InsertById(bodies_, &rb);
  chainsKnown_ = false;
  NoteMoves(rb);
  // Colliders below that belonged to a body further up, or were static, move over at the next sync.
  for (Collider2D* c : rb.object().GetComponentsInChildren<Collider2D>())
    if (c->registered_) c->needsAttach_ = true;
  collidersSettled_ = false;
  for (Joint2D* j : joints_) j->needsCreate_ = j->needsCreate_ || !j->joint_;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Must be read before DestroyBody, after which the body's memory is gone.
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
  for (Collider2D* c : colliders_)
    if (c->body_ == &rb) {
      // Detached while the body still exists, since Detach destroys fixtures on it and updates its
      // mass. The flag lets the collider find another body, or become static, later.
      Detach(*c);
      c->needsAttach_ = true;
      collidersSettled_ = false;
    }
  world_->DestroyBody(rb.body_);  // its joints say goodbye
  rb.body_ = nullptr;
  EraseById(bodies_, &rb);
  chainsKnown_ = false;
  EraseById(frozen_, &rb);
  EraseById(moving_, &rb);
}

void PhysicsWorld::NoteMoves(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Any frozen position axis puts the body on the frozen list, and lifting the constraint takes it
  // off. The moving list only gains entries here.
  if (rb.constraints_ & kFreezePosition)
    InsertById(frozen_, &rb);
  else
    EraseById(frozen_, &rb);
  if (rb.movePosition_ || rb.moveRotation_) InsertById(moving_, &rb);
}

// ---- colliders

Rigidbody2D* PhysicsWorld::ResolveBody(const Collider2D& c) const {
  // The nearest body wins, starting at the collider's own object. A Rigidbody2D without a live
  // Box2D body is passed over, so a collider can belong to one further up.
  for (SceneObject* o = &c.object(); o; o = o->parentObject())
    if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.registered_) return;
  c.registered_ = true;
  InsertById(colliders_, &c);
  Attach(c);
}

// Expects a collider without fixtures or a static body of its own, because it adds new ones
// without clearing the old; RebuildCollider calls Detach first for that reason.
void PhysicsWorld::Attach(Collider2D& c) {
  c.needsAttach_ = false;
  c.needsRebuild_ = false;
  collidersSettled_ = false;  // the next sync works out its listener
  c.layer_ = c.object().layer();
  c.watchedParent_ = c.object().parentObject();
  c.listenerKnown_ = c.maskKnown_ = false;
  c.surface_.Reset(nullptr);
  if (auto* s = c.object().GetComponent<SurfaceEffector2D>(); s && s->isActiveAndEnabled()) c.surface_.Reset(s);
  Rigidbody2D* rb = ResolveBody(c);
  c.body_ = rb;
  b2Body* body = nullptr;
  if (rb) {
    body = rb->body_;
    Affine2 chain;
    LocalChain(c.object(), rb->object(), chain);
    // Fixtures are given in the body's frame: the chain from the collider's object up to the
    // body's, then the body's own scale and shear.
    c.shapeMatrix_ = rb->shapeFrame_ * chain;
  } else {
    // With no body above it, the collider gets a static body of its own at its transform.
    BodyFrame f = FrameOf(c.transform());
    b2BodyDef def;
    def.position = ToB2(f.position);
    def.angle = f.angle;
    c.staticBody_ = world_->CreateBody(&def);
    c.staticFrame_ = f.shape;
    c.shapeMatrix_ = f.shape;
    c.watch_.Remember(c.transform());
    chainsKnown_ = false;
    body = c.staticBody_;
  }
  std::vector<ShapePiece> pieces;
  c.AppendShapes(c.shapeMatrix_, pieces);
  for (const ShapePiece& piece : pieces) {
    B2Shape shape;
    // A piece that makes no valid shape is left out. If none is left, the collider stays
    // registered without fixtures and Accepts refuses it.
    if (!MakeB2Shape(piece, shape)) continue;
    b2FixtureDef def;
    def.shape = shape.shape;
    def.density = rb && rb->useAutoMass() ? c.density_ : 1.f;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.restitutionThreshold = settings.velocityThreshold;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixtures_.push_back(body->CreateFixture(&def));
  }
  // Runs after the last fixture, because the mass depends on all of them.
  if (rb) rb->ApplyMass();
}

void PhysicsWorld::Detach(Collider2D& c) {
  // Destroying the static body frees its fixtures too. On a shared body each fixture is removed
  // singly, so that the other colliders keep theirs.
  if (c.staticBody_) {
    world_->DestroyBody(c.staticBody_);
    c.staticBody_ = nullptr;
  } else {
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  }
  c.fixtures_.clear();
  Rigidbody2D* rb = c.body_;
  c.body_ = nullptr;
  if (rb && rb->body_) rb->ApplyMass();
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool quiet) {
  if (!c.registered_) return;
  std::vector<PhysicsEvent> exits;
  // The pairs are taken before Detach, because destroying the fixtures also ends their contacts.
  // Exits are collected here and sent only at the end.
  contacts_.TakePairsOf(c, exits, pendingEnters_);
  triggers_.TakePairsOf(c, exits, pendingEnters_);
  Detach(c);
  c.registered_ = false;
  c.needsAttach_ = false;
  EraseById(colliders_, &c);
  // Callbacks run game code that may change the world, so they come once the collider is fully out
  // of it. A quiet removal drops the exits.
  if (!quiet) Deliver(exits);
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
  if (!c.registered_) return;
  // Unlike RemoveCollider, this takes no pairs and sends no exits; the collider stays registered
  // throughout.
  Detach(c);
  Attach(c);
}

// ---- joints and effectors

void PhysicsWorld::AddJoint(Joint2D& j) {
  j.registered_ = true;
  // Only flagged here, as the bodies it connects may not exist yet.
  j.needsCreate_ = true;
  InsertById(joints_, &j);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  j.DestroyJoint();
  j.registered_ = false;
  EraseById(joints_, &j);
}

void PhysicsWorld::AddAreaEffector(AreaEffector2D& e) {
  e.registered_ = true;
  InsertById(areaEffectors_, &e);
}

void PhysicsWorld::RemoveAreaEffector(AreaEffector2D& e) {
  e.registered_ = false;
  EraseById(areaEffectors_, &e);
}

// ---- settings that reach into the world

void PhysicsWorld::ApplyVelocityThreshold() {
  // Each fixture has its own copy of the threshold, and a contact keeps the value mixed when it
  // was made. Both are updated, or pairs already in contact would go on with the old one.
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->SetRestitutionThreshold(settings.velocityThreshold);
  for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) k->ResetRestitutionThreshold();
}

void PhysicsWorld::RefilterLayers(int layerA, int layerB) {
  for (Collider2D* c : colliders_)
    if (c->layer_ == layerA || c->layer_ == layerB)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld::Deliver(std::vector<PhysicsEvent>& events) {
  for (const PhysicsEvent& e : events) {
    using K = PhysicsEvent::Kind;
    if (e.kind == K::CollisionEnter || e.kind == K::TriggerEnter) {
      // Trigger and collision pairs share one set, so a trigger's key carries an extra bit to tell
      // the two apart.
      std::uint64_t key = e.kind == K::TriggerEnter ? (e.key | kTriggerKeyBit) : e.key;
      // Dropped when one of the two left the world before its turn came.
      if (pendingEnters_.erase(key) == 0) continue;
    }
    if (e.kind == K::CollisionStay || e.kind == K::TriggerStay) {
      // An earlier callback in this batch may have destroyed or disabled either side. Exits skip
      // this check because RemoveCollider sends them after the collider is unregistered.
      const Collider2D* a = e.a.get();
      const Collider2D* b = e.b.get();
      if (!a || !b || !a->registered_ || !b->registered_) continue;
    }
    DeliverEvent(e);
  }
}

}  // namespace engine
