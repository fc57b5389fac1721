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
  // False when a piece the level wants found no place clear of the others: the layout is redrawn.
  bool fits = true;
  int enemies = 0;
  bool hostage = false;
  int background = 1;
  Vec pivot;  // the arm's pivot in the world
  std::vector<Box> boxes;
  nlohmann::json children = nlohmann::json::array();
};

// Inner faces of the room every level is built in.
constexpr float kFloor = -6.f, kCeiling = 5.6f, kLeft = -5.2f, kRight = 5.2f;

// What a level of its band must ask of the player: its fewest shots lie in [minShots, maxShots], its
// widest route's narrowest aim window is at most maxWindow degrees, and with `bank` a one-shot route
// must bounce at least twice. The first levels teach; late ones want more shots and finer aim.
struct Target {
  int minShots = 1, maxShots = 4;
  float maxWindow = 360.f;
  bool bank = false;
};
Target TargetFor(int n);

// The prop a late level adds to its archetype, with an enemy of its own, so that the kinds met early
// come back among the hard levels: "crates", "rope", "spikes", "platform", or empty.
std::string ExtraFor(int n);

// The archetype for level n (1-based) and a seed.
Layout MakeLayout(int n, unsigned seed);
// The whole level template of a layout.
nlohmann::json LevelJson(int n, const Layout& l);

}  // namespace Gunwick::Design
