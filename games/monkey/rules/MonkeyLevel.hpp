#pragma once
// A monkey level as its two files hold it: the record (monkeys and targets) and the layout of the
// level template (post, rope end, target, bars, obstacles, pegs, saws, trapped monkeys, hazards). Reading and
// checking are pure functions, so the game, the tools and the fuzzers share them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/monkey/rules/MonkeyKinds.hpp"

namespace Quorvale::Monkey {

struct Level {
  int level = 0;
  int rescueOrigin = 0;
  int rescue2 = 0;
  int rescueTarget = 0;
  int background = 1;
};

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

template <class T>
struct ReadResult {
  std::optional<T> value;
  std::string error;  // why there is none
};

ReadResult<Level> ReadLevel(std::string_view text);
ReadResult<Layout> ReadLayout(std::string_view text);
// Empty when the record can be played with `backgrounds` backgrounds listed; else the reason.
std::string Validate(const Level& level, int backgrounds);
// Empty when the layout fits its record; else the reason.
std::string Validate(const Layout& layout, const Level& level);

std::string WriteLevel(const Level& level);
std::string WriteLayout(const Layout& layout);

}  // namespace Quorvale::Monkey
