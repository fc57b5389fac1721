// Block Fit's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

namespace fs = std::filesystem;

// Block Fit's board 73 of 100 squares full: the first 19 drops of its game-over script (the lines up
// to its 19th release), two shapes of the deal left, one of which completes row 8 and column 8.
std::string BlockFitNearlyFull() {
  std::ifstream in(fs::path(HUB_POPUP_SCRIPTS) / "blockfit_game_over.txt");
  std::string out;
  int releases = 0;
  for (std::string line; releases < 19 && std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    out += line + "\n";
    if (line.rfind("release ", 0) == 0) ++releases;
  }
  return out + "wait 1\n";
}
// The deal's 3 x 3 square held and dragged over the full board for 120 frames, the free places
// shadowed where it would fit; never released.
std::string BlockFitDragging() {
  std::ostringstream s;
  s << "press 270 830\n";
  const float path[][2] = {{270, 830}, {100, 250}, {440, 250}, {440, 600}, {100, 600}};
  for (int leg = 0; leg < 4; ++leg)
    for (int i = 1; i <= 30; ++i) {
      const float t = static_cast<float>(i) / 30.f;
      s << "move " << path[leg][0] + (path[leg + 1][0] - path[leg][0]) * t << " "
        << path[leg][1] + (path[leg + 1][1] - path[leg][1]) * t << "\n";
    }
  return s.str();
}
// The other shape dragged to where it completes row 8 and column 8 (20 frames), then the 19 squares
// clearing (60 frames).
std::string BlockFitClearing() {
  std::ostringstream s;
  s << "press 100 830\n";
  for (int i = 1; i <= 16; ++i) s << "move " << 100 + 295 * i / 16 << " " << 830 - 375 * i / 16 << "\n";
  s << "frames 2\nrelease 395 455\nframes 60\n";
  return s.str();
}

const GameRows kBlockFitRows("Block Fit", [] {
  return std::vector<SceneRun>{
      {"Block Fit, first game", OpenGame("Jewel", "", 3)},
      {"Block Fit, nearly full board, dragging a shape", BlockFitNearlyFull(), BlockFitDragging(), 121},
      {"Block Fit, nearly full board, clearing two lines", BlockFitNearlyFull(), BlockFitClearing(), 80},
  };
});

}  // namespace
}  // namespace framebench
