/*
 * Breaks a glass, lets its water run out and keeps a standing glass attached to whatever carries
 * it. The collider parts receive the physics contacts, filter them by tag and pass them to their
 * glass, which alone decides whether it breaks. Breaking sets destroyTruth, and the destruction
 * that follows reports to the GameManager, so a glass destroyed without having broken leaves the
 * count alone.
 */
#include "games/glassdrop/ACup.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/fx/SpriteShatter.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/SoundManager.hpp"

namespace Quorvale::Shardrop {

namespace {
bool Ignored(const std::string& tag) { return tag == "KhongVo" || tag == "Water" || tag == "Wall"; }
}  // namespace

void ACup::Start() {
  if (auto* g = engine::SceneManager::FindObjectOfType<GameManager>()) {
    game.Reset(g);
    ++g->numberOfCup;
  }
}

void ACup::OnDestroy() {
  if (destroyTruth && game) game->DestroyCup();
}

void ACup::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (c.gameObject && c.gameObject->layer() == kCarrierLayer && !destroyTruth)
    transform().SetParent(&c.gameObject->transform());
}

// The force is compared with its sign: at a threshold of 6, a reading of 6.1 breaks the glass,
// while 6 and -8 do not. A "Destroy" part on "Ground" breaks it at any force.
void ACup::CallCollisionFromChild(const std::string& childTag, const std::string& hitTag, float force,
                                  engine::Transform* parent) {
  if (hitTag == "KhongVo" || destroyTruth) return;
  engine::Log::Debug(childTag + " " + hitTag);
  if (parent && parent->object().layer() == kCarrierLayer) transform().SetParent(parent);
  if (object().destroyPending()) return;
  bool breaks = (childTag == "Destroy" && hitTag == "Ground") || force > forceToBreak;
  if (!breaks) return;
  transform().SetParent(nullptr);
  // The water has to outlast the glass, so it is detached first and given a component that fades
  // and removes it.
  if (childrenWater) {
    childrenWater->transform().SetParent(nullptr);
    childrenWater->AddComponent<WaterSpill>();
  }
  if (SoundManager::Instance()) SoundManager::Instance()->Sound_LyVo();
  // Set before the shards fly and the object goes: later contacts then return at the top, and
  // OnDestroy reads it to count the glass.
  destroyTruth = true;
  auto* shatter = object().GetComponent<engine::SpriteShatter>();
  // Shards never break a glass.
  if (shatter) {
    shatter->fragmentTag = "KhongVo";
    shatter->Explode();
  }
  if (!object().destroyPending()) engine::Destroy(object());
}

void WaterSpill::Start() {
  scale_ = transform().localScale();
  transform().SetLocalEulerAngles({0, 0, 0});
  if (auto* sprite = object().GetComponent<engine::SpriteRenderer>()) alpha_ = sprite->color.a;
}

void WaterSpill::Update() {
  time_ += engine::Time::deltaTime();
  const float t = std::min(1.f, time_ / seconds);
  // Wider and flatter as it runs out; its bottom keeps its place as it flattens.
  const float flat = 1.f - 0.75f * t;
  const float before = transform().localScale().y;
  transform().SetLocalScale(engine::Vec3{scale_.x * (1.f + 0.8f * t), scale_.y * flat, scale_.z});
  // Moves the water down by half the height it lost in this frame: from scale 1 to 0.9 that is
  // 0.05.
  transform().Translate({0, (transform().localScale().y - before) * 0.5f, 0});
  if (auto* sprite = object().GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha_ * (1.f - t);
  if (t >= 1.f && !object().destroyPending()) engine::Destroy(object());
}

engine::SceneObject* ChildCollision::GlassRoot() const {
  engine::SceneObject* p = object().parentObject();
  return p && p->parentObject() ? p->parentObject() : p;
}

void ChildCollision::Start() {
  if (auto* c = object().GetComponentInParent<ACup>()) cup.Reset(c);
}

void ChildCollision::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (!c.gameObject) return;
  engine::SceneObject& other = *c.gameObject;
  // Attaching comes before the tag filter, so a carrier with an ignored tag still takes the glass
  // along.
  if (other.layer() == ACup::kCarrierLayer)
    if (engine::SceneObject* root = GlassRoot()) root->transform().SetParent(&other.transform());
  if (Ignored(other.tag())) return;
  engine::Log::Debug("Shardrop glass hit " + std::to_string(c.relativeVelocity.y));
  if (cup) cup->CallCollisionFromChild(object().tag(), other.tag(), c.relativeVelocity.y, &other.transform());
}

void ChildCollision::OnTriggerEnter2D(engine::Collider2D& other) {
  if (Ignored(other.object().tag()) || !cup) return;
  // With no force and no parent, a trigger breaks a glass of positive threshold only through the
  // "Destroy" and "Ground" pair.
  cup->CallCollisionFromChild(object().tag(), other.object().tag(), 0.f, nullptr);
}

void ChildCollision::OnCollisionExit2D(const engine::Collision2D& c) {
  if (!c.gameObject || c.gameObject->layer() != 1) return;
  transform().SetLocalScale(1.f);
  if (engine::SceneObject* root = GlassRoot()) root->transform().SetParent(nullptr);
}

}  // namespace Quorvale::Shardrop
