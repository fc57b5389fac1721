/*
 * Flies bullets that bounce off what they hit, and recycles a fixed set of them. A shooter takes
 * one from Pooling::GetBullet, which places and enables it, and then calls OnStartShoot for the
 * push and the lifetime timer. Each fixed step stores the velocity that the next collision
 * reflects. The timer, or EraseBulletScene, switches the bullet off again without destroying it.
 */
#include "games/shooter/GW_Bullets.hpp"

#include "engine/core/Random.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "games/shooter/rules/GW_Rules.hpp"

namespace Quorvale::Gunwick {

using engine::Vec2;
using engine::Vec3;

// ---- BulletScript ----

void BulletScript::Awake() {
  if (!rb) rb.Reset(object().GetComponent<engine::Rigidbody2D>());
  if (!trail) trail.Reset(object().GetComponent<engine::TrailRenderer>());
}

void BulletScript::OnEnable() {
  // A reused bullet may still carry speed from its last flight, and the impulse in OnStartShoot
  // adds to whatever is there.
  if (rb) rb->SetVelocity({0, 0});
}

void BulletScript::OnDisable() {
  // A bullet switched off early must not leave a timer behind that would end its next flight.
  engine::Tweens::Kill(&timerKey_);
  transform().SetPosition({0, 0, 0});
  if (trail) trail->Clear();
}

void BulletScript::FixedUpdate() {
  // Collisions reflect this stored value and not the velocity the body has when the contact is
  // reported.
  if (rb) lastVelocity = rb->velocity();
}

void BulletScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (Utils::isSound && audioSource && !impact.empty())
    audioSource->PlayOneShot(
        impact[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(impact.size())))]);
  if (!rb || collision.contacts.empty()) return;
  Vec2 n = collision.contacts[0].normal;
  Rules::V2 r = Rules::Reflect({lastVelocity.x, lastVelocity.y}, {n.x, n.y});
  rb->SetVelocity({r.x, r.y});
  // A second contact before the next fixed step then reflects from the new course, not from the
  // old one.
  lastVelocity = {r.x, r.y};
}

void BulletScript::OnStartShoot(Vec2 dir) {
  // The push scales with the length of dir, so a longer vector makes a faster bullet.
  if (rb) rb->AddForce(dir * speed, engine::ForceMode2D::Impulse);
  DisableBullet(2.5f);
}

void BulletScript::DisableBullet(float time) {
  // A reissued bullet gets a fresh timer: the earlier shot's must not end this one early.
  engine::Tweens::Kill(&timerKey_);
  engine::Ref<BulletScript> self(*this);
  engine::Tweens::DelayedCall(*this, time, [self] {
    if (!self) return;
    self->transform().SetPosition({0, 0, 0});
    if (self->trail) self->trail->Clear();
    self->object().SetActive(false);
    if (Pooling::Instance()) Pooling::Instance()->DisableBullet(*self);
  }).SetTarget(&timerKey_);
}

// ---- Pooling ----

void Pooling::Start() {
  if (!SetInstance()) {
    engine::Destroy(object());
    return;
  }
  for (int i = 0; i < kSize && bulletPrefab; ++i) {
    engine::SceneObject* b = engine::Instantiate(bulletPrefab, &transform());
    if (!b) break;
    b->SetActive(false);
    b->transform().SetPosition({0, 0, 0});
    if (auto* s = b->GetComponent<BulletScript>()) bulletsPool.emplace_back(*s);
  }
}

// Hands bullets out in a ring without asking whether one is still flying: with ten in the pool,
// the eleventh call takes back the first. Null means an empty pool or a destroyed bullet; index
// has moved on by then, so the next call tries the next slot.
BulletScript* Pooling::GetBullet(Vec3 pos) {
  if (bulletsPool.empty()) return nullptr;
  index %= static_cast<int>(bulletsPool.size());
  BulletScript* b = bulletsPool[static_cast<std::size_t>(index)].get();
  ++index;
  if (!b) return nullptr;
  // Switching off comes first because OnDisable moves an active bullet to the origin, which would
  // undo a position set earlier.
  b->object().SetActive(false);
  b->transform().SetPosition(pos);
  b->transform().SetLocalEulerAngles({0, 0, 0});
  if (b->rb) b->rb->SetPosition({pos.x, pos.y});
  b->object().SetActive(true);
  // Cleared after the move, so that no streak is drawn from the old place to the new one.
  if (b->trail) b->trail->Clear();
  return b;
}

void Pooling::DisableBullet(BulletScript& bullet) { bullet.object().SetActive(false); }

void Pooling::EraseBulletScene() {
  if (!Instance()) return;
  for (auto& b : Instance()->bulletsPool) {
    if (!b) continue;
    b->object().SetActive(false);
    if (b->trail) b->trail->Clear();
    b->transform().SetPosition({0, 0, 0});
  }
}

}  // namespace Quorvale::Gunwick
