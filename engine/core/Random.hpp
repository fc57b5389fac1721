#pragma once
// Seedable random numbers shared by the games (the --seed flag sets the seed).
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed) { Engine().seed(seed); }
  // [0, 1)
  static double value01() { return std::uniform_real_distribution<double>(0.0, 1.0)(Engine()); }
  static float value() { return static_cast<float>(value01()); }
  // Floats: [min, max]; integers: [min, max) like the games expect.
  static float Range(float min, float max) {
    if (max <= min) return min;
    return min + static_cast<float>(value01()) * (max - min);
  }
  static int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
  }
  template <class T>
  static const T* Pick(const std::vector<T>& items) {
    if (items.empty()) return nullptr;
    return &items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
  }
  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine(20261218u);
    return engine;
  }
};

}  // namespace engine
