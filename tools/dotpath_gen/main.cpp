// Generates the dot-path level files lvl1.json ... lvl350.json and prints each level's figures:
// its size, dots and walls, the strokes from its start dot (up to the cap) and the proof's search size.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "games/dotpath/rules/Generator.hpp"
#include "games/dotpath/rules/Level.hpp"
#include "tools/common/Args.hpp"

using namespace Trazel;

namespace {

constexpr std::uint64_t kDefaultSeed = 20261218;

}  // namespace

// Levels are made one at a time in number order, each written as soon as it is accepted. A number
// that gets no level is counted and skipped, while a failed write ends the run at once; both give
// exit code 1.
int main(int argc, char** argv) {
  toolargs::LevelRange range{kDefaultSeed, DOTPATH_GEN_DEFAULT_OUT, 1, kLevelCount, 1};
  toolargs::Parser parser("dotpath_gen", "Writes the dot-path level files and prints each level's figures.");
  toolargs::AddLevelRange(parser, range, kLevelCount, false);
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  const toolargs::LevelRange* args = &range;
  std::error_code error;
  std::filesystem::create_directories(args->out, error);
  // Canonical forms of the levels accepted in this run only: a run that starts at level 100 does
  // not compare with levels 1 to 99.
  std::set<std::string> seen;
  int failures = 0;
  const auto began = std::chrono::steady_clock::now();
  std::printf("seed %llu\nlevel size dots walls strokes    nodes tries\n", static_cast<unsigned long long>(args->seed));
  for (int number = args->first; number <= args->last; ++number) {
    // Each number seeds its own generator (seed 1, level 2 gives 1000005), so the draws used up by
    // one level do not shift the next.
    std::mt19937_64 rng(args->seed * 1000003ull + static_cast<std::uint64_t>(number));
    const GenSpec spec = Generator::SpecFor(number);
    std::optional<Level> level;
    GenFigures fig;
    // The generator is not reseeded between deals, so a new deal goes on from where the last one
    // stopped.
    for (int deal = 0; deal < 50; ++deal) {
      level = Generator::Make(spec, rng, &fig);
      // The insert comes last so that a form is recorded only once its level has passed the other
      // checks; a form already present gives false and the level is dealt again.
      if (level && Generator::CheckContent(*level, number).empty() && seen.insert(CanonicalForm(*level)).second) break;
      // Without this, a level rejected on the last deal would be written below.
      level.reset();
    }
    if (!level) {
      std::fprintf(stderr, "level %d: no proven level that differs from the ones before it\n", number);
      ++failures;
      continue;
    }
    level->levelID = number;
    const std::filesystem::path path = std::filesystem::path(args->out) / ("lvl" + std::to_string(number) + ".json");
    std::ofstream file(path, std::ios::binary);
    file << WriteLevel(*level);
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return 1;
    }
    std::printf("%5d %dx%d %4d %5d %7d%s %8lld %5d\n", number, level->col, level->row, fig.dots, fig.walls, fig.strokes,
                fig.strokes >= Generator::kStrokeCap ? "+" : " ", static_cast<long long>(fig.nodes), fig.tries);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Both ends count: 1 to 350 with 2 failures prints 348.
  std::printf("generated %d levels in %.2f s\n", args->last - args->first + 1 - failures, seconds);
  return failures == 0 ? 0 : 1;
}
