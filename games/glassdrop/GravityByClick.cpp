/*
 * Takes a ball through three states: waiting with a kinematic body and its colliders off, dropped
 * as a dynamic body, and broken. Update reads the mouse for the first step, and the collision
 * handlers take over once physics moves the ball. canDrag is decided at the press, so a drag
 * cannot begin halfway through one. isClick and dead are never cleared here, so a ball drops once
 * and breaks once.
 */
#include "games/glassdrop/GravityByClick.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "games/glassdrop/SoundManager.hpp"

namespace Quorvale::Shardrop {

void GravityByClick::SetCollidersEnabled(bool on) {
  for (auto* c : object().GetComponents<engine::Collider2D>()) c->SetEnabled(on);
}

void GravityByClick::Start() {
  if (!object().children().empty()) {
    trail.Reset(object().children().front().get());
    trail->SetActive(false);
  }
  if (auto* body = object().GetComponent<engine::Rigidbody2D>()) rb.Reset(body);
  if (rb && !isClick) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  canDrag = false;
  if (!isClick) SetCollidersEnabled(false);
  setUp_ = true;
}

// The present scale is read first because it is the tween's target; read after the zeroing, it
// would leave the ball at size zero.
void GravityByClick::OnEnable() {
  engine::Vec3 s = transform().localScale();
  transform().SetLocalScale(0.f);
  engine::Tweens::Scale(transform(), s, 0.5f);
}

void GravityByClick::Update() {
  if (!setUp_ || dead || !inPlay || !inPlay()) return;
  if (engine::Input::GetMouseButtonDown()) {
    if (engine::EventSystem::IsPointerOverGameObject()) {
      canDrag = false;
    } else {
      canDrag = true;
      if (engine::Camera* cam = engine::Camera::main())
        startPos = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    }
  }
  if (engine::Input::GetMouseButton() && rb && rb->isKinematic() && canDrag && !isClick) {
    if (trail) trail->SetActive(true);
    if (engine::Camera* cam = engine::Camera::main()) {
      engine::Vec2 w = cam->ScreenToWorldPoint(engine::Input::mousePosition());
      // Only x follows the pointer; y and z are kept, so the ball stays at its height.
      engine::Vec3 p = transform().position();
      p.x = w.x;
      transform().SetPosition(p);
    }
  }
  if (engine::Input::GetMouseButtonUp() && !isClick && canDrag) {
    if (trail) trail->SetActive(false);
    // The colliders come on before the body turns dynamic, so the ball never falls without them.
    SetCollidersEnabled(true);
    isClick = true;
    if (rb) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    engine::Log::Debug("Shardrop: ball dropped at x " + std::to_string(transform().position().x));
    if (dropped) dropped();
    canDrag = false;
  }
}

void GravityByClick::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (!c.gameObject || dead) return;
  engine::SceneObject& other = *c.gameObject;
  if (other.CompareTag("Deadball")) {
    engine::Log::Info("Deadball");
    dead = true;
    if (particle) {
      // Detached first, so that switching the ball off below does not take the particles with it.
      particle->transform().SetParent(nullptr);
      particle->Play();
    }
    if (auto* sr = object().GetComponent<engine::SpriteRenderer>()) sr->enabled = false;
    SetCollidersEnabled(false);
    if (rb) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    object().SetActive(false);
    if (SoundManager::Instance()) SoundManager::Instance()->Sound_BongVo();
    return;
  }
  if (other.layer() == kCarrierLayer) {
    // As a child of the carrier the ball moves along with it; returning here also keeps the
    // landing out of the bounce sound count.
    transform().SetParent(&other.transform());
    return;
  }
  if (numSound < kMaxBounceSounds) {
    ++numSound;
    if (SoundManager::Instance()) SoundManager::Instance()->Sound_BongVaCham();
  }
}

void GravityByClick::OnCollisionExit2D(const engine::Collision2D& c) {
  // A ball that has already passed to another carrier keeps that newer parent when contact with
  // the old one ends.
  if (c.gameObject && c.gameObject->layer() == kCarrierLayer && transform().parent() == &c.gameObject->transform())
    transform().SetParent(nullptr);
}

void GravityByClick::AddForce(engine::Vec2 v) {
  if (rb) rb->AddForce(v);
}

}  // namespace Quorvale::Shardrop
