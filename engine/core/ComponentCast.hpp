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

#include "engine/core/Component.hpp"

namespace engine {

namespace component_cast {
inline constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;

// The last answer per slot, a class's slot chosen by its type_info's address. A plain array needs no
// construction, so reading it is one load from the thread's block; a hash map's lookup (and the guard
// around a thread_local that has a constructor) cost more than the walks that ask. Two classes that
// share a slot take turns in it, each answered from the map behind it.
struct Slot {
  const std::type_info* type = nullptr;
  std::ptrdiff_t offset = 0;
};
inline constexpr unsigned kSlotBits = 8;
inline std::size_t SlotOf(const std::type_info* type) {
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
}

// Where the part of class `type` that `target` names lies (kNot: nowhere), remembered per thread for
// each pair behind the slots; `find` works it out the first time (a dynamic_cast of `c`, an object of
// that class). Out of line, so the map is compiled once rather than in every file that casts.
std::ptrdiff_t Remembered(const std::type_info& target, const std::type_info* type, Component* c,
                          std::ptrdiff_t (*find)(Component*));

template <class Target>
std::ptrdiff_t OffsetOf(Component* c) {
  Target* t = dynamic_cast<Target*>(c);
  return t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNot;
}
}  // namespace component_cast

template <class T>
T* As(Component* c) {
  using Target = std::remove_const_t<T>;
  if constexpr (std::is_base_of_v<Target, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    thread_local component_cast::Slot slots[std::size_t{1} << component_cast::kSlotBits];
    const std::type_info* type = &typeid(*c);
    component_cast::Slot& slot = slots[component_cast::SlotOf(type)];
    if (slot.type != type)
      slot = {type, component_cast::Remembered(typeid(Target), type, c, &component_cast::OffsetOf<Target>)};
    if (slot.offset == component_cast::kNot) return nullptr;
    return reinterpret_cast<Target*>(reinterpret_cast<char*>(c) + slot.offset);
  }
}

template <class T>
const std::remove_const_t<T>* As(const Component* c) {
  return As<std::remove_const_t<T>>(const_cast<Component*>(c));
}

}  // namespace engine
