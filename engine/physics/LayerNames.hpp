#pragma once
// The program's one table of physics layer names. Each game names its layers once, in its register
// function, so every scene, every template check and every other game sees the same names:
//   engine::LayerNames::Register("shooter", {{9, "Enemy"}});
// Two games may give a layer the same name (one layer, shared); a number given two names, or a name
// given two numbers, is refused with a logged error that names both owners. The engine's own names
// (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI") are there from the start.
// Physics2D::Reset keeps the table; Physics2D::SetLayerName renames a layer in one world only.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerNames {
 public:
  struct Entry {
    int layer;
    std::string_view name;
  };
  // Takes the entries that agree with the table; answers what was refused (each also logged).
  static std::vector<std::string> Register(std::string_view owner, std::initializer_list<Entry> layers);
  // "" for a layer nobody named.
  static std::string NameOf(int layer);
  // -1 for a name nobody gave.
  static int LayerOf(std::string_view name);
  // Every refusal since start (or the last Reset), for the start-up checks.
  static const std::vector<std::string>& Conflicts();
  // Back to the engine's own names. For tests.
  static void Reset();
};

}  // namespace engine
