/*
 * Plays effects from copies kept in one map of lists, by key. Both PlayAt forms first ask Reuse
 * for an inactive copy and make a new one only when there is none; either way Start places,
 * activates and restarts it. The PooledEffect on the copy later switches it off, and that inactive
 * state is what Reuse looks for.
 */
#include "engine/render/EffectPool.hpp"

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace engine {

namespace {

std::map<std::string, std::vector<Ref<SceneObject>>>& Pools() {
  static std::map<std::string, std::vector<Ref<SceneObject>>> pools;
  return pools;
}

}  // namespace

// One living system keeps the whole copy active; a copy without any is deactivated at its first
// LateUpdate.
void PooledEffect::LateUpdate() {
  for (ParticleSystem* p : object().GetComponentsInChildren<ParticleSystem>(true))
    if (p->IsAlive(false)) return;
  object().SetActive(false);
}

SceneObject* EffectPool::Reuse(const std::string& key, Vec3 position, float rotation) {
  auto& pool = Pools()[key];
  // Must come before the loop below, which dereferences each entry.
  std::erase_if(pool, [](const Ref<SceneObject>& r) { return !r || r->destroyPending(); });
  for (auto& r : pool)
    if (!r->activeSelf()) return Start(key, *r, position, rotation);
  return nullptr;
}

SceneObject* EffectPool::Start(const std::string& key, SceneObject& copy, Vec3 position, float rotation) {
  copy.transform().SetPosition(position);
  copy.transform().SetRotation(rotation);
  if (!copy.GetComponent<PooledEffect>()) copy.AddComponent<PooledEffect>().key = key;
  copy.SetActive(true);
  for (ParticleSystem* p : copy.GetComponentsInChildren<ParticleSystem>(true)) {
    p->Stop(false, true);
    p->Play(false);
  }
  return &copy;
}

SceneObject* EffectPool::PlayAt(const std::string& templatePath, Vec3 position, float rotation) {
  if (SceneObject* o = Reuse(templatePath, position, rotation)) return o;
  const Template* t = Resources::Load(templatePath);
  if (!t) return nullptr;
  SceneObject* copy = Instantiate(t, position, rotation);
  if (!copy) return nullptr;
  Pools()[templatePath].emplace_back(copy);
  return Start(templatePath, *copy, position, rotation);
}

SceneObject* EffectPool::PlayAt(const std::string& key, const Builder& builder, Vec3 position, float rotation) {
  if (SceneObject* o = Reuse(key, position, rotation)) return o;
  auto root = std::make_unique<SceneObject>(key);
  // Runs before the object joins the scene; an empty builder leaves a bare root.
  if (builder) builder(*root);
  SceneObject& copy = AttachToScene(std::move(root));
  Pools()[key].emplace_back(copy);
  return Start(key, copy, position, rotation);
}

int EffectPool::CopyCount(const std::string& key) {
  auto it = Pools().find(key);
  if (it == Pools().end()) return 0;
  int n = 0;
  for (auto& r : it->second)
    if (r && !r->destroyPending()) ++n;
  return n;
}

// Forgets the copies without deactivating them: one still playing is switched off by its own
// PooledEffect, but not reused.
void EffectPool::Clear() { Pools().clear(); }

}  // namespace engine
