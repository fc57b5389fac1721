// Writes the light puzzle's levels: resources/Light/lv0.json (the tutorial, by hand) to lv250.json,
// and resources/Light/solutions.json with the seed and the solver's taps of every level.
//   light_gen [--seed N] [--out DIR]     (DIR defaults to resources/Light)
//   light_gen --art [--out DIR]          writes the pictures into DIR/art instead
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "games/light/rules/LightBoard.hpp"
#include "tools/common/Args.hpp"
#include "tools/light_gen/LightArt.hpp"
#include "tools/light_gen/LightGenerator.hpp"

using namespace Quorvale::Brenlow::Puzzle;

int main(int argc, char** argv) {
  std::uint32_t seed = LightGenerator::kDefaultSeed;
  std::string out = "resources/Light";
  bool art = false;
  toolargs::Parser parser("light_gen",
                          "Writes the light puzzle's levels and their solutions, or with --art its pictures.");
  parser.Number("--seed", "N", "the generator's seed", seed)
      .Text("--out", "DIR", "the light puzzle's resources (pictures go to DIR/art)", out)
      .Switch("--art", "write the pictures instead of the levels", art);
  // A value from Parse ends the program with that value as its exit code; an empty result means
  // carry on.
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  // A file that cannot be opened leaves the text empty, so the check of cat.catalogue below is
  // where the trouble surfaces.
  std::ifstream catFile(out + "/cells.json");
  std::stringstream catText;
  catText << catFile.rdbuf();
  CatalogueReadResult cat = ReadCatalogue(catText.str());
  if (!cat.catalogue) {
    std::fprintf(stderr, "light_gen: %s/cells.json: %s\n", out.c_str(), cat.error.c_str());
    return 1;
  }
  // The pictures are drawn from the catalogue too, so --art also reads cells.json in DIR first.
  if (art) {
    for (const auto& [name, svg] : LightArt::All(*cat.catalogue))
      std::ofstream(out + "/art/" + name + ".svg", std::ios::binary) << svg;
    return 0;
  }
  std::string solutions = "{\"seed\": " + std::to_string(seed) + ", \"levels\": [\n";
  for (int n = 0; n < LightGenerator::kLevelCount; ++n) {
    GeneratedLevel g;
    if (n == 0) {
      g.level = LightGenerator::Tutorial();
      // The hand-made level brings no taps, so the solver supplies them here; its attempts stay 0,
      // which marks it in the printed table.
      g.taps = LightSolver::Solve(LightBoard::FromLevel(g.level, *cat.catalogue)).taps;
    } else {
      g = LightGenerator::Make(n, seed, *cat.catalogue);
    }
    // Binary mode keeps line ends the same on every platform.
    std::ofstream file(out + "/lv" + std::to_string(n) + ".json", std::ios::binary);
    file << WriteLevel(g.level);
    // The board is built again only for the counts in the printed line.
    LightBoard b = LightBoard::FromLevel(g.level, *cat.catalogue);
    solutions += "  {\"level\": " + std::to_string(n) + ", \"taps\": [";
    // The comma goes before every tap but the first: taps (1, 0) and (2, 1) come out as [1, 0],
    // [2, 1].
    for (std::size_t k = 0; k < g.taps.size(); ++k)
      solutions += (k ? ", [" : "[") + std::to_string(g.taps[k].x) + ", " + std::to_string(g.taps[k].y) + "]";
    // JSON allows no comma after the last element, so the last level closes without one.
    solutions += n + 1 < LightGenerator::kLevelCount ? "]},\n" : "]}\n";
    std::printf("lv%-3d %dx%-2d cells %2d bulbs %d sources %d taps %2zu attempts %d\n", n, g.level.col, g.level.row,
                b.CellCount(), b.BulbCount(), b.SourceCount(), g.taps.size(), g.attempts);
  }
  solutions += "]}\n";
  std::ofstream(out + "/solutions.json", std::ios::binary) << solutions;
  return 0;
}
