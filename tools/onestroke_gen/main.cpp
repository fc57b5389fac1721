// Writes the one-stroke levels: onestroke_gen OUT_DIR [SEED]. Every level is checked before it is
// written (content rules, the replay of its edge list, the independent search); the figures of each
// stage are printed, so the rise in size and difficulty can be read off.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/onestroke_gen/OneStrokeGenerator.hpp"
#include "tools/onestroke_gen/OneStrokeVerifier.hpp"

using namespace Quorvale::OneStroke;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: onestroke_gen OUT_DIR [SEED [FROM TO]]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261218;
  // A range re-makes some levels only (the same levels, since each level has its own seed).
  const int32_t from = argc > 4 ? std::atoi(argv[3]) : 1;
  const int32_t to = argc > 4 ? std::atoi(argv[4]) : kLevelCount;
  std::filesystem::create_directories(out);
  const auto began = std::chrono::steady_clock::now();
  OneStrokeGenerator generator(seed);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
  std::printf("stage  levels   balls  passes  repeats  one-way  dead-ends  attempts\n");
  int64_t maxNodes = 0, allNodes = 0;
  double balls = 0, passes = 0, repeats = 0, locks = 0, dead = 0, attempts = 0;
  int inStage = 0;
  for (int32_t n = from; n <= to; ++n) {
    auto made = generator.Generate(n);
    if (!made) {
      std::fprintf(stderr, "level %d: no level within the attempt budget\n", n);
      return 1;
    }
    std::ofstream file(out / ("lvl" + std::to_string(n) + ".json"), std::ios::binary);
    file << WriteLevel(made->level);
    if (!file) {
      std::fprintf(stderr, "level %d: cannot write\n", n);
      return 1;
    }
    balls += static_cast<double>(made->level.vertices.size());
    passes += static_cast<double>(made->level.edges.size());
    for (const Edge& e : made->level.edges) {
      repeats += e.repeat > 1 ? 1 : 0;
      locks += e.locked ? 1 : 0;
    }
    dead += static_cast<double>(made->deadEnds);
    maxNodes = std::max(maxNodes, made->nodes);
    allNodes += made->nodes;
    attempts += made->attempts;
    ++inStage;
    if (n % 30 == 0 || n == to) {
      const double k = inStage;
      std::printf("%5d  %3d-%3d  %6.1f  %6.1f  %7.1f  %7.1f  %9.1f  %8.1f\n", (n - 1) / 30 + 1, n - inStage + 1, n,
                  balls / k, passes / k, repeats / k, locks / k, dead / k, attempts / k);
      balls = passes = repeats = locks = dead = attempts = 0;
      inStage = 0;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%d levels in %.2f s; the search tried %lld steps in all, at most %lld on one level\n", to - from + 1,
              seconds, static_cast<long long>(allNodes), static_cast<long long>(maxNodes));
  return 0;
}
