#pragma once
// Scene objects own their components and their children; the scene owns its root objects.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentCast.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;

class SceneObject : public Lifetime {
 public:
  explicit SceneObject(std::string name = "GameObject");
  ~SceneObject();

  // A new root object in the active scene, or a child of `parent`.
  static SceneObject& Create(std::string name, Transform* parent = nullptr);
  static SceneObject& Create(std::string name, SceneObject& parent) {
    return Create(std::move(name), &parent.transform());
  }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
  }
  // Counts the layer changes of every object, so that a reader who saw the same count has none to look for.
  static unsigned layerChangeCount() { return layerChanges_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto comp = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *comp;
    if constexpr (std::is_base_of_v<Behaviour, T>)
      if (AnswersVisibility<T>()) static_cast<Behaviour&>(ref).NoteHearsVisibility();
    Attach(std::move(comp));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents<T>(out);
    return out;
  }
  // GetComponents into a list the caller keeps (a walk over many objects makes no list for each).
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = As<T>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parentObject())
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added to or removed from any object: what caches built from the
  // components of objects (as the physics layer's lists of who listens) compare against.
  static unsigned componentGeneration() { return componentGeneration_; }
  // Counts every change to which behaviours a walk of the loaded scenes meets and in what order: objects
  // made, destroyed, moved, reordered or (de)activated, components added, removed or (dis)abled. The
  // frame loop keeps its list of behaviours while it stands still.
  static unsigned treeGeneration() { return treeGeneration_; }
  static void NoteTreeChange() { ++treeGeneration_; }

  SceneObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // "Root/Child/Grandchild".
  std::string path() const;
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class World;
  friend class Component;
  friend void DestroyImmediate(SceneObject& object);
  friend SceneObject& AttachToScene(std::unique_ptr<SceneObject> object, Transform* parent);

  // A behaviour type answers visibility when it, or a base between it and Behaviour, overrides
  // OnBecameVisible or OnBecameInvisible; an override not reachable from here counts as answering.
  template <class T>
  static constexpr bool AnswersVisibility() {
    using Base = void (Behaviour::*)();
    if constexpr (requires {
                    &T::OnBecameVisible;
                    &T::OnBecameInvisible;
                  })
      return !std::is_same_v<decltype(&T::OnBecameVisible), Base> ||
             !std::is_same_v<decltype(&T::OnBecameInvisible), Base>;
    else
      return true;
  }

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = As<T>(c.get())) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> comp);
  // Lifecycle propagation when the object enters a live scene or changes activation.
  void ActivateTree();
  void DeactivateTree(bool root = true);
  void DestroyTree();  // OnDisable/OnDestroy for everything below, parents before children
  void SetSceneRecursive(Scene* scene);
  void PurgeDestroyedComponents();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool tornDown_ = false;
  Transform transform_;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  static inline unsigned componentGeneration_ = 0;
  static inline unsigned treeGeneration_ = 0;
  static inline unsigned layerChanges_ = 0;
};

// Destroys an object (with its children) or a component at the end of the frame, or after `delay` seconds.
void Destroy(SceneObject& object, float delay = 0.f);
void Destroy(SceneObject* object, float delay = 0.f);
void Destroy(Component& component);
// Destroys at once, running OnDisable and OnDestroy. For scene teardown and tests.
void DestroyImmediate(SceneObject& object);

}  // namespace engine
