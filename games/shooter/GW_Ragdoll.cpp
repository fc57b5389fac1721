/*
 * Turns hits on a character's parts into its death and the level's outcome. Bones and trigger
 * colliders report to Ragdoll::Hit, which counts the hit, calls Dead and adds blood; Dead acts
 * once, letting the body go limp and then either losing the level for a hostage or lowering the
 * enemy count. While alive, each bone steers its body towards a target angle in FixedUpdate. The
 * player's figure only listens for the win and lose events. Listeners are registered by id and
 * must be removed when their object is destroyed.
 */
#include "games/shooter/GW_Ragdoll.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ScalesLater.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_Sound.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "games/shooter/rules/GW_Rules.hpp"

namespace Quorvale::Gunwick {

using engine::Vec2;

namespace {
bool IsBullet(const engine::SceneObject* o) { return o && o->CompareTag("Bullet"); }

void PlayOne(engine::AudioSource* src, const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  if (!Utils::isSound || !src || clips.empty()) return;
  src->PlayOneShot(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}
}  // namespace

// ---- Ragdoll ----

void Ragdoll::Awake() {
  if (!audioSource) audioSource.Reset(&object().AddComponent<engine::AudioSource>());
  if (screams.empty()) screams = {GameClip("scream_0"), GameClip("scream_1")};
  if (impact.empty()) impact = {GameClip("hit_0"), GameClip("hit_1")};
  SetupBone();
  engine::Ref<Ragdoll> self(*this);
  // The id is kept so OnDestroy can remove exactly this entry from the shared list.
  kinematicId_ = EventGame::NextId();
  EventGame::SetKinematic.emplace_back(kinematicId_, [self](bool x) {
    if (self) self->Kinematic(x);
  });
}

void Ragdoll::OnDestroy() {
  int id = kinematicId_;
  std::erase_if(EventGame::SetKinematic, [id](const auto& p) { return p.first == id; });
}

// Builds sprite paths from the skin's name; left and right limbs share one picture. An empty name
// leaves sprites and faceDie as they were set.
void Ragdoll::SetupBone() {
  if (skin.empty()) return;
  std::string base = "Gunwick/skins/" + skin + "/";
  auto set = [&](engine::Ref<engine::SpriteRenderer>& r, const char* part) {
    if (r) r->SetSprite(base + part);
  };
  set(head, "head");
  set(body, "body");
  set(leftArm, "arm");
  set(leftHand, "hand");
  set(rightArm, "arm");
  set(rightHand, "hand");
  set(leftLeg, "leg");
  set(leftFoot, "foot");
  set(rightLeg, "leg");
  set(rightFoot, "foot");
  faceDie = base + "head_dead";
}

void Ragdoll::PlayImpactSound() { PlayOne(audioSource.get(), impact); }
void Ragdoll::PlayScreamSound() { PlayOne(audioSource.get(), screams); }

void Ragdoll::Dead() {
  // Later hits still reach this method; without the guard one enemy would be counted off several
  // times.
  if (isDead) return;
  PlayScreamSound();
  if (auto* own = object().GetComponent<engine::Rigidbody2D>()) own->SetFreezeRotation(false);
  if (head && !faceDie.empty()) head->SetSprite(faceDie);
  // From here on Kinematic returns early, so a dead body can't be frozen upright again.
  isDead = true;
  for (auto& part : bodyParts) {
    if (!part) continue;
    // A disabled bone no longer turns its part towards the target angle; with the part also made
    // dynamic and free to rotate, the body falls limp.
    if (auto* bone = part->object().GetComponent<Ragdoll_Bone>()) bone->SetEnabled(false);
    part->SetIsKinematic(false);
    part->SetFreezeRotation(false);
  }
  GameController* gc = GameController::Instance();
  if (character == CHARACTER::HOSTAGE) {
    // Once the win popup is open the level is paid for: a later death changes nothing.
    if (gc && gc->won) return;
    engine::Log::Info("Lose because kill hostage!!");
    if (gc) {
      // Set before the event is raised, so listeners already find the level lost.
      gc->pause = true;
      gc->lose = true;
    }
    EventGame::CallPlayerLose();
    if (GameManager::Exists()) {
      GameManager* gm = GameManager::Instance();
      if (gm->hostageBanner) gm->hostageBanner->SetActive(false);
    }
    // The banner comes after 1 s and the lose popup after 4 s, both counted from the death. Each
    // looks the manager up again, because the level may have closed meanwhile.
    engine::Tweens::DelayedCall(*this, 1.f, [] {
      if (GameManager::Exists()) GameManager::Instance()->OpenKilledHostageBanner();
    });
    engine::Tweens::DelayedCall(*this, 4.f, [] {
      if (GameManager::Exists()) GameManager::Instance()->OpenPopupLoseGame();
    });
    return;
  }
  // Only characters on the enemy layer lower the count; a hostage has returned above.
  if (object().layer() == engine::Physics2D::NameToLayer(kEnemyLayer) && gc) gc->Enemies(gc->Enemies() - 1);
}

// Freezes the living body when x is true and releases its parts when false. The root's own
// rotation is only frozen here; Dead is what frees it.
void Ragdoll::Kinematic(bool x) {
  if (isDead) return;
  if (x)
    if (auto* own = object().GetComponent<engine::Rigidbody2D>()) own->SetFreezeRotation(true);
  for (auto& part : bodyParts) {
    if (!part) continue;
    part->SetIsKinematic(x);
    part->SetFreezeRotation(x);
    // Clears leftover motion, so a part doesn't resume an old fall when released.
    if (x) part->SetVelocity({0, 0});
    if (auto* bone = part->object().GetComponent<Ragdoll_Bone>()) bone->SetEnabled(!x);
  }
}

void Ragdoll::Hit(engine::SceneObject& part) {
  // Counted even after death, since the number of hits decides whether blood appears and whether
  // it is silent.
  ++shot;
  PlayImpactSound();
  Dead();
  Rules::Blood b = Rules::BloodFor(shot);
  if (b == Rules::Blood::None || !GameManager::Exists()) return;
  engine::SceneObject* splash = GameManager::Instance()->GetBlood();
  if (!splash) return;
  // Attached to the part and centred on it, so the splash follows the falling limb.
  splash->transform().SetParent(&part.transform(), false);
  splash->transform().SetLocalPosition({0, 0, 0});
  if (b == Rules::Blood::Silent)
    if (auto* s = splash->GetComponent<Sound>()) s->SetEnabled(false);
}

// ---- Ragdoll_Bone ----

void Ragdoll_Bone::Start() {
  if (!rb2d) rb2d.Reset(object().GetComponent<engine::Rigidbody2D>());
}

void Ragdoll_Bone::FixedUpdate() {
  if (!enabled() || !rb2d) return;
  // Without a target the part is held at angle 0.
  targetRot = target ? target->transform().eulerAngles().z : 0.f;
  float cur = rb2d->rotation();
  // Takes the shorter way round: from 350 to 10 degrees the plain difference is -340, and the
  // remainder gives 20.
  float delta = std::remainder(targetRot - cur, 360.f);
  // The share of the gap closed in this step. With force 10 and a step of 0.02 s it is 0.2, so a
  // gap of 20 degrees turns by 4; the cap at 1 prevents overshooting.
  float t = std::min(1.f, force * engine::Time::fixedDeltaTime());
  rb2d->MoveRotation(cur + delta * t);
}

void Ragdoll_Bone::OnCollisionEnter2D(const engine::Collision2D& collision) {
  float speed = std::hypot(collision.relativeVelocity.x, collision.relativeVelocity.y);
  // The relative speed alone decides, so a fall or a flying crate can kill as well as a bullet.
  if (!Rules::PartDies(speed) || !ragdollParent) return;
  ragdollParent->Hit(object());
}

// Kills without a speed test, for hazards such as Pike that are deadly at a touch.
void Ragdoll_Bone::Death() {
  if (ragdollParent) ragdollParent->Hit(object());
}

// ---- Ragdoll_Collider, EnemyScript ----

void Ragdoll_Collider::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsBullet(&other.object()) || !ragdollParent) return;
  // The trigger sits on a child of the body part, so the parent is the part that was hit; without
  // a parent the collider's own object stands in.
  engine::SceneObject* partObj = object().transform().parent() ? &object().transform().parent()->object() : nullptr;
  ragdollParent->Hit(partObj ? *partObj : object());
  auto* bulletBody = other.object().GetComponent<engine::Rigidbody2D>();
  auto* partBody = partObj ? partObj->GetComponent<engine::Rigidbody2D>() : nullptr;
  if (bulletBody && partBody) {
    Vec2 v = bulletBody->velocity();
    float len = std::hypot(v.x, v.y);
    // Comes after Hit because Dead has made the part dynamic by then, and a kinematic body ignores
    // forces. The push is 6 at any bullet speed: velocity (3, 4) gives (3.6, 4.8). A bullet at
    // rest has no direction and gives none.
    if (len > 1e-6f) partBody->AddForce(Vec2{v.x / len, v.y / len} * 6.f, engine::ForceMode2D::Impulse);
  }
}

void EnemyScript::OnTriggerEnter2D(engine::Collider2D& other) {
  // Goes straight to Dead, so this path adds no hit count, impact sound or blood.
  if (IsBullet(&other.object()) && ragdoll) ragdoll->Dead();
}

// ---- PlayerScript ----

namespace {
constexpr float kLoseSquash = 0.85f;  // the figure's height, squashed as the level is lost
}  // namespace

void PlayerScript::Awake() {
  // The pose it strikes when the level is lost, held while the lose popup opens over it.
  if (anim) engine::ScalesLater::Add(*anim, {1.f, kLoseSquash});
}

void PlayerScript::Start() {
  engine::Ref<PlayerScript> self(*this);
  // Both ids are kept for OnDestroy, which unsubscribes with them.
  winId_ = EventGame::Subscribe(EventGame::playerWin, [self] {
    if (self) self->Win();
  });
  loseId_ = EventGame::Subscribe(EventGame::playerLose, [self] {
    if (self) self->Lose();
  });
}

void PlayerScript::OnDestroy() {
  EventGame::Unsubscribe(EventGame::playerWin, winId_);
  EventGame::Unsubscribe(EventGame::playerLose, loseId_);
}

void PlayerScript::Win() {
  state = "Celebrate";
  if (!anim) return;
  engine::Tweens::Kill(&anim->transform());
  // Starts from normal size in case a squash was under way. Four legs of 0.25 s go up, down, up,
  // down, so the figure ends at normal size after 1 s.
  anim->transform().SetLocalScale(1.f);
  engine::Tweens::Scale(anim->transform(), engine::Vec3{1.1f, 1.15f, 1}, 0.25f).SetLoops(4, engine::LoopType::Yoyo);
}

void PlayerScript::Lose() {
  state = "Lose";
  if (!anim) return;
  // The lose event may come twice. The second call restarts from the current scale towards the
  // same height, so an already squashed figure stays as it is.
  engine::Tweens::Kill(&anim->transform());
  engine::Tweens::Scale(anim->transform(), engine::Vec3{1.f, kLoseSquash, 1}, 0.3f);
}

}  // namespace Quorvale::Gunwick
