/*
 * Keeps a list of effect copies for each key and plays an idle one before making another. Each
 * PlayAt describes the spot as a Place and asks Reuse; if that finds nothing, it creates a copy
 * and adds it to the list. Both ways end in Start, which places, activates and restarts the copy.
 * PooledEffect later deactivates it, and being inactive is the only mark of an idle copy.
 */
#include "engine/fx/EffectPool.hpp"

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Template paths and builder keys share this map, so equal strings share copies.
std::map<std::string, std::vector<Ref<SceneObject>>>& Pools() {
  static std::map<std::string, std::vector<Ref<SceneObject>>> pools;
  return pools;
}

}  // namespace

// One living emitter keeps the copy active. A copy without emitters is switched off at the first
// call.
void PooledEffect::LateUpdate() {
  for (ParticleEmitter* p : object().GetComponentsInChildren<ParticleEmitter>(true))
    if (p->IsAlive(false)) return;
  object().SetActive(false);
}

SceneObject* EffectPool::Reuse(const std::string& key, const Place& place) {
  auto& pool = Pools()[key];
  // Must come before the scan, which dereferences every entry left.
  std::erase_if(pool, [](const Ref<SceneObject>& r) { return !r || r->destroyPending(); });
  for (auto& r : pool)
    if (!r->activeSelf()) return Start(key, *r, place);
  return nullptr;
}

SceneObject* EffectPool::Start(const std::string& key, SceneObject& copy, const Place& place) {
  Transform& t = copy.transform();
  if (place.parent) {
    // Repeated on reuse, since the last play may have been elsewhere. The parent comes first
    // because the local values below are relative to it.
    t.SetParent(&place.parent->transform(), false);
    t.SetAsLastSibling();
    t.SetLocalScale(1.f);
    t.SetLocalEulerAngles({});
    t.SetLocalPosition(place.position);
  } else {
    if (t.parent()) t.SetParent(nullptr, false);
    t.SetPosition(place.position);
    t.SetRotation(place.rotation);
  }
  if (!copy.GetComponent<PooledEffect>()) copy.AddComponent<PooledEffect>().key = key;
  copy.SetActive(true);
  // After activation, so that a reused copy's finished emitters start again on an active object.
  for (ParticleEmitter* p : copy.GetComponentsInChildren<ParticleEmitter>(true)) p->Restart();
  return &copy;
}

SceneObject* EffectPool::PlayAt(const std::string& templatePath, Vec3 position, float rotation) {
  Place place{position, rotation, nullptr};
  if (SceneObject* o = Reuse(templatePath, place)) return o;
  const Template* t = Resources::Load(templatePath);
  if (!t) return nullptr;
  SceneObject* copy = Instantiate(t, position, rotation);
  if (!copy) return nullptr;
  Pools()[templatePath].emplace_back(copy);
  return Start(templatePath, *copy, place);
}

SceneObject* EffectPool::PlayAt(const std::string& key, const Builder& builder, Vec3 position, float rotation) {
  Place place{position, rotation, nullptr};
  if (SceneObject* o = Reuse(key, place)) return o;
  auto root = std::make_unique<SceneObject>(key);
  // The builder fills the root before it joins the scene.
  if (builder) builder(*root);
  SceneObject& copy = AttachToScene(std::move(root));
  Pools()[key].emplace_back(copy);
  return Start(key, copy, place);
}

SceneObject* EffectPool::PlayAt(const std::string& templatePath, RectTransform& parent, Vec2 localPoint) {
  Place place{{localPoint.x, localPoint.y, 0}, 0, &parent};
  if (SceneObject* o = Reuse(templatePath, place)) return o;
  const Template* t = Resources::Load(templatePath);
  if (!t) return nullptr;
  SceneObject* copy = Instantiate(t, &parent.transform());
  if (!copy) return nullptr;
  Pools()[templatePath].emplace_back(copy);
  return Start(templatePath, *copy, place);
}

SceneObject* EffectPool::PlayAt(const std::string& key, const Builder& builder, RectTransform& parent,
                                Vec2 localPoint) {
  Place place{{localPoint.x, localPoint.y, 0}, 0, &parent};
  if (SceneObject* o = Reuse(key, place)) return o;
  auto root = std::make_unique<SceneObject>(key);
  if (builder) builder(*root);
  SceneObject& copy = AttachToScene(std::move(root), &parent.transform());
  Pools()[key].emplace_back(copy);
  return Start(key, copy, place);
}

int EffectPool::CopyCount(const std::string& key) {
  // Uses find because indexing would add an empty pool for an unknown key.
  auto it = Pools().find(key);
  if (it == Pools().end()) return 0;
  int n = 0;
  for (auto& r : it->second)
    if (r && !r->destroyPending()) ++n;
  return n;
}

// Forgets the copies without destroying them; those still playing finish but are not reused.
void EffectPool::Clear() { Pools().clear(); }

}  // namespace engine
