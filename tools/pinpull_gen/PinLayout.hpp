#pragma once
// Parametrised layouts of pin-pull levels: chambers closed by pins above a funnel to the pig.
// A layout is written as a level template (JSON) with the pull order it is meant to be won by.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pinpullgen {

enum class Hazard { None, Colouring, Bomb, Acid, Ice, Dart, Gum };

struct LevelSpec {
  int number = 1;
  Hazard hazard = Hazard::None;
  unsigned seed = 1;
  bool tutorial = false;
};

struct BuiltLevel {
  nlohmann::ordered_json json;
  std::vector<std::string> intended;  // the pull order the layout is built for
  std::vector<std::string> pins;      // every pin's path
};

// Which hazard a level number introduces: plain colouring first, then bombs, acid, ice, darts with
// big candies, gum, and mixtures of them later on.
LevelSpec SpecFor(int number);
BuiltLevel Build(const LevelSpec& spec);

}  // namespace pinpullgen
