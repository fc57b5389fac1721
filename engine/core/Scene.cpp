/*
 * Holds the active scene, the persistent one, the registered builders and the queues of destroys
 * and loads in one shared state. Calls made during a frame mostly leave a request there;
 * ProcessEndOfFrame then ends components, destroys the objects that are due and lastly swaps
 * scenes. Searches visit the persistent scene before the active one. Nothing here locks, so calls
 * must not overlap between threads.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>
#include <map>

#include "engine/core/Log.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

// A queued object may be freed by other means before its turn, so `object` may be used only after
// `life` is found unexpired. `at` is in the seconds of Time::timeAsDouble.
struct PendingDestroy {
  std::weak_ptr<LifeToken> life;
  SceneObject* object = nullptr;
  double at = 0;
};
struct PendingComponentDestroy {
  std::weak_ptr<LifeToken> life;
  Component* component = nullptr;
};

struct State {
  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  std::vector<PendingDestroy> destroys;
  std::vector<PendingComponentDestroy> componentDestroys;
  std::string pendingLoad;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads;
};

State& S() {
  // The sequence runner is made first so that it outlives the scenes: behaviours that are still
  // alive at exit stop their sequences as they die.
  static const bool runnerFirst = (Sequences::Count(), true);
  (void)runnerFirst;
  static State s;
  return s;
}

void RemoveFromOwner(SceneObject& object) { DestroyImmediate(object); }

// For "Root/Child/Leaf" the root's name must equal "Root", and "Child/Leaf" goes to that root's
// Transform. Root names may repeat: when one root lacks the rest of the path or is inactive, the
// next of that name is tried.
SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& roots, std::string_view path,
                    bool includeInactive) {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots) {
    if (r->destroyPending() || r->name() != first) continue;
    SceneObject* o = r.get();
    if (slash != std::string_view::npos) {
      Transform* t = o->transform().Find(path.substr(slash + 1));
      if (!t) continue;
      o = &t->object();
    }
    if (includeInactive || o->activeInHierarchy()) return o;
  }
  return nullptr;
}

// Parents before children; stops when `fn` says so. A template, so that walking every object calls the
// caller's function once an object and nothing around it.
template <class Fn>
bool Walk(SceneObject& o, const Fn& fn, bool includeInactive) {
  // Returning false here prunes the whole subtree but lets the walk go on with the siblings; true
  // ends the walk at every level.
  if (o.destroyPending()) return false;
  if (!includeInactive && !o.activeSelf()) return false;
  if (fn(o)) return true;
  for (std::size_t i = 0; i < o.children().size(); ++i)
    if (Walk(*o.children()[i], fn, includeInactive)) return true;
  return false;
}

// The root count is read again on each turn, so roots that `fn` appends to a scene being walked
// are visited too.
template <class Fn>
void WalkLoaded(const Fn& fn, bool includeInactive) {
  for (Scene* scene : SceneManager::LoadedScenes())
    for (std::size_t i = 0; i < scene->roots().size(); ++i)
      if (Walk(*scene->roots()[i], fn, includeInactive)) return;
}

}  // namespace

// The object must not be null. It is owned by the scene and the whole tree knows its scene before
// ActivateTree runs, because lifecycle code may look either up. An inactive object is adopted
// without any lifecycle call until it is switched on.
SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
  SceneObject& ref = *object;
  ref.parent_ = nullptr;
  Transform::NoteLinkChange();
  SceneObject::NoteTreeChange();
  roots_.push_back(std::move(object));
  ref.SetSceneRecursive(this);
  if (ref.activeInHierarchy()) ref.ActivateTree();
  return ref;
}

SceneObject* Scene::Find(std::string_view path, bool includeInactive) const {
  return FindIn(roots_, path, includeInactive);
}

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // One slot, not a queue: of two calls in the same frame the later name is loaded.
  S().pendingLoad = name;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<AsyncLoad>();
  load->sceneName = name;
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    // The caller gets a handle, never null, but it is not queued: its progress stays 0 and isDone
    // stays false.
    return load;
  }
  S().asyncLoads.push_back(load);
  return load;
}

void SceneManager::LoadSceneNow(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  Swap(name);
}

bool SceneManager::Replacing(const SceneObject& object) {
  auto& s = S();
  if (object.scene() != s.active.get()) return false;  // persistent objects stay
  if (!s.pendingLoad.empty()) return true;
  return std::any_of(s.asyncLoads.begin(), s.asyncLoads.end(),
                     [](const auto& load) { return !load->isDone && load->allowSceneActivation; });
}

Scene& SceneManager::Active() { return *S().active; }
Scene& SceneManager::Persistent() { return *S().persistent; }

// The whole tree moves, since only roots belong to a scene's list: passing a grandchild carries
// its root along. No lifecycle call runs, and an object without a scene, or already persistent, is
// left as it is.
void SceneManager::DontDestroyOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parentObject()) root = root->parentObject();
  Scene* from = root->scene();
  if (!from || from == S().persistent.get()) return;
  auto& v = from->roots_;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == root) {
      // Ownership is taken out before the erase, which would otherwise destroy the object with its
      // slot.
      auto owned = std::move(*it);
      v.erase(it);
      SceneObject::NoteTreeChange();
      S().persistent->roots_.push_back(std::move(owned));
      root->SetSceneRecursive(S().persistent.get());
      return;
    }
}

std::vector<Scene*> SceneManager::LoadedScenes() { return {S().persistent.get(), S().active.get()}; }

void SceneManager::ForEachObjectUntil(const std::function<bool(SceneObject&)>& fn, bool includeInactive) {
  WalkLoaded(fn, includeInactive);
}

void SceneManager::ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) {
  WalkLoaded(
      [&](SceneObject& o) {
        fn(o);
        return false;
      },
      includeInactive);
}

SceneObject* SceneManager::Find(std::string_view path, bool includeInactive) {
  for (Scene* scene : LoadedScenes())
    if (SceneObject* o = scene->Find(path, includeInactive)) return o;
  return nullptr;
}

void SceneManager::QueueDestroy(SceneObject& object, float delay) {
  // Without a delay the object is hidden from walks at once, though it is freed at the end of the
  // frame. With a delay it stays visible until due: 2 seconds asked for at time 10 gives `at` 12.
  if (delay <= 0) {
    object.destroyPending_ = true;
    SceneObject::NoteTreeChange();
  }
  S().destroys.push_back({object.life(), &object, Time::timeAsDouble() + std::max(0.f, delay)});
}

void SceneManager::QueueDestroy(Component& component) {
  // The flag keeps a component from being queued twice, and GetComponent skips it from now on.
  if (component.destroyed_) return;
  component.destroyed_ = true;
  SceneObject::NoteTreeChange();
  S().componentDestroys.push_back({component.life(), &component});
}

// Each destroy queue is moved out before it is worked through, so lifecycle calls can queue more
// without disturbing the loop. Scenes are swapped last, after this frame's destroys.
void SceneManager::ProcessEndOfFrame() {
  auto& s = S();
  // Components first: their objects may live on.
  auto comps = std::move(s.componentDestroys);
  s.componentDestroys.clear();
  for (auto& d : comps) {
    if (d.life.expired()) continue;
    Component* c = d.component;
    if (auto* b = As<Behaviour>(c)) b->EndRun(true);
  }
  // Freed only once every one of them has ended, and only these: a component destroyed by one of
  // the calls above waits for its own OnDestroy next frame.
  for (auto& d : comps) {
    // Checked again because a call in the first loop may have freed this component, for instance
    // by destroying its object at once.
    if (d.life.expired()) continue;
    auto& v = d.component->object().components_;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& c) { return c.get() == d.component; }), v.end());
    ++SceneObject::componentGeneration_;
    SceneObject::NoteTreeChange();
  }
  // Objects whose time has come; destroying one may queue more, handled next frame.
  auto pending = std::move(s.destroys);
  s.destroys.clear();
  std::vector<PendingDestroy> later;
  for (auto& d : pending) {
    if (d.life.expired()) continue;
    // The small slack absorbs rounding: due at 12 with the clock at 11.9999999999 counts as due
    // now.
    if (d.at > Time::timeAsDouble() + 1e-9) {
      later.push_back(d);
      continue;
    }
    d.object->destroyPending_ = true;
    SceneObject::NoteTreeChange();
    RemoveFromOwner(*d.object);
  }
  // Added to whatever the destroys above have queued meanwhile, not put in its place.
  for (auto& d : later) s.destroys.push_back(d);

  // Scene loads.
  for (auto& load : s.asyncLoads) {
    if (load->isDone) continue;
    if (load->progress < 0.9f)
      load->progress = 0.9f;
    else if (load->allowSceneActivation)
      s.pendingLoad = load->sceneName;
  }
  if (!s.pendingLoad.empty()) {
    // The slot is emptied before Swap, so a LoadScene called by an ending object or by the builder
    // survives for the next frame.
    std::string name = std::move(s.pendingLoad);
    s.pendingLoad.clear();
    Swap(name);
    // Every handle of this name that allows activation is completed, also when LoadScene asked for
    // the swap.
    for (auto& load : s.asyncLoads)
      if (load->sceneName == name && load->allowSceneActivation) {
        load->progress = 1;
        load->isDone = true;
      }
    auto& v = s.asyncLoads;
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& l) { return l->isDone; }), v.end());
  }
}

// Three steps in order: end the old objects, put an empty scene in place and free the old one,
// then let the builder fill the new one. Destructors therefore already find the new scene active,
// still empty.
void SceneManager::Swap(const std::string& name) {
  auto& s = S();
  // The old scene stays active while its objects end, so that what they do still finds a scene.
  // Index loop: OnDisable/OnDestroy may create objects, which end with the rest.
  for (std::size_t i = 0; i < s.active->roots_.size(); ++i) s.active->roots_[i]->DestroyTree();
  std::unique_ptr<Scene> old = std::move(s.active);
  s.active = std::make_unique<Scene>(name);
  SceneObject::NoteTreeChange();
  old.reset();
  auto it = s.builders.find(name);
  if (it != s.builders.end()) it->second(*s.active);
}

// The queues are cleared last because OnDisable and OnDestroy may add to them during the teardown.
// The persistent scene is emptied but remains the same Scene, while the active one is replaced;
// builders are kept.
void SceneManager::UnloadAll() {
  auto& s = S();
  for (Scene* scene : {s.active.get(), s.persistent.get()}) {
    for (std::size_t i = 0; i < scene->roots_.size(); ++i) scene->roots_[i]->DestroyTree();
    scene->roots_.clear();
  }
  s.active = std::make_unique<Scene>("Untitled");
  SceneObject::NoteTreeChange();
  s.destroys.clear();
  s.componentDestroys.clear();
  s.pendingLoad.clear();
  s.asyncLoads.clear();
}

void SceneManager::Reset() {
  // Objects end before the builders go, so their last calls still find the scenes registered.
  UnloadAll();
  S().builders.clear();
}

}  // namespace engine
