#pragma once
// Draws one glass level from a seed: the layout (an object tree of the game's templates and props) and
// its data file (balls, motor joints). The families of props join as the levels rise; each level's
// archetype names what it is made of.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace glassgen {

using Json = nlohmann::ordered_json;

struct Band {
  int glassesLo, glassesHi;  // glasses a level of the band holds
  int dropsLo, dropsHi;      // fewest drops the bot must need
};

// The band of 10 levels that level n (1-based) belongs to.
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
// redrawn many times gets simpler).
DrawnLevel Draw(int level, unsigned seed, int fewer = 0);

// The prop families in the order they join.
const std::vector<std::string>& Families();

}  // namespace glassgen
