/*
 * Decides what candies do when they touch something: colour and frost pass from one to another,
 * acid removes a candy, gum holds it, and a dart bursts a big candy into small ones. The trigger
 * handlers change the candies directly and report losing events to PB_GameController, which keeps
 * the attempt. Small candies change at once, while contacts of a big candy take effect after a
 * short delay. Sounds, particles and events are skipped when the singleton behind them is absent.
 */
#include "games/pinpull/PB_Candy.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_GameManager.hpp"
#include "games/pinpull/PB_Loading.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/rules/PinLevel.hpp"

namespace Quorvale::PinPull {

namespace {
// A losing event (the rules make it the lose call).
void Happen(Rules::Event e) {
  if (PB_GameController* gc = PB_GameController::Instance()) gc->Happen(e);
}
void GoodCandySound() {
  if (PB_SoundManager* s = PB_SoundManager::Instance()) s->ChangeGoodCandySound();
}
void Particle(engine::Vec3 at) {
  if (PB_Loading* l = PB_Loading::Instance()) l->SetParticle(at);
}
engine::SpriteRenderer* FindRenderer(engine::SceneObject& o) {
  return o.GetComponentInChildren<engine::SpriteRenderer>(true);
}
}  // namespace

void ApplyCandyMaterial(engine::SpriteRenderer* sr, bool isGood) {
  if (!sr) return;
  if (PB_Loading* l = PB_Loading::Instance()) sr->material = isGood ? l->defaultM : l->grayM;
  sr->color = engine::Color::White();
}

void PB_Candy::GOOD(bool value) {
  isGood = value;
  ChangeColorSprite(value);
}

// Passing false only clears the flag; the frozen sprite and the colour stay as they are.
void PB_Candy::ICE(bool value) {
  isIcing = value;
  if (value) ChangeIce();
}

void PB_Candy::ChangeColorSprite(bool good) { ApplyCandyMaterial(sr.get(), good); }

// Needs isIcing set beforehand. A frozen candy also becomes good, so from then on it spreads
// colour as well as frost.
void PB_Candy::ChangeIce() {
  if (!isIcing) return;
  if (PB_GameManager* gm = PB_GameManager::Instance())
    if (const std::string* pic = engine::Random::Pick(gm->data.iceCandies); pic && sr) sr->SetSprite(*pic);
  GOOD(true);
}

void PB_Candy::WaitChange(float time, std::function<void()> a) {
  engine::Tweens::DelayedCall(*this, time, std::move(a));
}

// Applies the current isGood instead of resetting it, so a colour that Burst gave to a new candy
// survives.
void PB_Candy::Start() {
  if (!sr) sr = FindRenderer(object());
  ChangeColorSprite(isGood);
  if (auto* rb = object().GetComponent<engine::Rigidbody2D>()) rb->SetGravityScale(1.f);
}

void PB_Candy::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::SceneObject& o = other.object();
  if (o.CompareTag("Candy")) {
    PB_Candy* c = o.GetComponent<PB_Candy>();
    // Only the good candy acts; the opposite case is left to the other candy's own handler.
    if (c && isGood && !c->isGood) {
      c->GOOD(true);
      GoodCandySound();
    }
  } else if (o.CompareTag("Axit")) {
    Happen(Rules::Event::AcidOnCandy);
    Particle(transform().position());
    engine::Destroy(object());
  } else if (o.CompareTag("Ice")) {
    // The flag makes the event count once per candy, however often it meets ice. It has to be set
    // before ChangeIce, which returns early without it.
    if (!isIcing) {
      isIcing = true;
      ChangeIce();
      Happen(Rules::Event::IceOnCandy);
    }
  } else if (o.CompareTag("Gum")) {
    StickToGum(other);
  }
}

// Repeats the colour test of the enter handler because a candy may turn good after the contact
// began. Frost passes between small candies only here. Each change makes its own condition false,
// so the sound and the event do not repeat while the contact lasts.
void PB_Candy::OnTriggerStay2D(engine::Collider2D& other) {
  if (!other.object().CompareTag("Candy")) return;
  PB_Candy* c = other.object().GetComponent<PB_Candy>();
  if (!c || c == this) return;
  if (isGood && !c->isGood) {
    c->GOOD(true);
    GoodCandySound();
  }
  if (isIcing && !c->isIcing) {
    c->ICE(true);
    GoodCandySound();
    Happen(Rules::Event::FrozenTouch);
  }
}

void PB_Candy::StickToGum(engine::Collider2D& gum) {
  auto* rb = object().GetComponent<engine::Rigidbody2D>();
  if (!rb) return;
  rb->SetVelocity({0, 0});
  auto* joint = object().GetComponent<engine::SpringJoint2D>();
  // An existing joint is reused, so touching a second gum moves the attachment to it instead of
  // adding another spring.
  if (!joint) joint = &object().AddComponent<engine::SpringJoint2D>();
  joint->SetAutoConfigureDistance(false);
  joint->SetDistance(0.03f);
  joint->SetAnchor({0, 0.3f});
  joint->SetAutoConfigureConnectedAnchor(false);
  joint->SetConnectedAnchor({0, 0});
  joint->SetConnectedBody(gum.attachedRigidbody());
  // As a trigger the candy no longer blocks others, yet its trigger handlers can still pass on
  // colour and frost.
  if (auto* circle = object().GetComponent<engine::CircleCollider2D>()) circle->SetIsTrigger(true);
}

// ---- big candy

void PB_BigCandy::GOOD(bool value) {
  isGood = value;
  ChangeColorSprite(value);
}

void PB_BigCandy::ChangeColorSprite(bool good) { ApplyCandyMaterial(sr.get(), good); }

void PB_BigCandy::WaitChange(float time, std::function<void()> a) {
  engine::Tweens::DelayedCall(*this, time, std::move(a));
}

void PB_BigCandy::Start() {
  parent = transform().parent();
  // Corrected before AddGems, so that the level total and the number of candies Burst creates come
  // from the same value.
  if (const int kept = Rules::SpawnCount(numberSpawn); kept != numberSpawn) {
    engine::Log::Error("PB_BigCandy '" + object().name() + "': numberSpawn " + std::to_string(numberSpawn) +
                       " is outside 0-" + std::to_string(Rules::kMaxSpawn) + "; read as " + std::to_string(kept));
    numberSpawn = kept;
  }
  if (!sr) sr = FindRenderer(object());
  ChangeColorSprite(isGood);
  if (PB_GameController* gc = PB_GameController::Instance()) gc->AddGems(numberSpawn);
  if (const std::string* pic = engine::Random::Pick(candies); pic && sr) sr->SetSprite(*pic);
}

// Replaces the big candy with numberSpawn small ones under the same parent. The flag stops a
// second dart contact from spawning them again. With no candy template nothing is spawned, but the
// big candy still goes.
void PB_BigCandy::Burst() {
  if (burst_) return;
  burst_ = true;
  engine::Vec3 at = transform().position();
  for (int i = 0; i < numberSpawn && candy; ++i) {
    engine::SceneObject* c = engine::Instantiate(candy, parent);
    if (!c) break;
    c->transform().SetPosition(
        {at.x + engine::Random::Range(-0.3f, 0.3f), at.y + engine::Random::Range(-0.3f, 0.3f), 0});
    if (auto* small = c->GetComponent<PB_Candy>()) {
      // Filled in here without waiting for the small candy's Start, because GOOD colours through
      // sr and the sprite is set on it too.
      if (!small->sr) small->sr = FindRenderer(*c);
      small->GOOD(isGood);
      if (const std::string* pic = engine::Random::Pick(candies); pic && small->sr) small->sr->SetSprite(*pic);
    }
    c->transform().SetLocalScale(engine::Random::Range(0.2f, 0.4f));
    // The factor turns a small whole-number draw into a force: 2 upward becomes 40, with a
    // sideways part to either side.
    if (auto* rb = c->GetComponent<engine::Rigidbody2D>())
      rb->AddForce(engine::Vec2{static_cast<float>(engine::Random::Range(-2, 2)),
                                static_cast<float>(engine::Random::Range(2, 4))} *
                   20.f);
  }
  // The calls are tied to the sound manager because this candy is destroyed just below. Each one
  // runs PlayCandySpawn, which schedules ten sounds of its own, so a burst asks for up to 100.
  if (PB_SoundManager* s = PB_SoundManager::Instance())
    for (int i = 0; i < 10; ++i)
      engine::Tweens::DelayedCall(*s, 0.1f, [] {
        if (PB_GameController* gc = PB_GameController::Instance()) gc->PlayCandySpawn();
      });
  engine::Destroy(object());
}

void PB_BigCandy::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::SceneObject& o = other.object();
  if (o.CompareTag("Dart")) {
    Burst();
  } else if (o.CompareTag("Axit")) {
    // One event for the whole big candy, whatever numberSpawn is.
    Happen(Rules::Event::AcidOnCandy);
    Particle(transform().position());
    engine::Destroy(object());
  } else if (o.CompareTag("Gum")) {
    if (auto* rb = object().GetComponent<engine::Rigidbody2D>()) {
      rb->SetVelocity({0, 0});
      // A kinematic body is no longer moved by gravity or forces, so the candy stays where the
      // random shift below puts it, at most 0.2 away on each axis.
      rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (auto* circle = object().GetComponent<engine::CircleCollider2D>()) circle->SetIsTrigger(true);
    engine::Vec3 p = transform().position();
    transform().SetPosition({p.x + engine::Random::Range(-0.2f, 0.2f), p.y + engine::Random::Range(-0.2f, 0.2f), p.z});
  }
}

// Colour passes both ways here, because PB_Candy's handlers react to the "Candy" tag and not to
// "BigCandy". Several delayed changes may be queued before the first one runs; that does no harm,
// since GOOD(true) sets the same state again.
void PB_BigCandy::OnTriggerStay2D(engine::Collider2D& other) {
  engine::SceneObject& o = other.object();
  // Either candy may be destroyed during the 0.1 second wait, so the callbacks hold Refs and test
  // them before use.
  engine::Ref<PB_BigCandy> self(this);
  if (o.CompareTag("Candy")) {
    PB_Candy* c = o.GetComponent<PB_Candy>();
    if (!c) return;
    engine::Ref<PB_Candy> small(c);
    if (isGood && !c->isGood)
      WaitChange(0.1f, [small] {
        if (small) small->GOOD(true);
      });
    else if (!isGood && c->isGood)
      WaitChange(0.1f, [self] {
        if (self) self->GOOD(true);
      });
  } else if (o.CompareTag("BigCandy")) {
    PB_BigCandy* b = o.GetComponent<PB_BigCandy>();
    if (!b || b == this) return;
    engine::Ref<PB_BigCandy> big(b);
    if (isGood && !b->isGood)
      WaitChange(0.1f, [big] {
        if (big) big->GOOD(true);
      });
    else if (!isGood && b->isGood)
      WaitChange(0.1f, [self] {
        if (self) self->GOOD(true);
      });
  }
}

}  // namespace Quorvale::PinPull
