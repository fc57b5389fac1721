/*
 * Runs the lifecycle of objects and their components as they are attached, switched on or off and
 * destroyed. Lifecycle calls wait until an object has a scene and is active along its whole parent
 * chain; they go to an object's own components first, then to its children. Flags on objects and
 * behaviours guard against repeated calls, since lifecycle code may come back into these
 * functions. Shared counters are raised with each change so that cached lists can be rebuilt.
 */
#include "engine/core/SceneObject.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children go first so that their references to us stay valid while they end.
  children_.clear();
  ++treeGeneration_;
  if (!components_.empty()) ++componentGeneration_;
  components_.clear();
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
  auto obj = std::make_unique<SceneObject>(std::move(name));
  return AttachToScene(std::move(obj), parent);
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Both states are taken across the whole parent chain: under an inactive parent the flag changes
  // but no lifecycle call runs. An object with no scene also just keeps the flag, which
  // Scene::Adopt reads later.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  ++treeGeneration_;
  if (!scene_ || tornDown_) return;
  bool nowActive = activeInHierarchy();
  if (!wasActive && nowActive) ActivateTree();
  // OnDisable already sees the object as inactive, as a sequence started from it must.
  if (wasActive && !nowActive) DeactivateTree();
}

// The component has its owner and its place in the list before OnAdded, which runs even on an
// inactive object. OnAttach, Awake and OnEnable wait for ActivateTree if the object is not live
// yet.
void SceneObject::Attach(std::unique_ptr<Component> comp) {
  comp->owner_ = this;
  Component* raw = comp.get();
  components_.push_back(std::move(comp));
  ++componentGeneration_;
  ++treeGeneration_;
  raw->OnAdded();
  if (!scene_ || tornDown_ || !activeInHierarchy()) return;
  raw->OnAttach();
  if (auto* b = As<Behaviour>(raw)) {
    b->awoken_ = true;
    b->Awake();
    // Awake may have disabled or destroyed the behaviour or switched the object off. It may also
    // have switched it off and on again, in which case ActivateTree may already have called
    // OnEnable.
    if (b->enabled_ && !b->destroyed() && activeInHierarchy() && !b->onEnableCalled_) {
      b->onEnableCalled_ = true;
      b->OnEnable();
    }
  }
}

void SceneObject::ActivateTree() {
  if (!activeSelf_ || tornDown_) return;
  // Index loops: lifecycle code may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    c->OnAttach();
    if (auto* b = As<Behaviour>(c)) {
      // Awake runs once in a behaviour's life, however often its object is switched on again.
      if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
      }
      if (b->enabled_ && !b->onEnableCalled_ && activeInHierarchy() && !b->destroyed()) {
        b->onEnableCalled_ = true;
        b->OnEnable();
      }
    }
    if (!activeInHierarchy()) return;  // a lifecycle call switched us off again
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ActivateTree();
}

void SceneObject::DeactivateTree(bool root) {
  // Below the root, an object switched off by itself has nothing enabled.
  if (!root && !activeSelf_) return;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (auto* b = As<Behaviour>(components_[i].get())) b->EndRun(false);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->DeactivateTree(false);
}

// Ends the tree's behaviours but frees nothing; the caller does that. Setting tornDown_ first
// makes a nested call return at once and keeps SetActive and Attach from starting anything on a
// dying object.
void SceneObject::DestroyTree() {
  if (tornDown_) return;
  tornDown_ = true;
  destroyPending_ = true;
  ++treeGeneration_;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (auto* b = As<Behaviour>(components_[i].get())) b->EndRun(true);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyTree();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Frees components already marked destroyed without running their end calls; the counters move
// only if something was removed.
void SceneObject::PurgeDestroyedComponents() {
  auto& v = components_;
  const std::size_t before = v.size();
  v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
          v.end());
  if (v.size() != before) {
    ++componentGeneration_;
    ++treeGeneration_;
  }
}

std::string SceneObject::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

void Destroy(SceneObject& object, float delay) { SceneManager::QueueDestroy(object, delay); }
void Destroy(SceneObject* object, float delay) {
  if (object) Destroy(*object, delay);
}
void Destroy(Component& component) { SceneManager::QueueDestroy(component); }

// OnDisable and OnDestroy run while the object is still in its owner's list, then erasing it there
// frees it, so `object` must not be used afterwards. One with neither parent nor scene is ended
// but stays with whoever holds it.
void DestroyImmediate(SceneObject& object) {
  object.DestroyTree();
  SceneObject::NoteTreeChange();
  if (SceneObject* parent = object.parentObject()) {
    auto& v = const_cast<std::vector<std::unique_ptr<SceneObject>>&>(parent->children());
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& c) { return c.get() == &object; }), v.end());
    return;
  }
  if (Scene* scene = object.scene()) {
    auto& v = const_cast<std::vector<std::unique_ptr<SceneObject>>&>(scene->roots());
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& c) { return c.get() == &object; }), v.end());
  }
}

}  // namespace engine
