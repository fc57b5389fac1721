// Roll Ball's rows of the frame bench (bench/frames/SceneRows.hpp).
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/frames/SceneRows.hpp"

namespace framebench {
namespace {

// The frames a script's commands take at 60 a second: a wait its time, a tap its press and release, a
// drag those and its moves.
int FramesOf(const std::string& play) {
  std::istringstream in(play);
  double frames = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "wait") frames += std::ceil(std::atof(line.c_str() + 5) * 60.0);
    if (command == "tap-at") frames += 2;
    if (command == "drag") {
      double x1, y1, x2, y2, seconds = 0;
      words >> x1 >> y1 >> x2 >> y2 >> seconds;
      frames += std::ceil(seconds * 60.0) + 2;
    }
  }
  return static_cast<int>(frames);
}

// The busiest board, level 300, played by its stored solution to its win popup, as
// level300_fall.txt beside this file plays it: the level entered from the hub, then its moves.
SceneRun Level300() {
  std::ifstream in(std::string(HUB_SOURCE_DIR) + "/bench/rollball/level300_fall.txt");
  std::string script, play;
  // The entry: up to the tap on its tile and the wait after it, while the board settles.
  enum { Entering, Settling, Playing } at = Entering;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    (at == Playing ? play : script) += line + "\n";
    if (at == Entering && line == "tap RollBall")
      at = Settling;
    else if (at == Settling && line.rfind("wait ", 0) == 0)
      at = Playing;
  }
  // A few frames of the settle are measured with the moves, so that the first tap is among them.
  return {"Roll Ball, level 300, its solution played to the win", script, play, FramesOf(play) + 4};
}

const GameRows kRollBallRows("Roll Ball", [] {
  return std::vector<SceneRun>{
      {"Roll Ball, level 1", OpenGame("RollBall", "", 3)},
      Level300(),
  };
});

}  // namespace
}  // namespace framebench
