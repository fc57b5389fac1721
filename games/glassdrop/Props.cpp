/*
 * Implements the moving, pushing and sounding parts of the glass levels, each as an independent
 * component driven by engine callbacks. Start methods record starting values or adapt a mirrored
 * prop, the update methods move things, and the collision and trigger handlers react to contact.
 * Longer effects run as tweens whose callbacks may fire after an object is gone, so those that
 * touch other objects hold Refs and test them. A few components, such as BGScaler and
 * StickManPosition, do nothing until their method is called.
 */
#include "games/glassdrop/Props.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SurfaceEffector2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/GravityByClick.hpp"
#include "games/glassdrop/SoundManager.hpp"

namespace Quorvale::Shardrop {

using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {
// An exact comparison: only a turn of exactly 180 about y counts as mirrored, and 179.9 does not.
bool Mirrored(const engine::Transform& t) { return t.localEulerAngles().y == 180.f; }
constexpr float kPi = 3.14159265f;
}  // namespace

// Both tweens loop without end and reverse at each turn, so the portal pulses and swings for as
// long as it exists.
void DichChuyen::Start() {
  Tweens::Scale(transform(), Vec3{0.8f, 0.8f, 1.f}, 1.f).SetLoops(-1, engine::LoopType::Yoyo);
  Tweens::Rotate(transform(), 180.f, 2.f, engine::AngleMode::AsGiven).SetLoops(-1, engine::LoopType::Yoyo);
}

void DichChuyen::OnTriggerEnter2D(engine::Collider2D& other) {
  // The layer is tested on the collider that entered, while the object moved below is the one that
  // carries its body.
  if (!canTransport || !nextPosition || other.object().layer() != GravityByClick::kBallLayer) return;
  engine::SceneObject* ball = &other.object();
  // The collider may sit on a child, so the body's object is taken; moving only the child would
  // leave the body behind.
  if (auto* body = other.attachedRigidbody()) ball = &body->object();
  // Both ends are locked before the ball moves. Otherwise its arrival would trigger the partner,
  // which would send it straight back.
  canTransport = false;
  nextPosition->canTransport = false;
  // The offset keeps the ball's place relative to the portal: one that enters 0.3 left of this
  // centre comes out 0.3 left of the partner's.
  Vec3 offset = ball->transform().position() - transform().position();
  // Remembered before the shrink, so the ball grows back to its own size, whatever that was, and
  // not to 1.
  Vec3 scale = ball->transform().localScale();
  engine::Ref<engine::SceneObject> b(*ball);
  engine::Ref<DichChuyen> self(*this), partner = nextPosition;
  Tweens::Scale(ball->transform(), 0.f, 0.2f).OnComplete([b, self, partner, offset, scale] {
    if (!b || !partner) return;
    b->transform().SetPosition(partner->transform().position() + offset);
    // The ends unlock only after the ball has grown back, about 0.4 seconds after it entered.
    Tweens::Scale(b->transform(), scale, 0.2f).OnComplete([self, partner] {
      if (self) self->canTransport = true;
      if (partner) partner->canTransport = true;
    });
  });
}

void Fan::Start() {
  if (!area) area.Reset(object().GetComponent<engine::AreaEffector2D>());
  // The sign of the force is flipped for a mirrored fan, so its push reverses along with its
  // picture.
  if (area && Mirrored(transform())) area->forceMagnitude = -area->forceMagnitude;
}

void Factory::Start() {
  if (direction) direction->SetActive(false);
  if (Mirrored(transform())) {
    dir = -1;
    // Multiplying by dir keeps each belt's own speed and reverses only its direction: 2 becomes
    // -2.
    for (auto& b : belts)
      if (b) b->SetSpeed(b->speed() * static_cast<float>(dir));
  }
}

void Factory::Update() {
  // The saws turn by a fixed step per Update, not scaled by the frame time as in Rotate.
  for (auto& s : sawRotate)
    if (s) s->transform().Rotate(-7.f);
}

void Move2Points::Update() {
  Vec2 target = toEnd ? endPos : startPos;
  Vec3 p = transform().position();
  Vec2 here{p.x, p.y};
  Vec2 d{target.x - here.x, target.y - here.y};
  float dist = std::sqrt(d.x * d.x + d.y * d.y);
  float step = speed * engine::Time::deltaTime();
  // Catches a target within one step, and also a distance of 0, which would otherwise be divided
  // by below.
  if (dist <= step) {
    transform().SetPosition({target.x, target.y, 0});
    toEnd = !toEnd;
    return;
  }
  here = {here.x + d.x / dist * step, here.y + d.y / dist * step};
  transform().SetPosition({here.x, here.y, 0});
  d = {target.x - here.x, target.y - here.y};
  // A remainder no longer than one step is covered at once. With a step of 0.1 and 0.25 to go, the
  // first frame leaves 0.15; the second moves to 0.05, snaps onto the target and turns round.
  if (std::sqrt(d.x * d.x + d.y * d.y) <= step) {
    transform().SetPosition({target.x, target.y, 0});
    toEnd = !toEnd;
  }
}

void MoveHorizontal::Start() {
  // The targets are measured from the starting position, so the four distances are offsets, not
  // coordinates: from x 5 with moveLeft 2, leftTarget is 3.
  Vec3 p = transform().position();
  leftTarget = p.x - moveLeft;
  rightTarget = p.x + moveRight;
  upTarget = p.y + moveUp;
  downTarget = p.y - moveDown;
}

void MoveHorizontal::FixedUpdate() {
  float step = speed * engine::Time::fixedDeltaTime();
  Vec3 p = transform().position();
  if (horizontal) {
    p.x += Left ? -step : step;
    // It turns within 0.2 of the target, not on it: a leftTarget of 3 turns it just below 3.2. The
    // step must stay under 0.4, the width of that band, or the prop could jump across it and never
    // turn.
    if (Left && std::fabs(p.x - leftTarget) < 0.2f) Left = false;
    if (!Left && std::fabs(p.x - rightTarget) < 0.2f) Left = true;
  } else {
    p.y += Up ? step : -step;
    if (Up && std::fabs(p.y - upTarget) < 0.2f) Up = false;
    if (!Up && std::fabs(p.y - downTarget) < 0.2f) Up = true;
  }
  transform().SetPosition(p);
}

void Pendulum::Start() {
  if (!rb2d) rb2d.Reset(object().GetComponent<engine::Rigidbody2D>());
  leftAngle = -maxAngle;
  rightAngle = maxAngle;
}

void Pendulum::Update() {
  // This is the sine of half the angle, so the limits are on that scale and not in degrees: a
  // maxAngle of 0.3 is reached at about 35 degrees.
  float z = std::sin(transform().rotation() * kPi / 360.f);
  // Between the limits the flag keeps its value, so the swing carries on until it passes the
  // opposite one.
  if (z > rightAngle) movingClockwise = false;
  if (z < leftAngle) movingClockwise = true;
  if (rb2d) rb2d->SetAngularVelocity(movingClockwise ? moveSpeed : -moveSpeed);
}

void Platform::Start() {
  if (engine::SceneObject* p = object().parentObject()) parent.Reset(p);
}
void Platform::OnCollisionEnter2D(const engine::Collision2D& c) {
  // As a child of the carrier, the object moves along with it while they touch.
  if (c.gameObject && c.gameObject->layer() == GravityByClick::kCarrierLayer)
    transform().SetParent(&c.gameObject->transform(), true);
}
void Platform::OnCollisionExit2D(const engine::Collision2D& c) {
  // Goes back to the parent found in Start, or to none if there was none or it is gone.
  if (c.gameObject && c.gameObject->layer() == GravityByClick::kCarrierLayer)
    transform().SetParent(parent ? &parent->transform() : nullptr, true);
}

void Rotate::Update() { transform().Rotate(speed * engine::Time::deltaTime()); }

void ThuocNo::OnTriggerEnter2D(engine::Collider2D&) {
  // Hiding the object below makes this test fail for a second collider, so only one explosion is
  // made.
  if (!object().activeSelf()) return;
  if (const engine::Template* t = engine::Resources::Load(explose)) {
    Vec3 p = transform().position();
    engine::Instantiate(t, p, 0.f);
  } else {
    engine::Log::Error("Shardrop: explosive without explosion template \"" + explose + "\"");
  }
  object().SetActive(false);
}

void SoundWood::OnCollisionEnter2D(const engine::Collision2D&) {
  if (SoundManager::Instance()) SoundManager::Instance()->Sound_GoVaCham();
}

void SoundWood::DisableAnimator() {
  if (auto* a = object().GetComponent<engine::Animator>()) a->SetEnabled(false);
}
bool SoundWood::OnAnimationEvent(const std::string& method, const std::string&) {
  // Returning false tells the caller that the event was not handled here.
  if (method != "DisableAnimator") return false;
  DisableAnimator();
  return true;
}

void EventAnimation::GlassCollider() {
  if (SoundManager::Instance()) SoundManager::Instance()->GlassInGroundUI();
}
void EventAnimation::GlassBreak() {
  if (SoundManager::Instance()) SoundManager::Instance()->GlassBiDanhBay();
}
bool EventAnimation::OnAnimationEvent(const std::string& method, const std::string&) {
  if (method == "GlassCollider")
    GlassCollider();
  else if (method == "GlassBreak")
    GlassBreak();
  else
    return false;
  return true;
}

void AnimationButton::OnPointerClick(engine::PointerEventData&) { Click(true); }
void AnimationButton::Click(bool sound) {
  // The button may be destroyed during the swell, for instance by what its press sets off, so the
  // second tween tests a Ref.
  engine::Ref<AnimationButton> self(*this);
  Tweens::Scale(transform(), 1.2f, 0.05f).OnComplete([self] {
    if (self) Tweens::Scale(self->transform(), 1.f, 0.05f);
  });
  if (sound && SoundManager::Instance()) SoundManager::Instance()->SoundClickElement();
}

void BGScaler::Scale() {
  auto* sr = object().GetComponent<engine::SpriteRenderer>();
  engine::Camera* cam = engine::Camera::main();
  if (!sr || !cam) return;
  // Measured at scale 1, because the bounds of an already stretched sprite would spoil the result
  // of a second call.
  transform().SetLocalScale(1.f);
  engine::Rect b = sr->bounds();
  if (b.width <= 0 || b.height <= 0) return;
  float s = cam->orthographicSize;
  float W = static_cast<float>(engine::Screen::width()), H = static_cast<float>(engine::Screen::height());
  // The view is twice the orthographic size high, and its width follows the screen's shape. With
  // size 5 on a 1080 by 1920 screen it is 5.625 by 10 units, so a sprite of 2.5 by 5 gets scale
  // 2.25 by 2.
  transform().SetLocalScale(Vec3{2.f * s * W / H / b.width, 2.f * s / b.height, 1.f});
}

void Explosion::Start() {
  Tweens::Scale(transform(), 2.f, 0.4f);
  Vec3 p = transform().position();
  // A body is pushed once, however many of its colliders lie in reach.
  std::vector<engine::Rigidbody2D*> pushed;
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({p.x, p.y}, radius)) {
    engine::Rigidbody2D* body = c->attachedRigidbody();
    if (!body || body->bodyType() != engine::RigidbodyType2D::Dynamic) continue;
    if (std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
    pushed.push_back(body);
    Vec3 q = body->transform().position();
    Vec2 d{q.x - p.x, q.y - p.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A body at the very centre has no direction to be pushed in, so it goes straight up.
    if (len < 0.01f) d = {0, 1}, len = 1;
    // The push has the same strength at any distance within reach: an offset of (1.5, 2) has
    // length 2.5 and, at force 30, gives an impulse of (18, 24).
    body->AddForce({d.x / len * force, d.y / len * force}, engine::ForceMode2D::Impulse);
  }
  // Outlasts the 0.4 second swell above, so the growth is seen to its end.
  engine::Destroy(object(), 0.6f);
}

void StickManPosition::Set() {
  if (!stickManPosition) return;
  auto* mine = object().GetComponent<engine::SpriteRenderer>();
  // The marker's own picture is switched off and its sprite taken over, so the figure is not drawn
  // twice.
  if (auto* sr = stickManPosition->GetComponent<engine::SpriteRenderer>()) {
    sr->enabled = false;
    if (mine) mine->sprite = sr->sprite;
  }
  Vec3 p = stickManPosition->transform().position();
  transform().SetPosition({p.x, p.y, 10.f});
  stickManPosition->transform().SetLocalScale(1.f);
}

std::string TutorialScript::TextFor(const std::string& language) {
  // Any language other than "vi" gets the English text.
  return language == "vi" ? "Kéo và thả bóng để làm vỡ ly" : "Drop the ball to break glass";
}
void TutorialScript::OnEnable() {
  if (tutorialText) tutorialText->SetText(TextFor(engine::AppInfo::systemLanguage()));
}

void ActiveFalse::Start() {
  Tweens::DelayedCall(*this, activeFalseAfterTime, [this] { object().SetActive(false); });
}

void SettingsShardrop::Settings() {
  // These values belong to the physics world as a whole, so they act on every body that falls
  // under its gravity, not just on this object.
  engine::Physics2D::SetGravity({0, -29.43f});
  engine::Physics2D::SetVelocityThreshold(0.3f);
}

}  // namespace Quorvale::Shardrop
