/*
 * Keeps, for each thread, a map from a pair of target type and object class to the offset of that
 * target within the object.
 */
#include "engine/core/ComponentCast.hpp"

#include <functional>
#include <unordered_map>
#include <utility>

namespace engine::component_cast {
namespace {

using CastKey = std::pair<const std::type_info*, const std::type_info*>;  // (asked for, the object's class)

struct CastKeyHash {
  std::size_t operator()(const CastKey& p) const {
    return std::hash<const void*>()(p.first) * 31 ^ std::hash<const void*>()(p.second);
  }
};

}  // namespace

// Calls find only for a pair not yet in this thread's map. A failed cast is stored too, as kNot,
// so it is not tried again.
std::ptrdiff_t Remembered(const std::type_info& target, const std::type_info* type, Component* c,
                          std::ptrdiff_t (*find)(Component*)) {
  thread_local std::unordered_map<CastKey, std::ptrdiff_t, CastKeyHash> offsets;
  const CastKey key{&target, type};
  auto it = offsets.find(key);
  if (it == offsets.end()) it = offsets.emplace(key, find(c)).first;
  return it->second;
}

}  // namespace engine::component_cast
