/*
 * A static front to the PhysicsWorld singleton: settings are read and written there, and changes
 * that a running world must notice are also passed on to it. Layer names come from two places, the
 * world's own names first and the shared LayerNames table behind them. Layer collisions are kept
 * as one bit mask per layer.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Box2DShapes.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/LayerNames.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {
PhysicsSettings& S() { return PhysicsWorld::Get().settings; }
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }
}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Vec2 Physics2D::gravity() { return S().gravity; }

void Physics2D::SetGravity(Vec2 gravity) {
  auto& w = PhysicsWorld::Get();
  w.settings.gravity = gravity;
  w.world().SetGravity(ToB2(gravity));
  // Box2D doesn't apply gravity to sleeping bodies, so resting ones would hang in place until
  // something touched them.
  for (b2Body* b = w.world().GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

float Physics2D::velocityThreshold() { return S().velocityThreshold; }

void Physics2D::SetVelocityThreshold(float threshold) {
  auto& w = PhysicsWorld::Get();
  w.settings.velocityThreshold = threshold < 0 ? 0 : threshold;
  w.ApplyVelocityThreshold();
}

bool Physics2D::queriesHitTriggers() { return S().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { S().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return S().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool hit) { S().queriesStartInColliders = hit; }
bool Physics2D::autoSyncTransforms() { return S().autoSyncTransforms; }
void Physics2D::SetAutoSyncTransforms(bool sync) { S().autoSyncTransforms = sync; }

std::string Physics2D::LayerToName(int layer) {
  if (!ValidLayer(layer)) return {};
  const std::string& own = S().layerNames[static_cast<std::size_t>(layer)];
  // An empty own name means no override, so setting a layer's name to "" brings the shared name
  // back.
  return own.empty() ? LayerNames::NameOf(layer) : own;
}

int Physics2D::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  // Searches by the names in effect, so a shared name hidden by an override isn't found on that
  // layer. The lowest layer wins when two have the same name.
  for (int i = 0; i < kLayerCount; ++i)
    if (LayerToName(i) == name) return i;
  return -1;
}

void Physics2D::SetLayerName(int layer, std::string name) {
  if (ValidLayer(layer)) S().layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

int Physics2D::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  // Unknown names are skipped without an error. "Default" and "Water" are layers 0 and 4, so with
  // the engine's names the mask is 1 | 16 = 17.
  for (std::string_view n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return static_cast<int>(mask);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto& w = PhysicsWorld::Get();
  auto& m = w.settings.collides;
  auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  // Both masks change together to keep the table symmetric: ignoring 9 and 4 clears bit 4 of mask
  // 9 and bit 9 of mask 4.
  if (ignore) {
    m[ua] &= ~(1u << b);
    m[ub] &= ~(1u << a);
  } else {
    m[ua] |= 1u << b;
    m[ub] |= 1u << a;
  }
  // Comes after both masks are written, so that refiltering works from the new rule.
  w.RefilterLayers(a, b);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  // A set bit means the layers collide, hence the negation.
  return !((S().collides[static_cast<std::size_t>(a)] >> b) & 1u);
}

int Physics2D::GetLayerCollisionMask(int layer) {
  return ValidLayer(layer) ? static_cast<int>(S().collides[static_cast<std::size_t>(layer)]) : 0;
}

void Physics2D::SetPickOrder(PickOrder order) { S().pickOrder = std::move(order); }

void Physics2D::Simulate(float dt) { PhysicsWorld::Get().Simulate(dt); }
void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(); }
void Physics2D::Reset() { PhysicsWorld::ResetAll(); }

// Answers whether the world was reset; one that still holds something is left as it is.
bool Physics2D::RenewIfEmpty() {
  if (!PhysicsWorld::Get().empty()) return false;
  PhysicsWorld::ResetAll();
  return true;
}

}  // namespace engine
