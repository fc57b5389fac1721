#pragma once
// Parametrised layouts of pin-pull levels: shafts of pinned stages above a funnel to the pig.
// A layout is written as a level template (JSON) with the pull order it is meant to be won by.
//
// A shaft holds stages one above the other, each resting on its own pin: candies, grey candies, a gum
// pad, a bomb, a big candy, and on top a hazard that must stay where it is. What the stages are makes
// the order: gum and bombs under the candies go first (a bomb blows on the dart below it), coloured
// candies drop onto grey ones before the grey ones go, a big candy must reach its dart free of gum.
// Later levels get more stages and two shafts of different kinds side by side.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pinpullgen {

struct LevelSpec {
  int number = 1;
  unsigned seed = 1;
  bool tutorial = false;
};

struct BuiltLevel {
  nlohmann::ordered_json json;
  std::vector<std::string> intended;  // the pull order the layout is built for
  std::string recipe;                 // what the shafts hold, for the generator's log
};

// How many pulls a level of this number is built to need, from 1 early to 6 at the end.
int PlannedPulls(int number, unsigned seed);
LevelSpec SpecFor(int number);
BuiltLevel Build(const LevelSpec& spec);

}  // namespace pinpullgen
