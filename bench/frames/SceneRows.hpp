#pragma once
// The rows of the frame bench (FrameBench.cpp): each scene the real program is driven to and measured
// in. The hub's own are the bench's; each game's come from its own bench folder (bench/<name>), built
// into the bench by hub_test_part and registered by a GameRows there:
//   const framebench::GameRows kBallSortRows("Ball Sort", [] {
//     return std::vector<framebench::SceneRun>{{"Ball Sort, level 1", framebench::OpenGame("Sortball", "", 3)}};
//   });
#include <string>
#include <vector>

namespace framebench {

struct SceneRun {
  std::string name;
  std::string script;  // reaches the scene; the measured frames follow
  // What the measured frames do (none: they idle, `--frames` of them) and how many frames that takes;
  // with `pairs`, each two frames (a tap's press and release) count as one, the costlier.
  std::string play = "";
  int playFrames = 0;
  bool pairs = false;
  bool whole = false;  // every frame drawn whole (HUB_RENDER_FULL=1)
  // The frames of entering it that build behind a cover, the slowest of them: the game's, under the hub's
  // loading overlay, and for a game that shows a loading screen of its own after the overlay, its play
  // scene's too, behind that screen's full bar.
  int builds = 1;
};

// The script that stores `stores` (the game's own keys: they pick the level it opens at), taps the
// game's hub tile once the hub is up and waits `settle` seconds for the game to settle.
std::string OpenGame(const std::string& tile, const std::string& stores, double settle);

// A game's rows, registered as the bench starts; `group` (the game's title) orders the games' rows. The
// rows of a game built only for the tests (tests/testgames) are listed apart: the program the bench
// runs is built without such games.
enum class Built { Shipped, TestOnly };
struct GameRows {
  GameRows(const char* group, std::vector<SceneRun> (*rows)(), Built built = Built::Shipped);
};
// Every shipped game's rows (or every test-only game's), by group.
std::vector<SceneRun> AllGameRows(Built built = Built::Shipped);

}  // namespace framebench
