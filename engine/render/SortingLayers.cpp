/*
 * Keeps one ordered list of layer names for the whole program, where a name's position is its id.
 */
#include <algorithm>

#include "engine/render/Renderable.hpp"

namespace engine {
namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

void SortingLayers::Set(const std::vector<std::string>& namesInOrder) {
  Names() = namesInOrder;
  // IdOf falls back to this entry for unknown names, so it must exist: Set({"A"}) gives Default 0
  // and A 1.
  if (std::find(Names().begin(), Names().end(), "Default") == Names().end()) Names().insert(Names().begin(), "Default");
}

int SortingLayers::IdOf(const std::string& name) {
  auto& n = Names();
  auto it = std::find(n.begin(), n.end(), name);
  if (it == n.end()) it = std::find(n.begin(), n.end(), "Default");
  return static_cast<int>(it - n.begin());
}

const std::vector<std::string>& SortingLayers::names() { return Names(); }

}  // namespace engine
