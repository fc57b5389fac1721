#pragma once
// A bullet's path through a level's geometry without the physics engine: straight lines, mirror
// bounces, crates that break as they bounce it. The aim sweep uses it to find candidate shots; the
// game itself then decides whether they win.
#include <vector>

namespace Gunwick::Design {

struct Vec {
  float x = 0, y = 0;
};

enum class Kind { Static, Crate, Tnt, Enemy, Hostage, Switch };

// What a switch does when it is hit: nothing more, set off a TNT crate, take an object away, or
// bring a hidden one in.
enum class Effect { None, Explode, Remove, Show };

struct Box {
  Box() = default;
  Box(Kind k, Vec centre, Vec half, float turn = 0, bool isAlive = true, int number = -1)
      : kind(k), c(centre), h(half), deg(turn), alive(isAlive), id(number) {}
  Kind kind = Kind::Static;
  Vec c;          // centre
  Vec h;          // half extents
  float deg = 0;  // turn
  bool alive = true;
  int id = -1;  // enemy or hostage number
  // A switch's effect on the box at `target`.
  Effect effect = Effect::None;
  int target = -1;
  // Enemies that die when this crate breaks (the weight it holds falls, or they drop onto spikes),
  // and boxes that go with it.
  std::vector<int> dependents;
  std::vector<int> removes;
  // A shot that touches it cannot be foreseen (a weight it would knock about).
  bool avoid = false;
  // A moving platform runs from `from` to `to` and back at `speed`; a rider keeps its offset to
  // the platform at index `rides`.
  Vec from, to;
  float speed = 0;
  int rides = -1;
  Vec offset;
};

// Puts the moving platforms and their riders where they are `t` seconds after the set-up.
void PlaceAt(std::vector<Box>& boxes, float t);

struct TraceResult {
  std::vector<int> killed;  // enemy ids, in order
  bool hostageHit = false;
  float hostageMiss = 1e9f;  // closest approach to a hostage
  int bounces = 0;
  std::vector<int> broken;  // box indices broken or fired
  bool pressed = false;     // a switch was pressed
  bool spoiled = false;     // touched a box whose motion the trace does not follow
};

// Enemies and hostages: a figure `id` standing with its feet at `feet` (trigger and solid body).
void AddFigure(std::vector<Box>& boxes, Kind kind, int id, Vec feet);

// Traces from `from` along the unit `dir` for `length` units with a bullet of radius `r`.
// TNT fired kills the enemies whose figure is within `blast` of it. Changes `boxes` (broken ones).
TraceResult Trace(std::vector<Box>& boxes, Vec from, Vec dir, float length, float r = 0.12f, float blast = 1.9f);

}  // namespace Gunwick::Design
