#include "engine/physics/PhysicsEvent.hpp"

#include <memory>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

bool ObjectListens(const SceneObject& o) {
  for (const auto& c : o.components())
    if (As<const Behaviour>(c.get()) && !As<const PhysicsBehaviour2D>(c.get())) return true;
  return false;
}

// The objects that hear a collider's events: its own, and its body's when that is another one.
int Recipients(Collider2D& c, SceneObject* out[2]) {
  int n = 0;
  out[n++] = &c.object();
  if (Rigidbody2D* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object()) out[n++] = &rb->object();
  return n;
}

// The component as a behaviour that hears the kind, or none. Physics callbacks reach disabled
// behaviours too (so that a hit can switch one on), but not behaviours whose Awake has not run.
Behaviour* Hearer(Component* c, unsigned kindBit) {
  auto* b = As<Behaviour>(c);
  if (!b || b->destroyed() || !b->awoken() || (b->unheardPhysics() & kindBit) || As<PhysicsBehaviour2D>(b))
    return nullptr;
  return b;
}

template <class Call>
void CallBehaviours(SceneObject& o, unsigned kindBit, Call&& call) {
  if (IsDeaf(o)) return;
  // A few behaviours an object: kept on the stack.
  constexpr std::size_t kInline = 8;
  Ref<Behaviour> inlineTargets[kInline];
  std::vector<Ref<Behaviour>> moreTargets;
  std::size_t n = 0;
  for (const auto& c : o.components()) {
    Behaviour* b = Hearer(c.get(), kindBit);
    if (!b) continue;
    if (n < kInline)
      inlineTargets[n].Reset(b);
    else
      moreTargets.emplace_back(b);
    ++n;
  }
  if (n == 0) return;
  Ref<SceneObject> alive(o);
  for (std::size_t i = 0; i < n; ++i) {
    if (!alive || IsDeaf(o)) return;
    Behaviour* b = i < kInline ? inlineTargets[i].get() : moreTargets[i - kInline].get();
    if (b && !b->destroyed()) call(*b);
  }
}

// One collision record a nesting depth (a callback may cause another delivery), reused so that
// its contact list keeps its storage from one event to the next.
Collision2D& ScratchCollision(std::size_t depth) {
  static std::vector<std::unique_ptr<Collision2D>> pool;
  while (pool.size() <= depth) pool.push_back(std::make_unique<Collision2D>());
  return *pool[depth];
}
std::size_t gDeliveryDepth = 0;
// Counts a delivery under way for as long as it lasts.
struct DeliveryDepth {
  std::size_t at = gDeliveryDepth++;
  ~DeliveryDepth() { --gDeliveryDepth; }
};

void MakeCollision(const PhysicsEvent& e, Collider2D& self, Collider2D& other, bool selfIsA, Collision2D& c) {
  c.collider = &other;
  c.otherCollider = &self;
  c.rigidbody = other.attachedRigidbody();
  c.otherRigidbody = self.attachedRigidbody();
  c.gameObject = c.rigidbody ? &c.rigidbody->object() : &other.object();
  Vec2 vSelf = selfIsA ? e.velocityA : e.velocityB;
  Vec2 vOther = selfIsA ? e.velocityB : e.velocityA;
  c.relativeVelocity = vOther - vSelf;
  c.contacts.assign(e.pointsForA, e.pointsForA + e.pointCount);
  if (!selfIsA)
    for (auto& p : c.contacts) p.normal = -p.normal;
}

void Call(PhysicsEvent::Kind kind, Behaviour& b, Collider2D& other, const Collision2D& col) {
  using K = PhysicsEvent::Kind;
  switch (kind) {
    case K::TriggerEnter:
      b.OnTriggerEnter2D(other);
      break;
    case K::TriggerStay:
      b.OnTriggerStay2D(other);
      break;
    case K::TriggerExit:
      b.OnTriggerExit2D(other);
      break;
    case K::CollisionEnter:
      b.OnCollisionEnter2D(col);
      break;
    case K::CollisionStay:
      b.OnCollisionStay2D(col);
      break;
    case K::CollisionExit:
      b.OnCollisionExit2D(col);
      break;
  }
}

// The one behaviour of `self`'s object `o` that CallBehaviours would call; none when it would call
// none or several.
Behaviour* SoleTarget(Collider2D& self, SceneObject& o, unsigned kindBit, bool& several) {
  several = false;
  if (IsDeaf(o)) return nullptr;
  Behaviour* found = nullptr;
  int kept = 0;
  if (Behaviour* const* hearers = ObjectHearers(self, kept)) {
    // The components that are behaviours are known: what Hearer asks besides is read here.
    for (int i = 0; i < kept; ++i) {
      Behaviour* b = hearers[i];
      if (b->destroyed() || !b->awoken() || (b->unheardPhysics() & kindBit)) continue;
      if (found) {
        several = true;
        return nullptr;
      }
      found = b;
    }
    return found;
  }
  for (const auto& c : o.components()) {
    Behaviour* b = Hearer(c.get(), kindBit);
    if (!b) continue;
    if (found) {
      several = true;
      return nullptr;
    }
    found = b;
  }
  return found;
}

void DeliverSide(const PhysicsEvent& e, Collider2D& self, Collider2D& other, bool selfIsA) {
  SceneObject* objects[2];
  int n = Recipients(self, objects);
  using K = PhysicsEvent::Kind;
  const bool collision = e.kind == K::CollisionEnter || e.kind == K::CollisionStay || e.kind == K::CollisionExit;
  const unsigned bit = KindBit(e.kind);
  if (n == 1) {
    // A single behaviour to call: nothing runs before it, so nothing can go away under it and the
    // guards the general case takes are not needed.
    bool several = false;
    Behaviour* only = SoleTarget(self, *objects[0], bit, several);
    if (!several) {
      if (!only) return;
      const DeliveryDepth depth;
      Collision2D& col = ScratchCollision(depth.at);
      if (collision) MakeCollision(e, self, other, selfIsA, col);
      Call(e.kind, *only, other, col);
      return;
    }
  }
  Ref<SceneObject> refs[2];
  for (int i = 0; i < n; ++i) refs[i].Reset(objects[i]);
  Ref<Collider2D> otherRef(other), selfRef(self);
  const DeliveryDepth depth;
  Collision2D& col = ScratchCollision(depth.at);
  if (collision) MakeCollision(e, self, other, selfIsA, col);
  for (int i = 0; i < n; ++i) {
    SceneObject* o = refs[i].get();
    if (!o || !otherRef || !selfRef) return;
    CallBehaviours(*o, bit, [&](Behaviour& b) {
      if (otherRef) Call(e.kind, b, other, col);
    });
  }
}

unsigned ObjectMask(const SceneObject& o) {
  unsigned mask = 0;
  for (const auto& c : o.components())
    if (auto* b = As<const Behaviour>(c.get()); b && !As<const PhysicsBehaviour2D>(b))
      mask |= ~b->unheardPhysics() & 0x3fu;
  return mask;
}

}  // namespace

bool IsDeaf(const SceneObject& object) {
  if (!object.scene() || !object.activeInHierarchy()) return true;
  for (const SceneObject* o = &object; o; o = o->parentObject())
    if (o->destroyPending()) return true;
  return false;
}

bool HasListener(Collider2D& c) {
  SceneObject& o = c.object();
  Rigidbody2D* rb = c.attachedRigidbody();
  SceneObject* bo = rb && &rb->object() != &o ? &rb->object() : nullptr;
  const unsigned components = SceneObject::componentGeneration();
  if (!c.listenerKnown_ || components != c.listenerComponents_ || bo != c.listenerBodyObject_) {
    c.listenerKnown_ = true;
    c.listenerComponents_ = components;
    c.listenerBodyObject_ = bo;
    c.hasListener_ = ObjectListens(o) || (bo && ObjectListens(*bo));
  }
  return c.hasListener_;
}

Behaviour* const* ObjectHearers(Collider2D& c, int& count) {
  const unsigned components = SceneObject::componentGeneration();
  if (!c.hearersKnown_ || components != c.hearersComponents_) {
    c.hearersKnown_ = true;
    c.hearersComponents_ = components;
    int n = 0;
    for (const auto& comp : c.object().components()) {
      auto* b = As<Behaviour>(comp.get());
      if (!b || As<PhysicsBehaviour2D>(b)) continue;
      if (n == Collider2D::kHearersKept) {
        n = -1;
        break;
      }
      c.hearers_[n++] = b;
    }
    c.hearersCount_ = n;
  }
  count = c.hearersCount_;
  return count >= 0 ? c.hearers_ : nullptr;
}

unsigned ListenMask(Collider2D& c) {
  SceneObject& o = c.object();
  Rigidbody2D* rb = c.attachedRigidbody();
  SceneObject* bo = rb && &rb->object() != &o ? &rb->object() : nullptr;
  const unsigned components = SceneObject::componentGeneration();
  if (!c.maskKnown_ || components != c.maskComponents_ || bo != c.maskBodyObject_ ||
      c.maskGeneration_ != Behaviour::unheardGeneration()) {
    c.maskKnown_ = true;
    c.maskComponents_ = components;
    c.maskBodyObject_ = bo;
    c.maskGeneration_ = Behaviour::unheardGeneration();
    // The collider's own behaviours are known once their kinds are: only the answers are read again.
    int kept = 0;
    unsigned own = 0;
    if (Behaviour* const* hearers = ObjectHearers(c, kept)) {
      for (int i = 0; i < kept; ++i) own |= ~hearers[i]->unheardPhysics() & 0x3fu;
    } else {
      own = ObjectMask(o);
    }
    c.listenMask_ = own | (bo ? ObjectMask(*bo) : 0u);
  }
  return c.listenMask_;
}

void DeliverEvent(const PhysicsEvent& e) {
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  Ref<Collider2D> bRef(b);
  if (e.toA) DeliverSide(e, *a, *b, true);
  a = e.a.get();
  if (e.toB && a && bRef) DeliverSide(e, *b, *a, false);
}

}  // namespace engine
