#pragma once
// A level's layout as its template holds it (post, rope end, target, bars, obstacles, pegs, saws,
// trapped monkeys, hazards), in a header of its own: the hazard lists' reader and checks take it
// without the level's reader.
#include <vector>

#include "games/monkey/rules/MonkeyKinds.hpp"

namespace Quorvale::Monkey {

// A convex polygon, world points in order.
struct Obstacle {
  std::vector<P2> points;
};

struct Peg {
  P2 center;
  float radius = 0.4f;
};

// A saw goes from a to b and back in `period` seconds (a standing saw when a equals b), starting at
// `phase` (0..1) of its trip.
struct Saw {
  P2 a;
  P2 b;
  float radius = 0.6f;
  float period = 0;
  float phase = 0;
};

struct Layout {
  P2 post;     // the rope's start post
  P2 ropeEnd;  // where the free end waits
  P2 target;   // the rescue target
  float targetRadius = 0.55f;
  float startBarLeft = -4.5f, startBarRight = -2.5f, startBarY = 5.f;
  float endBarLeft = 2.f, endBarRight = 4.5f, endBarY = -5.f;
  int carDirection = 1;
  std::vector<Obstacle> obstacles;
  std::vector<Peg> pegs;
  std::vector<Saw> saws;
  std::vector<P2> trapped;  // monkeys waiting in the level to be collected
  HazardLayout hazards;     // shooters, traps and moving obstacles
};

}  // namespace Quorvale::Monkey
