// Writes the roll-ball levels (and, with --art, the tile art) from the tile catalogue. Run by hand:
//   rollball_gen --resources resources [--seed 24] [--from 1] [--to 300] [--threads 4] [--art]
// The seed and the figures of every level go to resources/rollball/levels.txt.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "games/rollball/rules/RB_Board.hpp"
#include "tools/common/Args.hpp"
#include "tools/rollball_gen/RB_Generator.hpp"
#include "tools/rollball_gen/RB_Solver.hpp"
#include "tools/rollball_gen/RB_TileArt.hpp"

using namespace Quorvale::RollBall;
namespace fs = std::filesystem;

namespace {
// A file that cannot be opened reads as empty text, the same as an empty file.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
bool WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}
// Level n: the hand-made first two (their guided slides proven shortest) or a generated one, checked
// against the content rules; nothing, with `why`, when it cannot be made.
std::optional<RB_GeneratedLevel> MakeLevel(int n, uint64_t seed, const RB_TileCatalogue& catalogue,
                                           const RB_Generator& generator, std::string& why) {
  RB_GeneratedLevel g;
  if (n <= 2) {
    g.level = RB_Generator::HandLevel(n);
    // The guided slides are the stored solution; the solver proves none is shorter.
    g.solution = RB_Generator::HandSolution(n);
    // No budget is passed, so the solver's default of 2,000,000 states applies instead of the
    // 40,000 used for generated levels. Only the step counts are compared, as another solution of
    // the same length is fine.
    RB_Solver::Result r = RB_Solver::Solve(RB_Board::Build(g.level, catalogue));
    g.states = r.states;
    if (!r.solved || r.steps.size() != g.solution.size()) {
      why = "the guided slides are not a shortest solution";
      return std::nullopt;
    }
  } else if (auto made = generator.Generate(n, seed)) {
    g = std::move(*made);
  } else {
    why = "no level within the attempts";
    return std::nullopt;
  }
  // Generate has already passed its levels through this check; the hand-made ones meet it here for
  // the first time.
  why = RB_CheckContent(g.level, g.solution, catalogue);
  if (!why.empty()) return std::nullopt;
  return g;
}

// The level's line in levels.txt.
std::string FigureLine(int n, const RB_GeneratedLevel& g) {
  int turns = 0, arrows = 0, decoys = 0;
  for (const SolutionStep& s : g.solution) turns += s.move == "turn" ? 1 : 0;
  for (const Grid& e : g.level.grid) {
    arrows += e.diretion != -1 ? 1 : 0;
    // Start and finish tiles can carry types 7 to 10 too, so they are left out of the junction
    // count.
    decoys += !e.start && !e.finish && e.type >= 7 && e.type <= 10 ? 1 : 0;
  }
  // Only tiles are stored, so the gaps are what is missing: 4 x 4 with 13 tiles gives 3.
  const int empty = g.level.col * g.level.row - static_cast<int>(g.level.grid.size());
  char line[200];
  // snprintf cuts a longer line to 199 characters and the closing zero.
  std::snprintf(line, sizeof line,
                "%3d  %dx%d  moves %2zu (turns %2d)  empty %d  arrows %d  junctions %d  states %6zu  attempts %d", n,
                g.level.col, g.level.row, g.solution.size(), turns, empty, arrows, decoys, g.states, g.attempts);
  return line;
}
}  // namespace

int main(int argc, char** argv) {
  fs::path resources = "resources";
  uint64_t seed = 24;
  int from = 1, to = 300, threads = 4;
  bool art = false;
  std::string resourcesText = resources.string();
  toolargs::Parser parser("rollball_gen", "Writes the roll-ball levels (and, with --art, the tile art).");
  parser.Text("--resources", "DIR", "the resources folder", resourcesText)
      .Number("--seed", "N", "the generator's seed", seed)
      .Number("--from", "A", "the first level to make", from, 1, 100000)
      .Number("--to", "B", "the last level to make", to, 1, 100000)
      .Value("--threads", "J", "levels made at once",
             [&threads](const std::string& text) -> std::string {
               const auto v = toolargs::ParseNumber<int>(text);
               if (!v) return "takes a count, not \"" + text + "\"";
               // At least one worker, since with 0 the pool would be empty and no level made.
               threads = std::max(1, *v);
               return "";
             })
      .Switch("--art", "write the tile art too", art);
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  resources = resourcesText;
  const fs::path dir = resources / "rollball";
  std::string error;
  auto catalogue = RB_TileCatalogue::Parse(ReadFile(dir / "tiles.json"), &error);
  if (!catalogue) {
    std::fprintf(stderr, "%s: %s\n", (dir / "tiles.json").c_str(), error.c_str());
    return 1;
  }
  if (art) {
    const int written = RB_TileArt::WriteAll(*catalogue, resources);
    std::printf("tile art: %d files\n", written);
    if (written < 0) return 1;
  }
  const auto began = std::chrono::steady_clock::now();
  // One slot more than the last level number, so a level is its own index and slot 0 stays empty.
  std::vector<std::string> figures(static_cast<size_t>(to + 1));
  std::atomic<int> nextLevel{from};
  std::atomic<bool> failed{false};
  std::mutex printing;
  // Keeps a reference to the catalogue, which therefore has to outlive it. The workers share this
  // one object; Generate is const and makes its own Rng on each call.
  RB_Generator generator(*catalogue);
  auto work = [&] {
    // The atomic post-increment hands each number to one worker, and a free worker takes the next
    // one. The thread count can change the order of printing but not the levels, which depend on
    // number and seed.
    for (int n = nextLevel++; n <= to; n = nextLevel++) {
      std::string why;
      const std::optional<RB_GeneratedLevel> made = MakeLevel(n, seed, *catalogue, generator, why);
      if (!made) {
        std::lock_guard lock(printing);
        std::fprintf(stderr, "level %d: %s\n", n, why.c_str());
        failed = true;
        // The other levels are still made; the failure shows in the exit code and keeps levels.txt
        // from being rewritten.
        continue;
      }
      const RB_GeneratedLevel& g = *made;
      const std::string line = FigureLine(n, g);
      // The resource path is cut by the length of "rollball/", as dir already ends in that folder.
      const fs::path file = dir / (RB_LevelFile::ResourcePath(n).substr(std::string("rollball/").size()) + ".json");
      WriteFile(file, RB_LevelFile::Write(g.level, g.solution));
      std::lock_guard lock(printing);
      figures[static_cast<size_t>(n)] = line;
      std::printf("%s\n", line.c_str());
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  // The joins come before figures and failed are read, so the workers' results are in place by
  // then.
  for (auto& t : pool) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("levels %d..%d in %.1f s\n", from, to, seconds);
  // A partial or failed run leaves the levels.txt of an earlier run as it is, since the record has
  // to cover all 300 levels made with one seed.
  if (from == 1 && to == 300 && !failed) {
    std::string record = "# rollball_gen --seed " + std::to_string(seed) + "\n";
    for (int n = 1; n <= 300; ++n) record += figures[static_cast<size_t>(n)] + "\n";
    WriteFile(dir / "levels.txt", record);
  }
  return failed ? 1 : 0;
}
