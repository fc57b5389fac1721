#pragma once
// A bullet's path through a level's geometry without the physics engine: straight lines, mirror
// bounces, crates that break as they bounce it. The aim sweep uses it to find candidate shots; the
// game itself then decides whether they win.
#include <vector>

namespace Gunwick::Design {

struct Vec {
  float x = 0, y = 0;
};

enum class Kind { Static, Crate, Tnt, Enemy, Hostage };

struct Box {
  Kind kind = Kind::Static;
  Vec c;          // centre
  Vec h;          // half extents
  float deg = 0;  // turn
  bool alive = true;
  int id = -1;  // enemy or hostage number
};

struct TraceResult {
  std::vector<int> killed;  // enemy ids, in order
  bool hostageHit = false;
  float hostageMiss = 1e9f;  // closest approach to a hostage
  int bounces = 0;
  std::vector<int> broken;  // box indices broken or fired
};

// Enemies and hostages: a figure `id` standing with its feet at `feet` (trigger and solid body).
void AddFigure(std::vector<Box>& boxes, Kind kind, int id, Vec feet);

// Traces from `from` along the unit `dir` for `length` units with a bullet of radius `r`.
// TNT fired kills the enemies whose figure is within `blast` of it. Changes `boxes` (broken ones).
TraceResult Trace(std::vector<Box>& boxes, Vec from, Vec dir, float length, float r = 0.12f, float blast = 1.9f);

}  // namespace Gunwick::Design
