// The fixed step of PhysicsWorld: reading moved transforms, stepping, writing poses back, events.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/Box2DShapes.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.parentObject(); p; p = p->parentObject()) ++d;
  return d;
}

}  // namespace

void PhysicsWorld::Sync() {
  memo_.Clear();
  // No transform changed since every watch was last in step: none needs comparing.
  const bool untouched = watchesInStep_ && Transform::changeCount() == inStepChanges_;
  SyncBodies(untouched);
  SyncColliders(untouched);
  CreatePendingJoints();
  NoteWatchesInStep(false);
}

void PhysicsWorld::WorkOutChains() {
  if (chainsKnown_ && chainLinks_ == Transform::linkChangeCount()) return;
  chainsKnown_ = true;
  chainLinks_ = Transform::linkChangeCount();
  rectInChains_ = nestedBodies_ = false;
  std::vector<const SceneObject*> bodyObjects;
  bodyObjects.reserve(bodies_.size());
  for (const Rigidbody2D* rb : bodies_) bodyObjects.push_back(&rb->object());
  std::sort(bodyObjects.begin(), bodyObjects.end());
  auto walk = [&](const SceneObject& from) {
    for (const SceneObject* o = &from; o; o = o->parentObject()) {
      if (o->transform().rect()) rectInChains_ = true;
      if (o != &from && std::binary_search(bodyObjects.begin(), bodyObjects.end(), o)) nestedBodies_ = true;
    }
  };
  for (const Rigidbody2D* rb : bodies_) walk(rb->object());
  for (const Collider2D* c : colliders_)
    if (c->staticBody_) walk(c->object());
}

void PhysicsWorld::NoteWatchesInStep(bool afterWriteBack) {
  WorkOutChains();
  // A sync leaves every watch in step; a write-back too unless it moved a body's parent body.
  watchesInStep_ = !rectInChains_ && (!afterWriteBack || !nestedBodies_);
  inStepChanges_ = Transform::changeCount();
}

void PhysicsWorld::SyncBodies(bool untouched) {
  if (untouched) return;
  for (Rigidbody2D* rb : bodies_) {
    Transform& t = rb->transform();
    if (!rb->watch_.Changed(t, &memo_)) continue;
    BodyFrame f = FrameOf(t);
    if (!NearlySameMatrix(f.shape, rb->shapeFrame_)) {
      rb->shapeFrame_ = f.shape;
      for (Collider2D* c : colliders_)
        if (c->body_ == rb) c->needsRebuild_ = true;
    }
    rb->body_->SetTransform(ToB2(f.position), f.angle);
    if (rb->type_ != RigidbodyType2D::Static) rb->body_->SetAwake(true);
    rb->watch_.Remember(t, &memo_);
    rb->lastWrittenPosition_ = f.position;
    rb->lastWrittenAngle_ = f.angle;
  }
}

void PhysicsWorld::SyncColliders(bool untouched) {
  // Whether a collider has a listener changes only with a component added or removed somewhere, or
  // when it was attached afresh (which forgets what it knew).
  const bool componentsChanged = syncedComponents_ != SceneObject::componentGeneration();
  syncedComponents_ = SceneObject::componentGeneration();
  const bool layersChanged = syncedLayers_ != SceneObject::layerChangeCount();
  syncedLayers_ = SceneObject::layerChangeCount();
  // Nothing a collider depends on changed: no transform or link, component or layer, and no attach.
  if (untouched && !componentsChanged && !layersChanged && collidersSettled_) return;
  collidersSettled_ = true;
  // Index loop: re-attaching keeps the list but a collider may be handled twice harmlessly.
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    SceneObject& o = c->object();
    if (!c->needsAttach_ && o.parentObject() != c->watchedParent_) {
      // Re-parented: the nearest body may be another one now.
      c->watchedParent_ = o.parentObject();
      if (ResolveBody(*c) != c->body_) c->needsAttach_ = true;
    }
    if (c->needsAttach_) {
      Detach(*c);
      Attach(*c);
      continue;
    }
    // A listener added to an object whose colliders touch others: their pairs start reporting.
    if (componentsChanged || !c->listenerKnown_)
      if (const bool before = c->hasListener_; HasListener(*c) && !before) contacts_.Promote(*c);
    if (o.layer() != c->layer_) {
      c->layer_ = o.layer();
      for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    if (c->staticBody_) {
      Transform& t = c->transform();
      if (!untouched && c->watch_.Changed(t, &memo_)) {
        BodyFrame f = FrameOf(t);
        if (!NearlySameMatrix(f.shape, c->staticFrame_)) {
          c->needsRebuild_ = true;
        } else {
          c->staticBody_->SetTransform(ToB2(f.position), f.angle);
          c->watch_.Remember(t, &memo_);
        }
      }
    } else if (Rigidbody2D* rb = c->body_; rb && &o != &rb->object()) {
      Affine2 chain;
      if (!LocalChain(o, rb->object(), chain)) {
        c->needsRebuild_ = true;
      } else if (!NearlySameMatrix(rb->shapeFrame_ * chain, c->shapeMatrix_)) {
        c->needsRebuild_ = true;
      }
    }
    if (c->needsRebuild_) {
      Detach(*c);
      Attach(*c);
    }
  }
}

void PhysicsWorld::CreatePendingJoints() {
  for (Joint2D* j : joints_)
    if (j->needsCreate_ || (!j->joint_ && !j->broken_)) j->TryCreate(*this);
}

void PhysicsWorld::ApplyMoves(float dt) {
  savedVelocities_.clear();
  // The frozen and the moving bodies, each once, in id order as the pass over every body had them.
  std::vector<Rigidbody2D*>& work = movesScratch_;
  work.clear();
  std::set_union(frozen_.begin(), frozen_.end(), moving_.begin(), moving_.end(), std::back_inserter(work),
                 [](const Rigidbody2D* x, const Rigidbody2D* y) { return x->id() < y->id(); });
  moving_.clear();
  for (Rigidbody2D* rb : work) {
    b2Body* b = rb->body_;
    if (rb->constraints_ & kFreezePosition) {
      rb->frozenPosition_ = FromB2(b->GetPosition());
      b2Vec2 v = b->GetLinearVelocity();
      if (rb->constraints_ & kFreezePositionX) v.x = 0;
      if (rb->constraints_ & kFreezePositionY) v.y = 0;
      b->SetLinearVelocity(v);
    }
    if (!rb->movePosition_ && !rb->moveRotation_) continue;
    // Box2D caps travel per step; a longer move is a jump.
    const bool travels =
        rb->type_ == RigidbodyType2D::Kinematic &&
        (!rb->movePosition_ || (*rb->movePosition_ - FromB2(b->GetPosition())).Length() < 0.95f * b2_maxTranslation) &&
        (!rb->moveRotation_ || std::fabs(*rb->moveRotation_ * kDeg2Rad - b->GetAngle()) < 0.95f * b2_maxRotation);
    if (travels) {
      savedVelocities_.push_back({rb, b->GetLinearVelocity(), b->GetAngularVelocity()});
      if (rb->movePosition_) b->SetLinearVelocity(ToB2((*rb->movePosition_ - FromB2(b->GetPosition())) / dt));
      if (rb->moveRotation_) b->SetAngularVelocity((*rb->moveRotation_ * kDeg2Rad - b->GetAngle()) / dt);
    } else {
      b2Vec2 p = rb->movePosition_ ? ToB2(*rb->movePosition_) : b->GetPosition();
      float a = rb->moveRotation_ ? *rb->moveRotation_ * kDeg2Rad : b->GetAngle();
      b->SetTransform(p, a);
    }
    b->SetAwake(true);
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
  }
}

void PhysicsWorld::RestoreMoves() {
  for (auto& s : savedVelocities_) {
    if (!s.body->body_) continue;
    s.body->body_->SetLinearVelocity(s.linear);
    s.body->body_->SetAngularVelocity(s.angular);
  }
  savedVelocities_.clear();
  for (Rigidbody2D* rb : frozen_) {
    if (!(rb->constraints_ & kFreezePosition)) continue;
    b2Body* b = rb->body_;
    b2Vec2 p = b->GetPosition();
    if (rb->constraints_ & kFreezePositionX) p.x = rb->frozenPosition_.x;
    if (rb->constraints_ & kFreezePositionY) p.y = rb->frozenPosition_.y;
    b->SetTransform(p, b->GetAngle());
  }
}

void PhysicsWorld::ApplyAreaEffectors() {
  for (AreaEffector2D* e : areaEffectors_) {
    if (!e->isActiveAndEnabled()) continue;
    std::vector<std::pair<Rigidbody2D*, Collider2D*>> bodies;
    for (Collider2D* c : e->object().GetComponents<Collider2D>()) {
      if (!c->usedByEffector() || !c->registered_) continue;
      for (b2Fixture* f : c->fixtures_) {
        struct Query : b2QueryCallback {
          b2Fixture* area;
          const AreaEffector2D* effector;
          const PhysicsSettings* settings;
          int areaLayer;
          std::vector<std::pair<Rigidbody2D*, Collider2D*>>* out;
          bool ReportFixture(b2Fixture* g) override {
            Collider2D* d = PhysicsWorld::ColliderOf(g);
            Rigidbody2D* rb = d ? d->attachedRigidbody() : nullptr;
            if (!rb || d->usedByEffector() || rb->bodyType() != RigidbodyType2D::Dynamic) return true;
            if (g->GetBody() == area->GetBody()) return true;
            int layer = d->object().layer() & 31;
            unsigned mask = effector->useColliderMask() ? static_cast<unsigned>(effector->colliderMask())
                                                        : settings->collides[static_cast<std::size_t>(areaLayer)];
            if (!((mask >> layer) & 1u)) return true;
            if (!b2TestOverlap(area->GetShape(), 0, g->GetShape(), 0, area->GetBody()->GetTransform(),
                               g->GetBody()->GetTransform()))
              return true;
            out->emplace_back(rb, d);
            return true;
          }
        } query;
        query.area = f;
        query.effector = e;
        query.settings = &settings;
        query.areaLayer = e->object().layer() & 31;
        query.out = &bodies;
        world_->QueryAABB(&query, f->GetAABB(0));
      }
    }
    // Each body once, in creation order.
    std::sort(bodies.begin(), bodies.end(), [](const auto& x, const auto& y) {
      return x.first->id() != y.first->id() ? x.first->id() < y.first->id() : x.second->id() < y.second->id();
    });
    bodies.erase(
        std::unique(bodies.begin(), bodies.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
        bodies.end());
    for (auto& [rb, touching] : bodies) e->Push(*rb, *touching);
  }
}

void PhysicsWorld::WriteBackInStep() {
  // The last parent's inverse, shared by siblings (which come one after another).
  const SceneObject* lastParent = nullptr;
  ParentFrame info{};
  for (Rigidbody2D* rb : bodies_) {
    if (rb->type_ == RigidbodyType2D::Static) continue;
    b2Body* b = rb->body_;
    if (!b->IsAwake() || !b->IsEnabled()) continue;
    const Vec2 p = FromB2(b->GetPosition());
    const float a = b->GetAngle();
    if (p == rb->lastWrittenPosition_ && a == rb->lastWrittenAngle_) continue;
    TransformWatch& w = rb->watch_;
    Vec3 written{p.x, p.y, w.localPosition.z};
    float rotation = a * kRad2Deg;
    if (w.parent) {
      // As Transform::SetPosition and SetRotation do; the watch holds the parent's world matrix.
      if (w.parent != lastParent) {
        lastParent = w.parent;
        info.inverse = w.parentWorld.Inverse();
        info.rotation = w.parent->transform().rotation();
        info.mirrored = w.parentWorld.Determinant() < 0;
      }
      const Vec2 l = info.inverse.Apply(p);
      written = {l.x, l.y, written.z};
      rotation -= info.rotation;
      if (info.mirrored) rotation = -rotation;
    }
    // No rectangle lies on a chain while the watches are in step.
    rb->object().transform().SetPlainLocalPose(written, rotation);
    w.localPosition = written;
    w.localEuler.z = rotation;
    rb->lastWrittenPosition_ = p;
    rb->lastWrittenAngle_ = a;
  }
}

void PhysicsWorld::WriteBack() {
  WorkOutChains();
  // Every watch in step with its transform since the sync, and no write moves another body: a write
  // then changes only the values written, in the transform and in its watch.
  if (watchesInStep_ && !nestedBodies_ && Transform::changeCount() == inStepChanges_) {
    WriteBackInStep();
    NoteWatchesInStep(true);
    return;
  }
  // Kept from step to step: most steps move the same bodies.
  std::vector<std::pair<int, Rigidbody2D*>>& moved = movedBodies_;
  moved.clear();
  bool mixedDepths = false;
  for (Rigidbody2D* rb : bodies_) {
    if (rb->type_ == RigidbodyType2D::Static) continue;
    b2Body* b = rb->body_;
    if (!b->IsAwake() || !b->IsEnabled()) continue;
    Vec2 p = FromB2(b->GetPosition());
    float a = b->GetAngle();
    if (p == rb->lastWrittenPosition_ && a == rb->lastWrittenAngle_) continue;
    // With no body below another, no write moves another body, so any order will do.
    const int d = nestedBodies_ ? Depth(rb->object()) : 0;
    if (!moved.empty() && d != moved.front().first) mixedDepths = true;
    moved.emplace_back(d, rb);
  }
  // Children before parents: a parent moved afterwards carries its moved children with it, which
  // the next sync then reads back as the ride.
  if (mixedDepths)
    std::stable_sort(moved.begin(), moved.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  // Parents' matrices, shared by siblings. In this order a parent is written only after all its
  // children, so what is kept for it stays right for every body that uses it.
  std::unordered_map<const Transform*, ParentFrame>& parents = parentFrames_;
  parents.clear();
  // Siblings come one after another: the last parent's entry is checked before the table.
  const Transform* lastParent = nullptr;
  ParentFrame* lastInfo = nullptr;
  for (auto& [depth, rb] : moved) {
    b2Body* b = rb->body_;
    Vec2 p = FromB2(b->GetPosition());
    float a = b->GetAngle();
    Transform& t = rb->transform();
    const Vec3 lp = t.localPosition();
    if (const Transform* parent = t.parent(); !parent) {
      t.SetLocalPosition({p.x, p.y, lp.z});
      t.SetLocalRotation(a * kRad2Deg);
      rb->watch_.Remember(t);
    } else {
      if (parent != lastParent) {
        auto [it, fresh] = parents.try_emplace(parent);
        lastParent = parent;
        lastInfo = &it->second;
        if (fresh) {
          lastInfo->world = parent->worldMatrix();
          lastInfo->inverse = lastInfo->world.Inverse();
          lastInfo->rotation = parent->rotation();
          lastInfo->mirrored = lastInfo->world.Determinant() < 0;
        }
      }
      const ParentFrame& info = *lastInfo;
      // As Transform::SetPosition and SetRotation do, with the parent's values worked out once.
      Vec2 l = info.inverse.Apply(p);
      const Vec3 written{l.x, l.y, lp.z};
      t.SetLocalPosition(written);
      float local = a * kRad2Deg - info.rotation;
      t.SetLocalRotation(info.mirrored ? -local : local);
      // A plain transform keeps what it was given; a rect transform's position follows its layout.
      rb->watch_.localPosition = t.rect() ? t.localPosition() : written;
      rb->watch_.localEuler = t.localEulerAngles();
      rb->watch_.localScale = t.localScale();
      rb->watch_.parent = &parent->object();
      rb->watch_.parentWorld = info.world;
      rb->watch_.valid = true;
    }
    rb->lastWrittenPosition_ = p;
    rb->lastWrittenAngle_ = a;
  }
  NoteWatchesInStep(true);
}

void PhysicsWorld::CheckJointBreaks(float dt) {
  if (dt <= 0) return;
  std::vector<Joint2D*> broken;
  for (Joint2D* j : joints_)
    if (j->joint_ && j->ShouldBreak(1.f / dt)) broken.push_back(j);
  for (Joint2D* j : broken) j->Break();
}

void PhysicsWorld::Simulate(float dt) {
  if (!(dt > 0)) return;
  lastDt_ = dt;
  Sync();
  ApplyMoves(dt);
  ApplyAreaEffectors();
  world_->SetContactListener(&contacts_.ListenerForStep());
  world_->Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
  RestoreMoves();
  WriteBack();
  CheckJointBreaks(dt);
  // The event list keeps its storage from step to step.
  std::vector<PhysicsEvent> events = std::move(spareEvents_);
  events.clear();
  contacts_.Collect(events, pendingEnters_);
  triggers_.Update(*this, events, pendingEnters_);
  Deliver(events);
  pendingEnters_.clear();
  events.clear();
  spareEvents_ = std::move(events);
}

}  // namespace engine
