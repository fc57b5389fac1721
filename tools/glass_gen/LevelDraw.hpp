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

// From this level on every level holds five glasses and needs four drops, drawn by a scheme of its own.
constexpr int kLastBandFrom = 46;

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
// Levels from kLastBandFrom on take neither: they keep their five glasses and their late families.
DrawnLevel Draw(int level, unsigned seed, int fewer = 0, const Band* band = nullptr);

// The seed of level n's draw `attempt`: each level has 101 of its own.
constexpr unsigned kBaseSeed = 20261218;
constexpr int kSeedsPerLevel = 101;
unsigned SeedOf(int level, int attempt);

// What `generate` draws of level n at its draw `attempt`: the level's own targets, simpler after a few
// draws (levels before kLastBandFrom), and levels 41-45 on band 41's targets from their 20th draw or
// once `halfTime` has passed.
DrawnLevel DrawAttempt(int level, int attempt, bool halfTime = false, Band* band = nullptr);

// Whether level n is drawn from a planned mixture of families (its targets stay its band's).
bool Planned(int level);

// The prop families in the order they join.
const std::vector<std::string>& Families();

}  // namespace glassgen
