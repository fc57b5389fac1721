/*
 * Plays levels by itself to prove that they can be won and to measure how hard they are.
 * PlanRoutes searches a graph of points around the obstacles for drags, simulates each and keeps
 * those whose rope really holds. Solve tries a grid of send rhythms on the best routes, replays
 * the winners under several seeds and time shifts, and keeps the plan whose worst result is best.
 * Finish then compares that plan with naive play and records its figures. SolveWith skips the
 * search and puts a given plan through the same proof and measure. Nothing is kept between calls.
 */
#include "tools/monkey_gen/MonkeyBot.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/monkey_gen/MonkeyHazardPlacer.hpp"
#include "tools/monkey_gen/MonkeyToolGeometry.hpp"

namespace Quorvale::Monkey {

using namespace geo;
using gen::PolyDist;

namespace {

constexpr float kFingerSpeed = 6.f;   // units per second while dragging
constexpr float kCornerRoom = 0.4f;   // graph nodes stand this far out from a corner
constexpr float kPegRoom = 0.45f;     // and this far outside a peg's rim
constexpr float kPassRadius = 0.5f;   // a rope this near a trapped monkey collects it
constexpr float kMonkeyReach = 0.3f;  // a sliding monkey's radius
// The press for a single monkey; RhythmGrid uses longer holds for bursts.
constexpr float kTapHold = 0.05f;

// A zero vector stays zero instead of dividing by zero, as happens when two opposite normals
// cancel.
P2 Unit(P2 a) {
  const float l = std::hypot(a.x, a.y);
  return l > 0 ? Mul(a, 1 / l) : P2{0, 0};
}

bool InBounds(P2 p) { return std::fabs(p.x) <= 5.f && p.y >= -6.f && p.y <= 6.f; }

bool FreePoint(const Layout& l, P2 p, float margin) {
  for (const Obstacle& o : l.obstacles)
    if (InsideObstacle(o, p, margin)) return false;
  return true;
}

// Samples the segment at steps of at most 0.05; a length of 1.02 gives 21 steps. At least one step
// is taken so that equal ends do not divide by zero. The margin is smaller than the 0.2 asked of
// graph nodes, so a node does not block its own edges.
bool FreeSegment(const Layout& l, P2 a, P2 b) {
  const float d = Dist(a, b);
  const int n = std::max(1, static_cast<int>(std::ceil(d / 0.05f)));
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    if (!FreePoint(l, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, 0.14f)) return false;
  }
  return true;
}

// Collects the points a finger may turn at; those off the screen or too close to an obstacle are
// dropped.
std::vector<P2> GraphNodes(const Layout& l) {
  std::vector<P2> nodes;
  auto offer = [&](P2 p) {
    if (InBounds(p) && FreePoint(l, p, 0.2f)) nodes.push_back(p);
  };
  for (const Obstacle& o : l.obstacles) {
    const size_t n = o.points.size();
    for (size_t i = 0; i < n; ++i) {
      // Adding n before subtracting 1 keeps the unsigned index from wrapping at the first corner.
      const P2 prev = o.points[(i + n - 1) % n], v = o.points[i], next = o.points[(i + 1) % n];
      const P2 e1 = Unit(Sub(v, prev)), e2 = Unit(Sub(next, v));
      const P2 n1{e1.y, -e1.x}, n2{e2.y, -e2.x};  // outward for counter-clockwise points
      // The sum of both edge normals points along the corner's bisector. At the bottom left corner
      // of an upright box they are (-1, 0) and (0, -1), which moves the node about 0.28 left and
      // 0.28 down.
      offer(Add(v, Mul(Unit(Add(n1, n2)), kCornerRoom)));
    }
  }
  for (const Peg& g : l.pegs)
    for (int k = 0; k < 8; ++k) {
      // An eighth of a turn per step, so the eight points circle the peg evenly.
      const float a = static_cast<float>(k) * 0.785398f;
      offer(Add(g.center, {std::cos(a) * (g.radius + kPegRoom), std::sin(a) * (g.radius + kPegRoom)}));
    }
  return nodes;
}

float Length(const std::vector<P2>& line) {
  float s = 0;
  // Written as i + 1 < size because size - 1 would wrap on an empty line.
  for (size_t i = 0; i + 1 < line.size(); ++i) s += Dist(line[i], line[i + 1]);
  return s;
}

bool SameRope(const std::vector<P2>& a, const std::vector<P2>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Dist(a[i], b[i]) > 0.05f) return false;
  return true;
}

std::vector<float> Periods(const Layout& l) { return HazardPeriods(l); }

// Search, proof and naive plays all replay through here, so they share the same time step and
// remaining settings and their results can be compared.
ReplayResult Run(const Level& level, const Layout& layout, const Plan& plan, uint32_t seed = 1, float shift = 0,
                 int tornadoBranch = -1) {
  return Replay(level, layout, plan, seed, shift, 1.f / 60.f, 45.f, tornadoBranch);
}

// Sends one by one, each at the first time that kills nobody under the three shifts.
std::vector<SendTap> PerMonkey(const Level& level, const Layout& layout, const Plan& drag, float period) {
  std::vector<SendTap> sends;
  Plan p = drag;
  float t = 0.1f;
  for (int i = 0; i < level.rescueOrigin; ++i) {
    bool found = false;
    for (float tryAt = t; tryAt < t + period + 0.5f && !found; tryAt += 0.1f) {
      // Each trial replays the sends already settled plus the new one, since monkeys on the rope
      // together meet the same hazards.
      p.sends = sends;
      p.sends.push_back({tryAt, kTapHold});
      bool safe = true;
      for (float shift : {-0.3f, 0.f, 0.3f})
        if (Run(level, layout, p, 1, shift).died > 0) safe = false;
      if (safe) {
        sends.push_back({tryAt, kTapHold});
        t = tryAt + 0.4f;
        found = true;
      }
    }
    if (!found) {  // nobody safe: the monkey goes anyway, the others keep their chance
      sends.push_back({t, kTapHold});
      t += 0.4f;
    }
  }
  return sends;
}

}  // namespace

// Turns waypoints into timed finger positions. With no waypoints the drag goes straight from the
// rope's end to the target, which Finish uses as a naive play.
Plan DragPlan(const Layout& l, const std::vector<P2>& waypoints) {
  Plan p;
  p.start = 0.5f;
  float t = 0;
  P2 at = l.ropeEnd;
  p.drag.push_back({0, at});
  std::vector<P2> route = waypoints;
  route.push_back(l.target);
  for (P2 w : route) {
    // Three units take 0.5 s at the finger's speed; a hop of 0.6 would take 0.1 s and is stretched
    // to 0.15.
    t += std::fmax(0.15f, Dist(at, w) / kFingerSpeed);
    p.drag.push_back({t, w});
    at = w;
  }
  t += 0.35f;
  // A second entry at the target keeps the finger resting there for 0.35 s before the drag ends.
  p.drag.push_back({t, l.target});
  // The send taps land away from the end, the post and the interface.
  p.tapAt = {l.target.x > 0 ? -2.5f : 2.5f, -6.3f};
  return p;
}

// Plays only the drag and returns the rope's points, or an empty list if the drag did not leave
// the rope on the target.
std::vector<P2> RopeAfterDrag(const Level& level, const Layout& layout, const Plan& drag) {
  Round round(level, layout, 1);
  PlanDriver driver(drag, 0);
  // The extra 0.2 s lets the round act on the release before its state is read.
  const float until = driver.releaseTime() + 0.2f;
  for (float t = 0; t < until;) {
    t += 1.f / 60.f;
    round.Step(1.f / 60.f, driver.Frame(t));
  }
  if (!round.canRescue() || Dist(round.endPosition(), layout.target) > 0.01f) return {};
  return round.rope().points();
}

// Checks that the rope bends only where something carries it: each inner point must lie on an
// obstacle's corner or just outside a peg's rim, and the ends on the post and the target.
bool HingesHold(const Layout& l, const std::vector<P2>& rope) {
  for (size_t i = 1; i + 1 < rope.size(); ++i) {
    bool onSomething = false;
    for (const Obstacle& o : l.obstacles)
      for (P2 v : o.points) onSomething = onSomething || Dist(v, rope[i]) < 1e-4f;
    for (const Peg& g : l.pegs)
      onSomething = onSomething || std::fabs(Dist(g.center, rope[i]) - g.radius - kPegGap) < 1e-3f;
    if (!onSomething) return false;
  }
  // The size is tested first so that front and back are not called on an empty rope.
  return rope.size() >= 2 && Dist(rope.front(), l.post) < 1e-4f && Dist(rope.back(), l.target) < 1e-4f;
}

std::vector<Route> PlanRoutes(const Level& level, const Layout& l, size_t maxRoutes) {
  const std::vector<P2> nodes = GraphNodes(l);
  const size_t n = nodes.size();
  // Node n is the end, n + 1 the target.
  std::vector<P2> all = nodes;
  all.push_back(l.ropeEnd);
  all.push_back(l.target);
  // Both directions of a pair are filled from one test, as a free segment is free either way.
  std::vector<std::vector<char>> edge(n + 2, std::vector<char>(n + 2, 0));
  for (size_t i = 0; i < n + 2; ++i)
    for (size_t j = i + 1; j < n + 2; ++j) edge[i][j] = edge[j][i] = FreeSegment(l, all[i], all[j]) ? 1 : 0;
  struct Path {
    std::vector<size_t> via;
    float length;
  };
  std::vector<Path> paths;
  const float direct = Dist(l.ropeEnd, l.target);
  std::vector<size_t> via;
  // Depth-first search over paths of at most three nodes. The length limit cuts long detours: with
  // 8 units between end and target, anything beyond 25 is dropped. The list via is shared by all
  // calls, so every push needs its pop.
  std::function<void(size_t, float)> walk = [&](size_t at, float len) {
    if (len > direct * 2.5f + 5.f) return;
    // A path that reaches the target is recorded and still extended, since a longer way round may
    // give a different rope.
    if (edge[at][n + 1]) paths.push_back({via, len + Dist(all[at], l.target)});
    if (via.size() >= 3) return;
    for (size_t k = 0; k < n; ++k) {
      if (!edge[at][k] || std::find(via.begin(), via.end(), k) != via.end()) continue;
      via.push_back(k);
      walk(k, len + Dist(all[at], all[k]));
      via.pop_back();
    }
  };
  walk(n, 0);
  std::stable_sort(paths.begin(), paths.end(), [](const Path& a, const Path& b) { return a.length < b.length; });
  std::vector<Route> routes;
  size_t tried = 0;
  for (const Path& p : paths) {
    // Each path costs a simulated drag, so no more than 80 are tried; they come shortest first.
    if (routes.size() >= maxRoutes || ++tried > 80) break;
    Route r;
    for (size_t k : p.via) r.waypoints.push_back(all[k]);
    r.drag = DragPlan(l, r.waypoints);
    r.rope = RopeAfterDrag(level, l, r.drag);
    if (r.rope.empty() || !HingesHold(l, r.rope)) continue;
    bool seen = false;
    // Different drags can wrap the rope the same way; the first one found, with the shortest path,
    // stands for them all.
    for (const Route& o : routes) seen = seen || SameRope(o.rope, r.rope);
    if (seen) continue;
    r.length = Length(r.rope);
    for (P2 t : l.trapped)
      if (PolyDist(t, r.rope) < kPassRadius) ++r.collected;
    for (const Saw& s : l.saws)
      if (s.period <= 0) r.sawClearance = std::fmin(r.sawClearance, PolyDist(s.a, r.rope) - s.radius - kMonkeyReach);
    routes.push_back(std::move(r));
  }
  // Sorted again because a taut rope's length need not follow the length of the finger's path.
  std::stable_sort(routes.begin(), routes.end(), [](const Route& a, const Route& b) { return a.length < b.length; });
  return routes;
}

// Builds send patterns from every mix of start phase, gap and burst size, tuned to the hazards'
// periods.
std::vector<std::vector<SendTap>> RhythmGrid(const Layout& l, int monkeys) {
  const std::vector<float> periods = Periods(l);
  const float P = periods.empty() ? 1.2f : *std::min_element(periods.begin(), periods.end());
  std::vector<float> gaps = {0.4f, 0.55f, 0.75f};
  for (float f : {0.25f, 1.f / 3, 0.5f, 2.f / 3, 1.f}) gaps.push_back(P * f);
  for (float p : periods) gaps.push_back(p);
  std::sort(gaps.begin(), gaps.end());
  // Drops gaps within 0.03 of the one kept before, which relies on the sort. Without hazards P is
  // 1.2 and six usable gaps remain: 0.4, 0.55, 0.6, 0.75, 0.8 and 1.2. With 8 phases and 3 burst
  // sizes that makes 144 patterns, if none is too long for the monkeys.
  gaps.erase(std::unique(gaps.begin(), gaps.end(), [](float a, float b) { return std::fabs(a - b) < 0.03f; }),
             gaps.end());
  std::vector<std::vector<SendTap>> grid;
  for (int k = 0; k < 8; ++k) {
    const float phase = 0.1f + P * static_cast<float>(k) / 8.f;
    for (float g : gaps) {
      if (g < 0.38f || g * static_cast<float>(monkeys) > 34.f) continue;
      for (int burst : {1, 2, 3}) {
        // A burst of three holds for 2 * 0.4 + 0.03 = 0.83 s, and the next press starts at least
        // 0.3 s after the release.
        const float hold = burst == 1 ? kTapHold : static_cast<float>(burst - 1) * 0.4f + 0.03f;
        const float period = std::fmax(g, hold + 0.3f);
        std::vector<SendTap> sends;
        // Rounds up: five monkeys in bursts of two need three presses.
        for (int sent = 0, i = 0; sent < monkeys; sent += burst, ++i)
          sends.push_back({phase + period * static_cast<float>(i), hold});
        grid.push_back(std::move(sends));
      }
    }
  }
  return grid;
}

// Returns the fewest stars over all runs, or 0 at the first run that is not a win. That makes 9
// replays, or 18 with a tornado, before the sessions count. A caller that already has the session
// result passes it in to save that work.
int WorstStars(const Level& level, const Layout& layout, const Plan& plan, std::optional<int> sessionStars) {
  int worst = 3;
  // A tornado comes in by chance: both ways must win.
  const std::vector<int> branches = layout.hazards.tornadoes.empty() ? std::vector<int>{-1} : std::vector<int>{0, 1};
  for (int branch : branches)
    for (int seed = 1; seed <= 3; ++seed)
      for (float shift : {-0.3f, 0.f, 0.3f}) {
        const ReplayResult r = Run(level, layout, plan, static_cast<uint32_t>(seed), shift, branch);
        if (r.outcome != Outcome::Win) return 0;
        worst = std::min(worst, r.stars);
      }
  // And every session, started up to a fifth of a second late.
  return std::min(worst, sessionStars ? *sessionStars : SessionStars(level, layout, plan));
}

BotResult Solve(const Level& level, const Layout& layout) {
  BotResult best;
  const std::vector<Route> routes = PlanRoutes(level, layout);
  const std::vector<float> periods = Periods(layout);
  const float P = periods.empty() ? 1.2f : *std::min_element(periods.begin(), periods.end());
  const auto grid = RhythmGrid(layout, level.rescueOrigin);
  int usable = 0;
  for (const Route& route : routes) {
    // A route must pass every trapped monkey and clear the still saws, or no rhythm could make up
    // for it.
    if (route.collected < static_cast<int>(layout.trapped.size()) || route.sawClearance < 0.05f) continue;
    if (++usable > 3) break;
    ++best.routes;
    // The grid at seed 1 without a shift, then the proof of the most promising entries.
    std::vector<std::pair<int, size_t>> wins;
    for (size_t i = 0; i < grid.size(); ++i) {
      Plan p = route.drag;
      p.sends = grid[i];
      const ReplayResult r = Run(level, layout, p);
      if (r.outcome == Outcome::Win) wins.push_back({r.stars, i});
    }
    // The share of rhythms that win measures how forgiving the route is: 36 of 144 gives 0.25.
    const float share = static_cast<float>(wins.size()) / static_cast<float>(std::max<size_t>(1, grid.size()));
    // More stars first; the stable sort keeps grid order among equals, and only the first 24 go on
    // to the costly proof.
    std::stable_sort(wins.begin(), wins.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<std::vector<SendTap>> candidates;
    for (size_t k = 0; k < wins.size() && k < 24; ++k) candidates.push_back(grid[wins[k].second]);
    if (wins.empty()) candidates.push_back(PerMonkey(level, layout, route.drag, P));
    for (const auto& sends : candidates) {
      Plan p = route.drag;
      p.sends = sends;
      // The plan built monkey by monkey has not yet won a run, unlike the grid's winners, so one
      // cheap replay comes before the full proof.
      if (wins.empty() && Run(level, layout, p).outcome != Outcome::Win) continue;
      const int stars = WorstStars(level, layout, p);
      // More stars win; with equal stars the more forgiving route does.
      if (stars > best.bestStars || (stars == best.bestStars && stars > 0 && share > best.share)) {
        best.ok = true;
        best.bestStars = stars;
        best.share = share;
        best.plan = p;
      }
      // Three stars cannot be beaten on this route, but later routes are still tried, as their
      // share may be larger.
      if (stars == 3) break;
    }
  }
  if (!best.ok) {
    best.why = routes.empty() ? "no route onto the target" : "no rhythm wins every run";
    return best;
  }
  Finish(level, layout, best);
  return best;
}

// Needs the plan and bestStars already set, since the naive plays are judged against them and
// borrow the plan's drag and sends.
void Finish(const Level& level, const Layout& layout, BotResult& best) {
  // The naive plays, measured against the best stars.
  auto falls = [&](const Plan& p) {
    const ReplayResult r = Run(level, layout, p);
    return r.outcome != Outcome::Win || r.stars < best.bestStars;
  };
  Plan hold = best.plan;
  // One press held for 40 s: the player who just keeps a finger down.
  hold.sends = {{0.05f, 40.f}};
  best.holdBeaten = falls(hold);
  Plan straight = DragPlan(layout, {});
  straight.sends = best.plan.sends;
  Plan straightHold = straight;
  straightHold.sends = hold.sends;
  // The straight drag counts as beaten only if it falls short both with the good rhythm and with
  // the long hold.
  best.straightBeaten = falls(straight) && falls(straightHold);
  // The proof's figures ride along with the plan.
  const ReplayResult r = Run(level, layout, best.plan);
  best.plan.rope = r.ropeAtFirstSend;
  best.plan.arrived = r.arrived;
  best.plan.died = r.died;
  best.plan.stars = SessionStars(level, layout, best.plan);
  best.plan.end = r.end;
  // The same seeds that WorstStars loops over; the two must change together.
  best.plan.seeds = {1, 2, 3};
}

// Measures a plan that already exists. One that fails any run is refused before the grid is
// replayed.
BotResult SolveWith(const Level& level, const Layout& layout, const Plan& plan) {
  BotResult best;
  best.plan = plan;
  best.bestStars = WorstStars(level, layout, plan);
  if (best.bestStars < 1) {
    best.why = "the stored plan does not win every run";
    return best;
  }
  best.ok = true;
  best.routes = 1;
  // The measure as the search takes it: the rhythm grid on the plan's own drag.
  const auto grid = RhythmGrid(layout, level.rescueOrigin);
  int wins = 0;
  for (const auto& sends : grid) {
    Plan p = plan;
    // Only the sends are replaced, so the share is comparable with the one Solve reports for a
    // route.
    p.sends = sends;
    if (Run(level, layout, p).outcome == Outcome::Win) ++wins;
  }
  best.share = static_cast<float>(wins) / static_cast<float>(std::max<size_t>(1, grid.size()));
  Finish(level, layout, best);
  return best;
}

}  // namespace Quorvale::Monkey
