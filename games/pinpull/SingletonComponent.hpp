#pragma once
// The base of scene components reached through a static accessor: one registered object per type,
// registered when it wakes and forgotten when any object of the type is destroyed.
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace Quorvale::PinPull {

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

template <class T>
class SingletonComponent : public engine::Behaviour {
 public:
  // The registered object, else the first active one found (then registered); may be none.
  static T* Instance() {
    if (!instance_) instance_.Reset(engine::SceneManager::FindObjectOfType<T>());
    if (!instance_)
      engine::Log::Warning("[SingletonComponent] Returning null instance for component of type " + FullTypeName<T>() +
                           ".");
    return instance_.get();
  }
  static bool Exists() { return static_cast<bool>(instance_); }

  bool SetInstance() {
    T* own = object().template GetComponent<T>();
    if (instance_ && instance_.get() != own) {
      engine::Log::Warning("[SingletonComponent] Instance already set for type " + FullTypeName<T>());
      return false;
    }
    instance_.Reset(own);
    return true;
  }

  void Awake() override { SetInstance(); }
  // Any object of the type going away clears the registration; the next Instance looks again.
  void OnDestroy() override { instance_.Reset(nullptr); }

  // Forgets the registration; for tests, whose statics outlive a scene.
  static void ResetInstance() { instance_.Reset(nullptr); }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Quorvale::PinPull
