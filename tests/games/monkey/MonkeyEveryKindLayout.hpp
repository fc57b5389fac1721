#pragma once
// A level layout holding one of every part and hazard kind, each with values off its defaults, and a
// record it passes the checks with: what the layout's and the template's writers and readers must
// carry through unchanged.
#include "games/monkey/rules/MonkeyLevel.hpp"

namespace Quorvale::Monkey {

inline constexpr Level kEveryKindRecord{1, 3, 2, 1, 1};  // three monkeys on the bar and the two trapped

inline Layout EveryKindLayout() {
  Layout l;
  l.post = {-3.1f, 5.3f};
  l.ropeEnd = {-2.3f, 4.1f};
  l.target = {3.3f, -4.7f};
  l.carDirection = -1;
  l.obstacles.push_back({{{0.3f, 0.1f}, {2.71f, 0.13f}, {2.69f, 1.37f}, {0.33f, 1.4f}}});
  l.pegs.push_back({{-1.37f, 1.9f}, 0.37f});
  l.saws.push_back({{-1, -1}, {1.3f, -1.2f}, 0.55f, 2.5f, 0.25f});
  l.trapped = {{1.1f, 1.7f}, {-0.7f, -2.3f}};
  HazardLayout& h = l.hazards;
  h.bombs.push_back({{1, 2}, 0.4f, 1.7f});
  h.lasers.push_back({{-4, 0}, 15});
  h.flameThrowers.push_back({{2, 0}, 180, 2.5f, 0.6f, 1.2f, 2.2f, 1});
  h.bowls.push_back({{4, 1}, 170, 2.5f, 1, 6});
  h.cannons.push_back({{-4, 3}, 20, 3, 320, 1.3f});
  h.tornadoes.push_back({{3, -1}, 0.7f, 1.1f, 5});
  h.holes.push_back({{0, -2}, 0.6f, {0.1f, -2.1f}});
  h.blackHoles.push_back({{-2.5f, -3.2f}, 0.45f});
  h.sawBars.push_back({{0, 1}, 30, 2.2f, 0.3f, 120, false, true});
  h.moveSaws.push_back({{-1, 2}, {1, 2}, {0, 2}, 1.5f, 1, false, 0.4f});
  h.rotors.push_back({{2, 2}, 10, 1.2f, 0.25f, 4, 60, 3});
  h.ellipseSaws.push_back({-2, 2, 1.2f, {0, -1.2f}, 1.5f, 0, 0.45f});
  h.pendulums.push_back({{0, 4}, 2.5f, 0.5f, 10, 70, -0.3f, 0.35f});
  h.springs.push_back({{-3, -2}, 0, 1.2f, 0.35f, 2.2f, 2.5f, 2});
  h.balloons.push_back({1});
  h.lightningGuns.push_back({{4, -3}, 160, 1, 0, 1.5f, 1, 2, 10, 4});
  ClawSet c;
  c.claws = {{{0.5f, 0.25f}, 0}, {{0.5f, 0.25f}, 120}, {{0.5f, 0.25f}, 240}};
  h.clawSets.push_back(c);
  return l;
}

}  // namespace Quorvale::Monkey
