// Writes the shipped pictures and the category list under the given resources folder.
//   paint_gen <resources dir> [font path]
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/common/Args.hpp"
#include "tools/paint_gen/PaintGenerator.hpp"

// Returns 0 on success, 1 on a failed generation or write, or the parser's own code when it ends
// the run.
int main(int argc, char** argv) {
  using namespace Quorvale::PixelArt::PaintGen;
  std::vector<std::string> words;
  toolargs::Parser parser("paint_gen", "Writes the shipped pictures and the category list.");
  parser.Positional("RESOURCES [FONT]", "", words, 1, 2);
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  const auto start = std::chrono::steady_clock::now();
  // Everything is built in memory first, so a bad font or missing glyph stops the run before any
  // file in the folder is touched.
  Output out = Generate(words.size() > 1 ? words[1] : kFontPath);
  if (!out.error.empty()) {
    std::cerr << "paint_gen: " << out.error << "\n";
    return 1;
  }
  for (const auto& [path, text] : out.files) {
    // Paths in the map are relative, such as paint/categories.json, and their folders are made as
    // needed.
    const std::filesystem::path file = std::filesystem::path(words[0]) / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f) {
      std::cerr << "paint_gen: cannot write " << file << "\n";
      // Files written before the failing one stay in place.
      return 1;
    }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "paint_gen: " << out.files.size() << " files in " << secs << " s\n";
  return 0;
}
