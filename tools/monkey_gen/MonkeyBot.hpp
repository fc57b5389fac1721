#pragma once
// The level bot. It plays a level through the game's rules: it plans the drag on a visibility graph
// from the rope's end around obstacle corners and peg rims to the target, checks the rope that the
// drag leaves (its hinges, the end on the target, the trapped monkeys it passes), then searches the
// send rhythm over a grid of phases and gaps of the hazards' periods. A plan is accepted only when it
// wins under seeds 1 to 3 with the plan shifted by -0.3, 0 and +0.3 s and under every session seed
// started up to 12 frames late; the plan with the most stars over all of those is kept.
// It also plays the naive ways (a finger held from the snap, the straight drag) to show the level is
// a puzzle, and measures how much of the rhythm grid wins (the level's ease).
#include <optional>
#include <string>
#include <vector>

#include "games/monkey/rules/MonkeyPlan.hpp"

namespace Quorvale::Monkey {

struct Route {
  std::vector<P2> waypoints;  // the finger's way from the end to the target, both excluded
  Plan drag;                  // the drag alone
  std::vector<P2> rope;       // the rope at rest on the target
  float length = 0;           // the rope's length
  int collected = 0;          // trapped monkeys the rope passes
  float sawClearance = 1e9f;  // the least room between the rope and a standing saw's reach
};

// The finger's plan for a route: press on the end, through the waypoints to the target, a short rest.
Plan DragPlan(const Layout& layout, const std::vector<P2>& waypoints);
// The rope after the drag alone (the end on the target), or empty when the end never rests there.
std::vector<P2> RopeAfterDrag(const Level& level, const Layout& layout, const Plan& drag);
// Every hinge sits on an obstacle's corner or just outside a peg's rim.
bool HingesHold(const Layout& layout, const std::vector<P2>& rope);
// Distinct ropes the end can leave on the target, shortest first.
std::vector<Route> PlanRoutes(const Level& level, const Layout& layout, size_t maxRoutes = 6);

// The rhythm grid for `monkeys` sends: taps and short holds, phases and gaps from the hazards' periods.
std::vector<std::vector<SendTap>> RhythmGrid(const Layout& layout, int monkeys);

struct BotResult {
  bool ok = false;
  Plan plan;                                        // the accepted plan, its proof's figures filled in
  int bestStars = 0;                                // the least stars over the acceptance runs of the plan
  float share = 0;                                  // share of the rhythm grid (on the kept route) that wins
  int routes = 0;                                   // routes tried
  bool holdBeaten = false, straightBeaten = false;  // the naive plays fall short
  std::string why;                                  // when not ok
};

// The least stars over seeds 1-3 and shifts -0.3/0/+0.3 and over every session run (0 when
// any run does not win).
// `sessionStars`, when known (a proven plan's), stands for the session runs.
int WorstStars(const Level& level, const Layout& layout, const Plan& plan,
               std::optional<int> sessionStars = std::nullopt);
BotResult Solve(const Level& level, const Layout& layout);
// The bot's result for a given plan (a stored one): its least stars, the grid's share on its drag,
// the naive plays and the proof's figures; not ok when it does not win every run.
BotResult SolveWith(const Level& level, const Layout& layout, const Plan& plan);
// Fills in the naive plays and the proof's figures of an accepted plan.
void Finish(const Level& level, const Layout& layout, BotResult& best);

}  // namespace Quorvale::Monkey
