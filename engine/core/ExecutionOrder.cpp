#include "engine/core/ExecutionOrder.hpp"

#include <unordered_map>

#include "engine/core/Component.hpp"

namespace engine {
namespace {
std::unordered_map<std::type_index, int>& Orders() {
  static std::unordered_map<std::type_index, int> m;
  return m;
}
int gNonZero = 0;
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) {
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
  auto it = m.find(std::type_index(typeid(b)));
  return it == m.end() ? 0 : it->second;
}

bool ExecutionOrder::Any() { return gNonZero > 0; }

void ExecutionOrder::Clear() {
  Orders().clear();
  gNonZero = 0;
}

}  // namespace engine
