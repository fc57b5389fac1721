/*
 * Runs the bomb from first contact to blast, turns the dart and counts grouped candies. A candy or
 * another bomb starts a half-second swelling before the blast, while a dart, ice or acid contact
 * sets it off at once. Both contact handlers share explosionBom, so only the first contact counts.
 */
#include "games/pinpull/PB_Boomb.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_SoundManager.hpp"

namespace Quorvale::PinPull {

void PB_Boomb::OnTriggerEnter2D(engine::Collider2D& other) {
  if (explosionBom || !other.object().CompareTag("Candy_Trigger")) return;
  if (PB_GameController* gc = PB_GameController::Instance()) gc->Happen(Rules::Event::CandyOnBomb);
  // Set only on the candy path; Detonating then pushes twenty times harder.
  isTouchBall = true;
  explosionBom = true;
  ActiveBomb();
}

void PB_Boomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (explosionBom || !collision.collider) return;
  engine::SceneObject& o = collision.collider->object();
  if (o.CompareTag("Bomb")) {
    explosionBom = true;
    ActiveBomb();
  } else if (o.CompareTag("Dart") || o.CompareTag("Ice") || o.CompareTag("Axit")) {
    explosionBom = true;
    Blast();
  }
}

void PB_Boomb::ActiveBomb() {
  WaitBoomb([this] { Blast(); });
}

void PB_Boomb::WaitBoomb(std::function<void()> ac) {
  engine::Vec3 s = transform().localScale();
  engine::Tweens::Scale(transform(), engine::Vec3{s.x * 1.17f, s.y * 1.17f, s.z * 1.17f}, 0.5f)
      .OnComplete(std::move(ac));
}

void PB_Boomb::Blast() {
  // The effect goes under the bomb's parent, not the bomb, so it outlives the object destroyed
  // below.
  if (explosion) engine::Instantiate(explosion, transform().position(), 0.f, transform().parent());
  Detonating();
  if (PB_SoundManager* s = PB_SoundManager::Instance()) s->ExplosionSound();
  engine::Destroy(object());
}

void PB_Boomb::Detonating() {
  engine::Vec3 p3 = transform().position();
  engine::Vec2 at{p3.x, p3.y};
  // The radius follows the current scale: a bomb of scale 1 reaches 1.17 after swelling, but 1
  // when set off at once.
  float r = radius * transform().localScale().x;
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, r)) {
    engine::Rigidbody2D* rb = c->object().GetComponent<engine::Rigidbody2D>();
    if (!rb || rb->isKinematic()) continue;
    // The push is proportional to the offset from the centre: 0.5 away gives 0.5 * 10 = 5 by
    // default, or 100 after a candy contact.
    engine::Vec2 d = rb->position() - at;
    if (isTouchBall) d = d * 20.f;
    rb->AddForce(d * forceDamage);
  }
}

void PB_Dart::Update() { transform().Rotate(rotateSpeed * engine::Time::deltaTime()); }

void Spawn::Start() {
  if (PB_GameController* gc = PB_GameController::Instance()) gc->AddGems(transform().childCount());
}

}  // namespace Quorvale::PinPull
