#pragma once
// Plays one level headless through the whole game template: the level of a record is set up by
// the play manager, and each shot is a press and a release at a screen point, as a finger would.
// Used by the level generator, its verifier and the tests.
#include <string>
#include <vector>

namespace Quorvale::Gunwick {

struct Shot {
  float x = 0, y = 0;  // screen pixels at 540 x 960 from the top left, as in the hub's scripts
  float at = 0;        // seconds after the level's set-up
};

struct PlayResult {
  bool won = false;   // the win popup opened and the level was never lost
  bool lost = false;  // the lose popup opened or the controller lost
  bool hostageDied = false;
  int enemiesLeft = 0;
  float seconds = 0;
  std::string reason;
};

class GW_LevelPlayer {
 public:
  static constexpr float kDt = 1.f / 60.f;
  // A fresh headless world with the game's gravity; `seed` fixes the random draws.
  static void ResetWorld(unsigned seed = 1);
  // Sets up record `realIndex` and fires the shots; waits `settle` seconds after the last one.
  static PlayResult Play(int realIndex, const std::vector<Shot>& shots, float settle = 5.5f);
  // The screen point of a world point with the game's camera at 540 x 960.
  static void WorldToScreen(float wx, float wy, float& sx, float& sy);
  static void ScreenToWorld(float sx, float sy, float& wx, float& wy);
  // Where the arm's pivot of a level's player stands, read from the built template.
  static bool PivotOf(int realIndex, float& wx, float& wy);
};

}  // namespace Quorvale::Gunwick
