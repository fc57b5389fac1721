// blockfit_gen: writes the block-fit game's content under the resource folder given.
//
//   blockfit_gen RESOURCES     writes RESOURCES/BlockPuzzle/Shapes.json,
//                              RESOURCES/BlockPuzzle/Tutorial/tutorial1.json and .../Tutorial.json
//
// The tutorial is checked with the game's rules first; nothing is written when it fails.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/blockfit_gen/BlockFitContent.hpp"
#include "tools/common/Args.hpp"

namespace {

// Makes the parent folders first, so RESOURCES need not exist. The error code is not looked at,
// because a missing folder makes opening the file fail, which is reported.
bool Write(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) {
    std::fprintf(stderr, "blockfit_gen: cannot write %s\n", file.c_str());
    return false;
  }
  std::printf("wrote %s\n", file.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace Quorvale::BlockFit;
  std::vector<std::string> words;
  toolargs::Parser parser("blockfit_gen", "Writes the block-fit game's content under RESOURCES.");
  // Exactly one word is required, so words[0] exists once Parse has returned nothing.
  parser.Positional("RESOURCES", "", words, 1, 1);
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  StoredShape shapes = Content::Catalogue();
  // Every shape and then the tutorial must pass before the first Write, so bad content leaves the
  // existing files as they were. The shape number in the message counts from 0.
  for (std::size_t i = 0; i < shapes.datas.size(); ++i)
    if (std::string e = ValidateShape(shapes.datas[i]); !e.empty()) {
      std::fprintf(stderr, "blockfit_gen: shape %zu: %s\n", i, e.c_str());
      return 1;
    }
  TiledMap map = Content::TutorialMap();
  Tutorial tutorial = Content::TutorialRecord();
  if (std::string e = Content::CheckTutorial(map, tutorial); !e.empty()) {
    std::fprintf(stderr, "blockfit_gen: tutorial: %s\n", e.c_str());
    return 1;
  }
  const std::filesystem::path root = std::filesystem::path(words[0]) / "BlockPuzzle";
  bool ok = Write(root / "Shapes.json", WriteStoredShape(shapes));
  // Write stands left of && so that it runs even after an earlier file failed; each failure is
  // reported and any of them makes the exit status 1.
  ok = Write(root / "Tutorial" / "tutorial1.json", WriteTiledMap(map)) && ok;
  ok = Write(root / "Tutorial" / "Tutorial.json", WriteTutorial(tutorial)) && ok;
  return ok ? 0 : 1;
}
