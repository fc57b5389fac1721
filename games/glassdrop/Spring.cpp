/*
 * Drives the springy props by tweening scale and pushing rigid bodies. FollowPos and Punch each
 * follow a pivot and detect a body, one by collision and the other by a circle test every frame,
 * then start the animation on their Spring. Punch also reads that Spring's width back to learn
 * whether it is spent.
 */
#include "games/glassdrop/Spring.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/Tweens.hpp"

namespace Quorvale::Shardrop {

using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

void Spring::Start() { transform().SetLocalScale(Vec3{originScaleX, originScaleY, 0}); }

void Spring::PunchSpringJump() {
  // The callback runs 0.1 seconds later, when the spring may be gone, hence the checked reference.
  // The 2 is an absolute scale: with originScaleY 1, y goes from 1 to 2 and back.
  engine::Ref<Spring> self(*this);
  Tweens::ScaleY(transform(), 2.f, 0.1f).OnComplete([self] {
    if (self) Tweens::ScaleY(self->transform(), self->originScaleY, 0.1f);
  });
}

// Nothing tweens the width back. The target must remain kSpent itself, since Punch::Update
// compares with ==.
void Spring::PunchSpring() { Tweens::ScaleX(transform(), kSpent, 0.1f); }

void FollowPos::Update() {
  if (!pivotFollow) return;
  Vec3 p = pivotFollow->transform().position();
  transform().SetPosition(p);
}

void FollowPos::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (!ok || !c.rigidbody) return;
  ok = false;
  // Clearing the velocity first makes the throw independent of landing speed: an upright pad with
  // force 20 gives an impulse of (0, 20).
  c.rigidbody->SetVelocity({0, 0});
  engine::Log::Debug("Punch");
  Vec2 up = transform().up();
  c.rigidbody->AddForce({up.x * force, up.y * force}, engine::ForceMode2D::Impulse);
  if (spring) spring->PunchSpringJump();
}

void FollowPos::OnCollisionExit2D(const engine::Collision2D&) { ok = true; }

void Punch::Update() {
  if (pivot) transform().SetPosition(pivot->transform().position());
  // One burst per level: a spring that has reached its spent width never lets the glove hit again.
  if (spring && spring->transform().localScale().x == Spring::kSpent) return;
  Vec3 centre = pivotPunch ? pivotPunch->transform().position() : transform().position();
  engine::SceneObject* parent = object().parentObject();
  // For example, a radius of 0.5 under a parent scaled by 2 reaches 1.
  float reach = radiusPunch * (parent ? parent->transform().localScale().x : 1.f);
  engine::Collider2D* hit = engine::Physics2D::OverlapCircle({centre.x, centre.y}, reach, ballMask);
  if (!hit) return;
  engine::Rigidbody2D* body = hit->attachedRigidbody();
  engine::Log::Debug("Punch: " + (body ? body->object().name() : hit->object().name()));
  Vec2 right = transform().right();
  if (body) body->AddForce({right.x * punchForce, right.y * punchForce});
  isPunching = true;
  // Started once; until it reaches the spent width the glove goes on pushing what is in reach.
  if (spring && !engine::Tweens::IsTweening(&spring->transform())) spring->PunchSpring();
}

}  // namespace Quorvale::Shardrop
