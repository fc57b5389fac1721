#pragma once
// dynamic_cast for components, remembered per class. Every frame the engine's scene walks ask the same
// questions of the same few hundred component classes many thousands of times (is it a behaviour, a
// graphic, a pointer handler?), and a dynamic_cast that fails walks the class's bases comparing type
// names as strings. The answer for one class, and where the asked-for part of it lies, never changes,
// so it is worked out once per class (and per thread) and looked up by the class's type_info after.
// The object's class is read as dynamic_cast reads it, so an object being built or torn down is asked
// as the class it is at that moment.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.hpp"

namespace engine {

namespace component_cast {
inline constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;
}

template <class T>
T* As(Component* c) {
  using Target = std::remove_const_t<T>;
  if constexpr (std::is_base_of_v<Target, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*c);
    auto it = offsets.find(type);
    if (it == offsets.end()) {
      Target* t = dynamic_cast<Target*>(c);
      it = offsets.emplace(type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : component_cast::kNot)
               .first;
    }
    if (it->second == component_cast::kNot) return nullptr;
    return reinterpret_cast<Target*>(reinterpret_cast<char*>(c) + it->second);
  }
}

template <class T>
const std::remove_const_t<T>* As(const Component* c) {
  return As<std::remove_const_t<T>>(const_cast<Component*>(c));
}

}  // namespace engine
