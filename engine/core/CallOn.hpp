#pragma once
// A call into whatever part of the running scene has a component of some kind, kept as a step for later
// (routes through screens, scripted checks): the part is looked up when the step runs, not when it is made.
#include <functional>
#include <utility>

#include "engine/core/Scene.hpp"

namespace engine {

// Calls `fn` on the first active component of type T; the step answers false when there is none.
template <class T>
std::function<bool()> CallOn(std::function<void(T&)> fn) {
  return [fn = std::move(fn)] {
    T* t = SceneManager::FindObjectOfType<T>();
    if (t) fn(*t);
    return t != nullptr;
  };
}

}  // namespace engine
