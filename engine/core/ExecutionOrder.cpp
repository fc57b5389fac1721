#include "engine/core/ExecutionOrder.hpp"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.hpp"

namespace engine {
namespace {
std::unordered_map<std::type_index, int>& Orders() {
  static std::unordered_map<std::type_index, int> m;
  return m;
}
int gNonZero = 0;

// The frame loop asks for the number of every behaviour twice a frame, and hashing a type_index hashes
// the type's name: the last answer per type is remembered in a slot picked by the type_info's address,
// good while no number has been set since (`gSets` counts the settings).
unsigned gSets = 1;
struct Remembered {
  const std::type_info* type = nullptr;
  unsigned sets = 0;
  int order = 0;
};
constexpr unsigned kSlotBits = 7;
Remembered& SlotOf(const std::type_info* type) {
  thread_local Remembered slots[std::size_t{1} << kSlotBits];
  return slots[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) {
  ++gSets;
  auto& m = Orders();
  auto it = m.find(type);
  if (it != m.end() && it->second != 0) --gNonZero;
  if (order == 0) {
    if (it != m.end()) m.erase(it);
    return;
  }
  m[type] = order;
  ++gNonZero;
}

int ExecutionOrder::Of(const Behaviour& b) {
  auto& m = Orders();
  if (m.empty()) return 0;
  const std::type_info* type = &typeid(b);
  Remembered& slot = SlotOf(type);
  if (slot.type == type && slot.sets == gSets) return slot.order;
  auto it = m.find(std::type_index(*type));
  slot = {type, gSets, it == m.end() ? 0 : it->second};
  return slot.order;
}

bool ExecutionOrder::Any() { return gNonZero > 0; }
unsigned ExecutionOrder::settings() { return gSets; }

void ExecutionOrder::Clear() {
  ++gSets;
  Orders().clear();
  gNonZero = 0;
}

}  // namespace engine
