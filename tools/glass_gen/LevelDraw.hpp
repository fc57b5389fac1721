#pragma once
// Draws one glass level from a seed: the layout (an object tree of the game's templates and props) and
// its data file (balls, motor joints). The families of props join as the levels rise; each level's
// archetype names what it is made of.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace glassgen {

using Json = nlohmann::ordered_json;

// What a level is drawn to and must be proven at: difficulty rises by bands of 10 levels.
struct Band {
  int glassesLo, glassesHi;    // glasses a level of the band holds
  int dropsLo, dropsHi;        // fewest drops the bot must need
  float windowMin, windowMax;  // bounds on the narrowest winning x window of those drops
};

// The targets of level n (1-based): its band's, with the tutorial (level 1: one glass, one drop) and
// the last levels (five glasses, four drops) as their own.
Band BandOf(int level);

struct DrawnLevel {
  Json layout;  // "name", "children", "_generator"
  Json data;    // the data file: maxslash, bodies, joints, stars, balls
  std::string archetype;
  int glasses = 0;
  bool moving = false;  // something moves: the bot tries several waits
  std::vector<std::string> props;
};

// The same level and seed give the same drawing; `fewer` takes glasses off the band's count (a level
// redrawn many times gets simpler, never below the band's least); `band` replaces the level's own targets.
DrawnLevel Draw(int level, unsigned seed, int fewer = 0, const Band* band = nullptr);

// The prop families in the order they join.
const std::vector<std::string>& Families();

}  // namespace glassgen
