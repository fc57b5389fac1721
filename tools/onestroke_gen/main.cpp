// Writes the one-stroke levels: onestroke_gen OUT_DIR [SEED [FROM TO]]. Every level is checked before it is
// written (content rules, the replay of its edge list, the independent search); the figures of each
// stage are printed, so the rise in size and difficulty can be read off.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/Args.hpp"
#include "tools/onestroke_gen/OneStrokeGenerator.hpp"
#include "tools/onestroke_gen/OneStrokeVerifier.hpp"

using namespace Quorvale::OneStroke;

int main(int argc, char** argv) {
  std::vector<std::string> words;
  uint64_t seed = 20261218;
  // A range re-makes some levels only (the same levels, since each level has its own seed).
  int32_t from = 1, to = kLevelCount;
  toolargs::Parser parser("onestroke_gen", "Writes the one-stroke levels, each checked first.");
  parser.Positional("OUT_DIR [SEED [FROM TO]]", "", words, 1, 4).Check([&]() -> std::string {
    if (words.size() > 1) {
      const std::optional<uint64_t> s = toolargs::ParseNumber<uint64_t>(words[1]);
      if (!s) return "SEED is a whole number, not \"" + words[1] + "\"";
      seed = *s;
    }
    if (words.size() == 3) return "FROM comes with TO";
    if (words.size() < 4) return "";
    const std::optional<int32_t> a = toolargs::ParseNumber<int32_t>(words[2], 1, kLevelCount);
    const std::optional<int32_t> b = toolargs::ParseNumber<int32_t>(words[3], 1, kLevelCount);
    if (!a || !b || *a > *b) return "FROM and TO are levels from 1 to " + std::to_string(kLevelCount) + ", in order";
    from = *a;
    to = *b;
    return "";
  });
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  const std::filesystem::path out = words[0];
  std::filesystem::create_directories(out);
  const auto began = std::chrono::steady_clock::now();
  OneStrokeGenerator generator(seed);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
  std::printf("stage  levels   balls  passes  repeats  one-way  dead-ends  attempts\n");
  int64_t maxNodes = 0, allNodes = 0;
  double balls = 0, passes = 0, repeats = 0, locks = 0, dead = 0, attempts = 0;
  int inStage = 0;
  // The levels before the range, read back, so that a remade range repeats none of them either.
  std::set<std::string> seen;
  for (int32_t n = 1; n < from; ++n) {
    std::ifstream in(out / ("lvl" + std::to_string(n) + ".json"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (LevelReadResult r = ReadLevel(text.str()); r.level) seen.insert(CanonicalForm(*r.level));
  }
  for (int32_t n = from; n <= to; ++n) {
    // The same graph as a level before it, its balls only moved, is a repeat: the next attempt is taken.
    auto made =
        generator.Generate(n, 4000, [&](const OneStroke_Level& level) { return seen.contains(CanonicalForm(level)); });
    if (!made) {
      std::fprintf(stderr, "level %d: no level within the attempt budget\n", n);
      return 1;
    }
    seen.insert(CanonicalForm(made->level));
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
