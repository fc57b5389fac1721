#pragma once
// Statics that outlive a scene (a game's level counters, its instance handles) register how to set
// themselves back, so that one call in a test fixture resets every one of them, including those
// added after the fixture was written.
#include <functional>
#include <string>

namespace engine {

class StaticResets {
 public:
  // Registers (or replaces) the reset under `key`, usually the game's or class's name.
  static void Add(const std::string& key, std::function<void()> reset);
  // Runs every registered reset, in the order the keys were first added.
  static void RunAll();
  static bool Has(const std::string& key);
  static void Clear();
};

}  // namespace engine
