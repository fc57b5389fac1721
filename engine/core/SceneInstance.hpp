#pragma once
// A manager's static instance as a weak handle: set by the object itself (when it wakes or starts), or
// found by type, inactive objects included, while unset or once its object is gone. No warning when
// there is none: callers test the answer. For managers whose look-up must stay silent; the warning
// form is engine::SingletonComponent.
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

template <class T>
class SceneInstance {
 public:
  T* Get() {
    if (!ref_) ref_.Reset(SceneManager::FindObjectOfType<T>(true));
    return ref_.get();
  }
  void Set(T* instance) { ref_.Reset(instance); }
  // Forgets `instance` if it is the one held (an object going away); another one stays.
  void Forget(const T* instance) {
    if (ref_.get() == instance) ref_.Reset(nullptr);
  }
  void Reset() { ref_.Reset(nullptr); }

 private:
  Ref<T> ref_;
};

}  // namespace engine
