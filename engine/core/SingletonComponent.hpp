#pragma once
// The base of scene components reached through a static accessor, in these policies:
//   RegisterOnWake  one registered object per type, registered when it wakes and forgotten when any
//                   object of the type is destroyed; a miss is looked up by type, with a warning.
//   LatestOnWake    the latest object to wake is the instance (it replaces an earlier one) until its own
//                   object goes away; a miss answers none, silently.
//   LatestOrFound   as LatestOnWake, but a miss is looked up by type, inactive objects included, silently.
//   KeepFirst       the first object to wake stays the instance until its own object goes away; a later
//                   one is refused (SetInstance answers false, for it to leave); a miss answers none, silently.
//   FindOrCreate    no registration: the first active object of the type, else a new object named
//                   after the type that carries one.
//   FindOnly        no registration: the first active object of the type, or none.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

struct RegisterOnWake {};
struct LatestOnWake {};
struct LatestOrFound {};
struct KeepFirst {};
struct FindOrCreate {};
struct FindOnly {};

// "Quorvale::PinPull::PB_GameManager" for T = that class, read from the compiler's function name.
template <class T>
std::string FullTypeName() {
  std::string_view f = __PRETTY_FUNCTION__;
  const std::string_view key = "T = ";
  auto start = f.find(key);
  if (start == std::string_view::npos) return std::string(f);
  start += key.size();
  auto end = f.find_first_of(";]", start);
  return std::string(f.substr(start, end - start));
}

// "PB_GameManager" for the same class: the name without its namespaces.
template <class T>
std::string ShortTypeName() {
  std::string full = FullTypeName<T>();
  auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

template <class T, class Policy = RegisterOnWake>
class SingletonComponent : public Behaviour {
  static constexpr bool kRegisters = std::is_same_v<Policy, RegisterOnWake> || std::is_same_v<Policy, LatestOnWake> ||
                                     std::is_same_v<Policy, LatestOrFound> || std::is_same_v<Policy, KeepFirst>;
  // Policies whose registration only its own object's going away clears.
  static constexpr bool kOwnExit = kRegisters && !std::is_same_v<Policy, RegisterOnWake>;

 public:
  static T* Instance() {
    if constexpr (std::is_same_v<Policy, LatestOnWake> || std::is_same_v<Policy, KeepFirst>) {
      return instance_.get();
    } else if constexpr (std::is_same_v<Policy, LatestOrFound>) {
      if (!instance_) instance_.Reset(SceneManager::FindObjectOfType<T>(true));
      return instance_.get();
    } else if constexpr (std::is_same_v<Policy, RegisterOnWake>) {
      if (!instance_) instance_.Reset(SceneManager::FindObjectOfType<T>());
      if (!instance_)
        Log::Warning("[SingletonComponent] Returning null instance for component of type " + FullTypeName<T>() + ".");
      return instance_.get();
    } else if constexpr (std::is_same_v<Policy, FindOrCreate>) {
      if (T* found = SceneManager::FindObjectOfType<T>()) return found;
      return &SceneObject::Create(ShortTypeName<T>()).template AddComponent<T>();
    } else {
      return SceneManager::FindObjectOfType<T>();
    }
  }
  static bool Exists() {
    if constexpr (std::is_same_v<Policy, LatestOrFound>)
      return Instance() != nullptr;
    else if constexpr (kRegisters)
      return static_cast<bool>(instance_);
    else
      return SceneManager::FindObjectOfType<T>() != nullptr;
  }

  // Registers this object; false when the policy keeps another one.
  bool SetInstance() {
    static_assert(kRegisters, "only the registering policies keep an instance");
    T* own = object().template GetComponent<T>();
    if constexpr (std::is_same_v<Policy, LatestOnWake> || std::is_same_v<Policy, LatestOrFound>) {
      instance_.Reset(own);
      return true;
    }
    if (instance_ && instance_.get() != own) {
      if constexpr (std::is_same_v<Policy, RegisterOnWake>)
        Log::Warning("[SingletonComponent] Instance already set for type " + FullTypeName<T>());
      return false;
    }
    instance_.Reset(own);
    return true;
  }

  void Awake() override {
    if constexpr (kRegisters) SetInstance();
  }
  // RegisterOnWake: any object of the type going away clears the registration; the next Instance looks
  // again. The other registering policies let go only of their own object.
  void OnDestroy() override {
    if constexpr (std::is_same_v<Policy, RegisterOnWake>)
      instance_.Reset(nullptr);
    else if constexpr (kOwnExit)
      ForgetInstance();
  }
  // Lets go of this object if it is the registered one.
  void ForgetInstance() {
    if (instance_.get() == static_cast<T*>(this)) instance_.Reset(nullptr);
  }

  // Forgets the registration; for tests, whose statics outlive a scene.
  static void ResetInstance() { instance_.Reset(nullptr); }

 private:
  static inline Ref<T> instance_;
};

}  // namespace engine
