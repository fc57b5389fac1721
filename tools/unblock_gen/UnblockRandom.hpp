#pragma once
// A small deterministic generator (splitmix64), so that a seed gives the same levels on every
// standard library.
#include <cstdint>

namespace Quorvale::Unblock::Gen {

class UnblockRandom {
 public:
  explicit UnblockRandom(uint64_t seed) : state_(seed) {}
  // Independent streams for worker jobs.
  static uint64_t Mix(uint64_t a, uint64_t b) {
    UnblockRandom r(a * 0x9E3779B97F4A7C15ull + b);
    r.Next();
    return r.Next();
  }

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n); n > 0.
  uint32_t Below(uint32_t n) {
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = (~uint64_t{0} / n) * n;
    uint64_t v = Next();
    while (v >= limit) v = Next();
    return static_cast<uint32_t>(v % n);
  }
  // Uniform in [lo, hi].
  int32_t Range(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(Below(static_cast<uint32_t>(hi - lo + 1))); }
  bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }

 private:
  uint64_t state_;
};

}  // namespace Quorvale::Unblock::Gen
