#pragma once
// What each level is made of: the chapter schedule (which kinds of obstacle and hazard a level may
// use, the monkeys and the share that must arrive, the background) and the parametrised archetypes
// (where the post, the car and the target stand; which obstacles lie between), mirrored at will.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "games/monkey/rules/MonkeyLevel.hpp"

namespace Quorvale::Monkey {

// Kinds in the order the levels bring them in.
enum class Kind {
  Wrap,
  Peg,
  Saw,
  SlidingSaw,
  Trapped,
  Polygon,
  SawBar,
  EllipseSaw,
  Bowl,
  Bomb,
  Laser,
  Flame,
  Pendulum,
  Spring,
  Balloon,
  Lightning,
  Cannon,
  Claws,
  Hole,
  Tornado,
  // Joined after the first levels were made: they come in late in chapter 1 and join the later mixes
  // by a draw of their own, so the levels made before them stay as they were.
  MoveSaw,
  Rotor,
  SwingBar,
};
const char* KindName(Kind k);

inline constexpr int kLevelCount = 350;
inline constexpr int kChapterSize = 30;

struct LevelSpec {
  int n = 0;
  int chapter = 1;          // 1-based, 30 levels each
  int segment = 0;          // levels of one segment are ordered by the bot's measure
  std::vector<Kind> pool;   // kinds known by this level that its mix draws from
  std::vector<Kind> late;   // late kinds known by this level (they join mixes by LateKind)
  bool introduces = false;  // the segment brings `fresh` in
  Kind fresh = Kind::Wrap;
  int minKinds = 0, maxKinds = 0;  // how many kinds a level mixes
  int monkeys = 5;                 // start bar plus trapped
  float share = 0.5f;              // of them must arrive
  int background = 1;
};

LevelSpec SpecOf(int n);
// How many of `total` monkeys must arrive: the chapter's share, but never more than the total less
// four, so that a win losing two monkeys still earns two stars.
int RescueTargetOf(float share, int total);

// Waiting monkeys need this much of the start bar each to stand side by side and be counted.
inline constexpr float kStartBarPitch = 0.4f;
// Lengthens the start bar from the post's side toward the middle (kept on screen) until `waiting`
// monkeys fit side by side; a bar long enough already stays as it is.
void FitStartBar(Layout& l, int waiting);
// The late kind that joins slot n's mix, if any (drawn from a stream of its own, not the slot's).
std::optional<Kind> LateKind(int n);
// The two hazard kinds slot n's mix is made of, for the slots of the last chapters that bring the
// hazards back together in pairs the early levels never met (pendulums and springs among them, gone
// from the later levels' own draws); nothing for any other slot.
std::optional<std::pair<Kind, Kind>> MixtureOf(int n);
// The first and last level of a segment.
std::pair<int, int> SegmentRange(int segment);

struct Rng {
  std::mt19937 g;
  explicit Rng(uint32_t seed) : g(seed) {}
  float F(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(g() % 1000000u) / 1000000.f; }
  int I(int lo, int hi) { return lo + static_cast<int>(g() % static_cast<uint32_t>(hi - lo + 1)); }
  bool B() { return (g() & 1u) != 0; }
};

enum class Motif { None, Box, Wall, Pillar, Ledges, Funnel, Wedge, Hexagon, Diamond, Pentagon, BoxWedge };

struct Archetype {
  const char* name;
  int side;  // index into the side table
  Motif motif;
};
const std::vector<Archetype>& Archetypes();
bool NeedsWrap(Motif m);
bool NeedsPolygon(Motif m);

// The post, the rope's end, the target, the bars and the motif's obstacles; mirrored on request.
Layout BuildBase(const Archetype& a, Rng& r, bool mirror);
void Mirror(Layout& l);
Obstacle Box(P2 c, float w, float h, float angle = 0);
Obstacle Regular(P2 c, int corners, float radius, float angle);

}  // namespace Quorvale::Monkey
