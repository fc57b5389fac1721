#pragma once
// Scenes registered by name, loaded whole (replacing the loaded scene) at the end of a frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.hpp"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // Takes a detached object (and its tree) into this scene as a root, running its lifecycle.
  SceneObject& Adopt(std::unique_ptr<SceneObject> object);
  // Finds an object by name, or a path "Root/Child"; active objects only unless told otherwise.
  SceneObject* Find(std::string_view path, bool includeInactive = false) const;

 private:
  friend class SceneManager;
  friend class SceneObject;
  friend class Transform;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

// The state of an asynchronous scene load; activation can be held back.
struct AsyncLoad {
  std::string sceneName;
  float progress = 0;  // reaches 0.9 when loaded and waiting for activation, 1 when done
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);

  // Replaces the loaded scene at the end of this frame. An unknown name is logged and ignored.
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
  // Loads at once; for start-up and tests.
  static void LoadSceneNow(const std::string& name);
  // Whether a load already asked for (LoadScene, or LoadSceneAsync not held back) replaces the scene that
  // holds `object` at the end of this frame or the next: it and everything in it are on their way out.
  static bool Replacing(const SceneObject& object);

  static Scene& Active();
  static Scene& Persistent();
  static void DontDestroyOnLoad(SceneObject& object);
  static std::vector<Scene*> LoadedScenes();

  // Every live object, persistent ones first, parents before children.
  static void ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive = false);
  static SceneObject* Find(std::string_view path, bool includeInactive = false);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachObjectUntil([&](SceneObject& o) { return (found = o.GetComponent<T>()) != nullptr; }, includeInactive);
    return found;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachObject([&](SceneObject& o) { o.AppendComponents<T>(out); }, includeInactive);
    return out;
  }
  static void ForEachObjectUntil(const std::function<bool(SceneObject&)>& fn, bool includeInactive = false);

  // Frame loop side.
  static void ProcessEndOfFrame();
  static void QueueDestroy(SceneObject& object, float delay);
  static void QueueDestroy(Component& component);
  // Destroys every scene and forgets registrations' state (not the registrations).
  static void UnloadAll();
  static void Reset();

 private:
  static void Swap(const std::string& name);
};

}  // namespace engine
