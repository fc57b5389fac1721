#pragma once
// Plays a level template headless through the game's own components: a shell of sound manager and
// screens, the level, pins tapped in a given order. Used by the level verifier and the tests.
#include <string>
#include <vector>

#include "games/pinpull/rules/PinLevel.hpp"

namespace Quorvale::PinPull {

struct PlayPlan {
  std::vector<std::string> order;  // pin object paths below the level root
  float firstDelay = 1.0f;         // seconds before the first tap
  float gap = 1.5f;                // seconds between taps
  float settle = 9.f;              // seconds after the last tap to wait for the win screen
};

// A level's stored solution as a plan.
PlayPlan PlanOf(const Rules::Solution& s);

struct PlayResult {
  bool won = false;  // the win screen opened and the attempt was never lost
  bool lost = false;
  int pulls = 0;  // the pulls the game counted
  int percent = 0;
  int origin = 0;
  float seconds = 0;   // game time played
  std::string reason;  // why it did not win
};

class PB_LevelPlayer {
 public:
  // Everything static back to a fresh headless world with the game's gravity; `seed` fixes the
  // random draws (a big candy's burst), so that a replay plays the same.
  static void ResetWorld(unsigned seed = 1);
  // Instantiates `levelPath` in the current world and plays the plan frame by frame (1/60 s).
  static PlayResult Play(const std::string& levelPath, const PlayPlan& plan);
};

}  // namespace Quorvale::PinPull
