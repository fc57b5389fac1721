#pragma once
// Seeded level layouts from a set of archetypes: the level template's JSON and the same geometry
// for the tracer.
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "tools/shooter_gen/Tracer.hpp"

namespace Gunwick::Design {

struct Layout {
  std::string archetype;
  unsigned seed = 0;
  int enemies = 0;
  bool hostage = false;
  int background = 1;
  Vec pivot;  // the arm's pivot in the world
  std::vector<Box> boxes;
  nlohmann::json children = nlohmann::json::array();
};

// Inner faces of the room every level is built in.
constexpr float kFloor = -6.f, kCeiling = 5.6f, kLeft = -5.2f, kRight = 5.2f;

// The archetype for level n (1-based) and a seed.
Layout MakeLayout(int n, unsigned seed);
// The whole level template of a layout.
nlohmann::json LevelJson(int n, const Layout& l);

}  // namespace Gunwick::Design
