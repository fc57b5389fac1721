/*
 * Decides how crates, TNT, blasts and spikes react to what touches them. Collisions arrive through
 * Box's virtual CollisionBegin: each kind first checks whether it breaks or explodes, and
 * otherwise may attach itself to a platform crate through Platform. The flag gone_ marks a crate
 * that is already being destroyed, so further contacts are ignored. Effects are spawned under the
 * level's root and remove themselves after a set time.
 */
#include "games/shooter/GW_Props.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_Ragdoll.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "games/shooter/rules/GW_Rules.hpp"

namespace Quorvale::Gunwick {

using engine::Vec2;

namespace {
float Speed(const engine::Collision2D& c) { return std::hypot(c.relativeVelocity.x, c.relativeVelocity.y); }
bool Tagged(const engine::SceneObject* o, const char* tag) { return o && o->CompareTag(tag); }
engine::Transform* LevelRoot() {
  return GameController::Instance() ? &GameController::Instance()->transform() : nullptr;
}
void Spawn(const engine::Template* t, engine::Vec3 at, float life) {
  if (!t) return;
  engine::Transform* parent = LevelRoot();
  engine::SceneObject* o = engine::Instantiate(t, at, 0.f, parent);
  if (o) engine::Destroy(*o, life);
}
}  // namespace

// ---- Box ----

void Box::Awake() {
  if (!audioSource) audioSource.Reset(&object().AddComponent<engine::AudioSource>());
  if (clips.empty()) clips = {GameClip("crate_break")};
}

void Box::PlayBreak() {
  if (Utils::isSound && audioSource && !clips.empty())
    audioSource->PlayOneShot(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

void Box::CollisionBegin(const engine::Collision2D& collision) {
  // A crate can be touched by several bodies before it disappears; gone_ makes the first bullet
  // the only one that counts.
  if (gone_ || !Tagged(collision.gameObject, "Bullet")) return;
  engine::Log::Info("Destroy Box");
  PlayBreak();
  gone_ = true;
  engine::Destroy(object());
}

// Undoes Platform: on leaving a platform crate the box goes back under the level's root and stops
// following it.
void Box::CollisionEnd(const engine::Collision2D& collision) {
  Box* other = collision.gameObject ? collision.gameObject->GetComponent<Box>() : nullptr;
  if (other && other->isPlatform)
    if (engine::Transform* root = LevelRoot()) transform().SetParent(root);
}

bool Box::Platform(const engine::Collision2D& collision) {
  Box* other = collision.gameObject ? collision.gameObject->GetComponent<Box>() : nullptr;
  if (!other || !other->isPlatform) return false;
  // As a child of the platform crate, the box is carried along when that crate moves.
  transform().SetParent(&other->transform());
  return true;
}

// ---- NormalBox ----

void NormalBox::Break() {
  if (gone_) return;
  gone_ = true;
  if (platform) {
    // Handed back to the level before the crate is destroyed, so that it doesn't go with the
    // crate.
    if (engine::Transform* root = LevelRoot()) platform->transform().SetParent(root);
    platform.Reset(nullptr);
  }
  Spawn(destroyEffect, transform().position(), 2.f);
  PlayBreak();
  engine::Destroy(object());
}

void NormalBox::CollisionBegin(const engine::Collision2D& collision) {
  if (gone_) return;
  // A bullet or an object tagged "Bom" breaks the crate at any speed; for other bodies the impact
  // speed decides.
  if (Tagged(collision.gameObject, "Bullet") || Rules::CrateBreaks(Speed(collision)) ||
      Tagged(collision.gameObject, "Bom")) {
    Break();
    return;
  }
  Platform(collision);
}

void NormalBox::OnTriggerEnter2D(engine::Collider2D& other) {
  if (Tagged(&other.object(), "Bom")) Break();
}

// ---- BoxTNT ----

void BoxTNT::Explode() { Spawn(exploseObject, transform().position(), 1.f); }

void BoxTNT::Boomb() {
  // Without an explosion template TNT does nothing, here and on collision.
  if (!exploseObject || gone_) return;
  Explode();
  gone_ = true;
  engine::Destroy(object());
}

void BoxTNT::CollisionBegin(const engine::Collision2D& collision) {
  if (!exploseObject || gone_) return;
  if (Tagged(collision.gameObject, "Bullet")) {
    Explode();
    // Box's handler plays the break sound, sets gone_ and destroys the crate. gone_ must still be
    // false here, or that handler would return at once and leave the crate standing.
    Box::CollisionBegin(collision);
    return;
  }
  if (Rules::TntFires(Speed(collision), IsButton)) {
    Explode();
    gone_ = true;
    engine::Destroy(object());
    return;
  }
  Platform(collision);
}

void BoxTNT::OnTriggerEnter2D(engine::Collider2D& other) {
  if (exploseObject && Tagged(&other.object(), "Bom")) Boomb();
}

// ---- StealBox ----

void StealBox::CollisionBegin(const engine::Collision2D& collision) { Platform(collision); }

// ---- TNTEnable, Blast ----

void TNTEnable::OnEnable() {
  engine::Ref<engine::SceneObject> self(object());
  engine::Tweens::DelayedCall(*this, 0.3f, [self] {
    if (self) self->SetActive(false);
  });
}

void Blast::Start() {
  if (Utils::isSound) object().AddComponent<engine::AudioSource>().PlayOneShot(GameClip("explosion"));
  Vec2 c = Vec2(transform().position());
  for (engine::Collider2D* col : engine::Physics2D::OverlapCircleAll(c, radius)) {
    engine::Rigidbody2D* rb = col ? col->attachedRigidbody() : nullptr;
    // Static and kinematic bodies are left out, and bullets keep their course.
    if (!rb || rb->bodyType() != engine::RigidbodyType2D::Dynamic || rb->object().CompareTag("Bullet")) continue;
    Vec2 d = rb->position() - c;
    float len = std::hypot(d.x, d.y);
    // The direction has length 1 plus a lift of 0.35: a body 2 units to the right gets (1, 0.35).
    // One at the very centre has no direction and goes straight up, which also avoids dividing by
    // zero.
    Vec2 dir = len > 1e-4f ? Vec2{d.x / len, d.y / len + 0.35f} : Vec2{0, 1};
    // Multiplying by mass gives light and heavy bodies the same change of speed: at impulse 9 that
    // body gains 9 sideways and 3.15 upwards, however near it was.
    rb->AddForce(dir * (impulse * rb->mass()), engine::ForceMode2D::Impulse);
  }
}

// ---- Pike ----

void Pike::OnTriggerEnter2D(engine::Collider2D& other) {
  Ragdoll_Bone* bone = other.object().GetComponent<Ragdoll_Bone>();
  // Only a ragdoll's bones are hurt; crates and bullets pass without effect.
  if (!bone) return;
  bone->Death();
  if (transform().childCount() > 0) transform().GetChild(0).object().SetActive(true);
}

}  // namespace Quorvale::Gunwick
