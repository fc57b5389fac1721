#pragma once
// A level's plan as a hub script: the level opened from the hub's tile and its plan played, one
// program frame for each frame of the plan at 60 frames a second, as the rules' replay steps it.
#include <string>

#include "games/monkey/rules/MonkeyPlan.hpp"

namespace Quorvale::Monkey {

struct PlanScript {
  std::string text;  // the script's lines, each ending in a newline
  int frames = 0;    // the frames the plan takes, from its first to the end of its `plan.end` and a second
};

// Stores level n (1-based) as the current and unlocked one, enters the game from the hub's tile and,
// once the level shows (it does 3.9 s after the tap; the plan then starts about 0.1 s into the level,
// inside the -0.3 to +0.3 s its proof covers), plays `plan`. A pointer command runs the frame it is
// given for, so each frame of the plan is one pointer command or one bare frame, never both: the plan
// keeps time with the level's clock. Screen points at 540 x 960: x = 270 + 50 * world x,
// y = 480 - 50 * world y.
PlanScript WritePlanScript(int n, const Plan& plan);

}  // namespace Quorvale::Monkey
