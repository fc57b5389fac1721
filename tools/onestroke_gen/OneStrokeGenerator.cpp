/*
 * Builds a level by laying out balls, linking near ones, walking a random stroke over the links
 * and writing that stroke as the edge list. The walk records on each link how often and from which
 * ball it was passed; the aligning, mark placing and writing after it read those counts, so the
 * order of the steps matters. One random generator runs through all of it, so adding or moving a
 * draw changes every level drawn after it. An attempt that fails a step is dropped whole, and
 * Generate tries again until a level passes the content, replay and solver checks or the attempts
 * run out.
 */
#include "tools/onestroke_gen/OneStrokeGenerator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>

#include "tools/onestroke_gen/OneStrokeSolver.hpp"
#include "tools/onestroke_gen/OneStrokeVerifier.hpp"

namespace Quorvale::OneStroke {

namespace {

using Rng = std::mt19937_64;

// The top 53 bits scaled by 2^-53 give a fraction from 0 to 1. Converting them to float can round
// up, so hi itself can come out.
float Uniform(Rng& rng, float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng() >> 11) * 0x1p-53f; }
// Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing, which leaves the generator's
// sequence where it was.
int Below(Rng& rng, int n) { return n <= 1 ? 0 : static_cast<int>(rng() % static_cast<uint64_t>(n)); }

// A ball carries no id: its index in the vector is the number that links, steps and written
// vertices use, so the vector must not be reordered.
struct Ball {
  float x, y;
};
// A link with no uses was never traced and does not reach the level. The ball in `from` fixes the
// direction of every later pass.
struct Link {
  int a, b;
  int uses = 0;
  int from = -1;  // the ball it was first traced from
};

// Line colours that read well on the game's dark-blue board, one per stage.
constexpr std::array<const char*, 8> kLineColours = {"FFD54F", "4FC3F7", "81C784", "FF8A65",
                                                     "BA68C8", "4DD0E1", "F06292", "AED581"};

// The line colour changes every 30 levels and starts over after eight: level 30 has index 0, level
// 31 index 1, and level 241 index 0 again.
ColorGame ColoursFor(int32_t number) {
  ColorGame c;
  c.line_tmp = kLineColours[static_cast<size_t>((number - 1) / 30) % kLineColours.size()];
  c.nav_bar_text = "FFFFFF";
  c.hint_circle = "FFFFFF";
  c.line_act = c.line_tmp;
  c.btn_circle = "2B3A67";
  c.back = "16213E";
  c.vertex = "F5F5F5";
  c.hint_color = "FFEB3B";
  c.nav_bar = "0F3460";
  c.line_def = "5C6B8A";
  c.hint_text = "16213E";
  return c;
}

// Puts at most one ball in each cell of a lattice with about a third more cells than balls. For 10
// balls, the root of 10.125 rounds up to 4 columns and 13.5 / 4 to 4 rows, so 6 of 16 cells stay
// empty. The limits of 5 by 6 give 30 cells, just enough for the largest plan.
std::vector<Ball> PlaceBalls(Rng& rng, int n, float& width, float& height) {
  int cols = std::clamp(static_cast<int>(std::ceil(std::sqrt(n * 1.35f * 0.75f))), 2, 5);
  int rows = std::clamp(static_cast<int>(std::ceil(n * 1.35f / static_cast<float>(cols))), 2, 6);
  while (cols * rows < n) cols < 5 ? ++cols : ++rows;
  const float sx = std::min(kMaxWidth / static_cast<float>(cols), 200.f);
  const float sy = std::min(kMaxHeight / static_cast<float>(rows), 200.f);
  width = sx * static_cast<float>(cols);
  height = sy * static_cast<float>(rows);
  // Jitter that keeps neighbours at least the minimum gap apart.
  const float jx = std::max(0.f, std::min(0.2f * sx, (sx - kMinBallGap) / 2 - 1));
  // Neighbours can close in by twice the jitter, which still leaves the minimum gap plus 2. When
  // the cell is too tight for that, the jitter is 0 and balls sit at their cell centres.
  const float jy = std::max(0.f, std::min(0.2f * sy, (sy - kMinBallGap) / 2 - 1));
  std::vector<int> cells(static_cast<size_t>(cols * rows));
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i);
  // Shuffling and cutting picks n different cells; sorting them again makes the ball numbers run
  // row by row.
  std::shuffle(cells.begin(), cells.end(), rng);
  cells.resize(static_cast<size_t>(n));
  std::sort(cells.begin(), cells.end());
  std::vector<Ball> balls;
  for (int cell : cells) {
    const int cx = cell % cols, cy = cell / cols;
    balls.push_back({(static_cast<float>(cx) + 0.5f) * sx + Uniform(rng, -jx, jx),
                     (static_cast<float>(cy) + 0.5f) * sy + Uniform(rng, -jy, jy)});
  }
  return balls;
}

std::vector<Link> NearLinks(const std::vector<Ball>& balls, float reach) {
  std::vector<Link> links;
  for (size_t i = 0; i < balls.size(); ++i)
    for (size_t j = i + 1; j < balls.size(); ++j) {
      const Ball &a = balls[i], &b = balls[j];
      if (std::hypot(a.x - b.x, a.y - b.y) > reach) continue;
      bool clear = true;
      // Clearance is tested with 4 to spare on the positions as placed. AlignNearAxis may move
      // balls afterwards, so this alone does not settle the final distances.
      for (size_t k = 0; k < balls.size() && clear; ++k)
        if (k != i && k != j && SegmentDistance(balls[k].x, balls[k].y, a.x, a.y, b.x, b.y) < kMinEdgeClearance + 4)
          clear = false;
      if (clear) links.push_back({static_cast<int>(i), static_cast<int>(j)});
    }
  return links;
}

std::pair<float, float> Middle(const std::vector<Ball>& balls, const Link& l) {
  const Ball &a = balls[static_cast<size_t>(l.a)], &b = balls[static_cast<size_t>(l.b)];
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Whether link `li` has room about its middle for its marks (its count when passed more than once, and
// an arrow when `arrow`): from every ball, and from the middles of the other marked links.
bool MarkHasRoom(const std::vector<Ball>& balls, const std::vector<Link>& links, const std::vector<char>& oneWay,
                 int li, bool arrow) {
  const Link& l = links[static_cast<size_t>(li)];
  const bool both = arrow && l.uses > 1;
  const auto [mx, my] = Middle(balls, l);
  // The half unit on top of the required room leaves a margin for the rounding to tenths when
  // positions are written.
  auto near = [&](float x, float y, float room) { return std::hypot(x - mx, y - my) < room + 0.5f; };
  for (const Ball& b : balls)
    if (near(b.x, b.y, BallRoomFor(both))) return false;
  for (size_t i = 0; i < links.size(); ++i) {
    const Link& o = links[i];
    const bool counted = o.uses > 1, locked = oneWay[i] != 0;
    // Links without a mark take no room. Locks are read from `oneWay` as it stands, so an arrow
    // placed earlier in the same attempt limits the later ones.
    if (static_cast<int>(i) == li || (!counted && !locked)) continue;
    const auto [ox, oy] = Middle(balls, o);
    if (near(ox, oy, GapBetween(both, counted && locked))) return false;
  }
  return true;
}

// Puts each traced link that lies a few degrees off upright or level exactly on its axis: the balls
// it joins, with those already in line with them, share one x (or y), the mean of theirs. Moving a ball
// can bring another link near an axis, so it goes round until nothing moves.
void AlignNearAxis(std::vector<Ball>& balls, const std::vector<Link>& links) {
  // Four rounds at most, so a layout that keeps shifting still ends the loop.
  for (int pass = 0; pass < 4; ++pass) {
    bool moved = false;
    for (const bool upright : {true, false}) {
      std::vector<int> group(balls.size());
      for (size_t i = 0; i < group.size(); ++i) group[i] = static_cast<int>(i);
      // Follows a ball to the representative of its group. Links that share a ball merge into one
      // group, so a whole near-straight chain moves together instead of pair by pair.
      auto root = [&](int i) {
        while (group[static_cast<size_t>(i)] != i) i = group[static_cast<size_t>(i)];
        return i;
      };
      for (const Link& l : links) {
        if (l.uses == 0) continue;
        const Ball &a = balls[static_cast<size_t>(l.a)], &b = balls[static_cast<size_t>(l.b)];
        const float off = DegreesOffAxis(a.x, a.y, b.x, b.y);
        const bool tall = std::abs(b.y - a.y) > std::abs(b.x - a.x);
        if (off < kAxisSnapDegrees && tall == upright) group[static_cast<size_t>(root(l.a))] = root(l.b);
      }
      std::map<int, std::pair<float, int>> sums;
      for (size_t i = 0; i < balls.size(); ++i) {
        auto& [sum, count] = sums[root(static_cast<int>(i))];
        sum += upright ? balls[i].x : balls[i].y;
        ++count;
      }
      for (size_t i = 0; i < balls.size(); ++i) {
        const auto& [sum, count] = sums[root(static_cast<int>(i))];
        if (count < 2) continue;
        float& c = upright ? balls[i].x : balls[i].y;
        // Three balls at x 100, 103 and 104 all land on 102.3. Rounding to tenths also lets an
        // already aligned group come out unchanged, so `moved` can settle to false.
        const float mean = std::round(sum / static_cast<float>(count) * 10) / 10;
        moved |= c != mean;
        c = mean;
      }
    }
    if (!moved) return;
  }
}

// A random stroke over the links; each link is always traced the same way round. The steps as
// (link, from-ball), or none when the walk got stuck short of the plan.
std::optional<std::vector<std::pair<int, int>>> Walk(Rng& rng, std::vector<Link>& links, int ballCount,
                                                     const LevelPlan& plan) {
  std::vector<std::vector<int>> at(static_cast<size_t>(ballCount));
  for (size_t i = 0; i < links.size(); ++i) {
    at[static_cast<size_t>(links[i].a)].push_back(static_cast<int>(i));
    at[static_cast<size_t>(links[i].b)].push_back(static_cast<int>(i));
  }
  std::vector<char> visited(static_cast<size_t>(ballCount), 0);
  int current = Below(rng, ballCount), seen = 1;
  visited[static_cast<size_t>(current)] = 1;
  std::vector<std::pair<int, int>> steps;
  int repeats = 0;
  // Passes over links not yet traced; the rest of the plan is kept for repeats.
  const int fresh = plan.passes - plan.repeatSteps;
  while (static_cast<int>(steps.size()) < plan.passes || seen < ballCount) {
    if (steps.size() >= 64) return std::nullopt;
    std::vector<std::pair<int, int>> options;  // (link, weight)
    for (int li : at[static_cast<size_t>(current)]) {
      const Link& l = links[static_cast<size_t>(li)];
      const int other = l.a == current ? l.b : l.a;
      if (l.uses == 0) {
        // The share of new links is a limit only once every ball has been seen. Until then the
        // walk may go past the plan to reach the remaining balls, up to the cap of 64 steps.
        if (static_cast<int>(steps.size()) - repeats >= fresh && seen == ballCount) continue;
        // Unseen balls weigh 8 against 3 for seen ones and 2 for a repeat, which pulls the walk
        // towards covering the board.
        options.push_back({li, visited[static_cast<size_t>(other)] ? 3 : 8});
      } else if (l.from == current && l.uses < 4 && repeats < plan.repeatSteps) {
        // A repeat must leave from the ball of the first pass, and a link takes at most four
        // passes. Since no link is walked both ways, any traced link can later be made one-way
        // without spoiling the stroke.
        options.push_back({li, 2});
      }
    }
    if (options.empty()) break;
    int total = 0;
    for (auto& o : options) total += o.second;
    // Weighted draw: with weights 8, 3 and 2 the total is 13, and a pick of 9 passes the first
    // option, leaving 1, which falls within the second.
    int pick = Below(rng, total);
    int li = options.back().first;
    for (auto& o : options) {
      if (pick < o.second) {
        li = o.first;
        break;
      }
      pick -= o.second;
    }
    Link& l = links[static_cast<size_t>(li)];
    if (l.uses == 0)
      l.from = current;
    else
      ++repeats;
    ++l.uses;
    // The ball being left is stored before `current` moves on, since the edge's direction is later
    // read from it.
    steps.push_back({li, current});
    current = l.a == current ? l.b : l.a;
    if (!visited[static_cast<size_t>(current)]) {
      visited[static_cast<size_t>(current)] = 1;
      ++seen;
    }
  }
  // A walk that got stuck one step short is still accepted, but one that missed a ball is not.
  if (seen < ballCount || static_cast<int>(steps.size()) < plan.passes - 1) return std::nullopt;
  if (plan.needRepeat && repeats == 0) return std::nullopt;
  return steps;
}

std::optional<OneStroke_Level> Attempt(Rng& rng, int32_t number, const LevelPlan& plan) {
  float width = 0, height = 0;
  std::vector<Ball> balls = PlaceBalls(rng, plan.balls, width, height);
  // The reach grows when few balls share a large board: a longer side of 400 with 4 balls gives a
  // pitch of 100 and a reach of 300, above the floor of 260.
  const float pitch = std::max(width, height) / static_cast<float>(std::max(2, plan.balls));
  std::vector<Link> links = NearLinks(balls, std::max(260.f, pitch * 3.f));
  auto steps = Walk(rng, links, static_cast<int>(balls.size()), plan);
  if (!steps) return std::nullopt;
  // Runs after the walk because only traced links are aligned, and before the mark checks because
  // it shifts the middles they measure.
  AlignNearAxis(balls, links);

  std::vector<char> oneWay(links.size(), 0);
  // No link is locked yet, so this tests the counts alone. A count cannot be moved to another
  // link, so one without room ends the attempt.
  for (size_t i = 0; i < links.size(); ++i)
    if (links[i].uses > 1 && !MarkHasRoom(balls, links, oneWay, static_cast<int>(i), false)) return std::nullopt;
  if (plan.lockShare > 0) {
    std::vector<int> traced;
    for (size_t i = 0; i < links.size(); ++i)
      if (links[i].uses > 0) traced.push_back(static_cast<int>(i));
    std::shuffle(traced.begin(), traced.end(), rng);
    // A share of 0.25 over 10 traced links is 2.5, which rounds to 3 locks.
    int locks = static_cast<int>(std::lround(plan.lockShare * static_cast<float>(traced.size())));
    if (plan.needLock) locks = std::max(locks, 1);
    // A line's arrow sits about its middle at full size: the lines that have the room there take them,
    // in the drawn order, until there are enough.
    int placed = 0;
    for (int li : traced) {
      if (placed >= locks) break;
      if (!MarkHasRoom(balls, links, oneWay, li, true)) continue;
      oneWay[static_cast<size_t>(li)] = 1;
      ++placed;
    }
    // Fewer arrows than planned are accepted; only a plan that insists on a lock fails when none
    // fits.
    if (plan.needLock && placed == 0) return std::nullopt;
  }

  OneStroke_Level level;
  level.graph = {width, height};
  level.color = ColoursFor(number);
  for (size_t i = 0; i < balls.size(); ++i)
    level.vertices.push_back({std::to_string(i), std::round(balls[i].x * 10) / 10, std::round(balls[i].y * 10) / 10});
  int32_t id = 0;
  // One edge is written per step, so a link passed three times appears three times, each with a
  // repeat of 3 and its own id. The ids follow the stroke.
  for (auto [li, from] : *steps) {
    const Link& l = links[static_cast<size_t>(li)];
    const int to = l.a == from ? l.b : l.a;
    level.edges.push_back(
        {std::to_string(from), std::to_string(to), l.uses, oneWay[static_cast<size_t>(li)] != 0, id++});
  }
  return level;
}

}  // namespace

LevelPlan PlanFor(int32_t number) {
  LevelPlan plan;
  // The first two levels have fixed sizes and neither repeats nor locks.
  if (number <= 2) {
    plan.balls = number == 1 ? 3 : 4;
    plan.passes = number == 1 ? 3 : 5;
    return plan;
  }
  const float t = static_cast<float>(number - 1) / static_cast<float>(kLevelCount - 1);
  // A small wobble, so that neighbouring levels are not all alike in size.
  const int wobble = static_cast<int>((static_cast<uint32_t>(number) * 2654435761u >> 16) % 3) - 1;
  // The count climbs from about 4.5 to 30 and the clamp absorbs the wobble at both ends. At the
  // last level, 30 balls times 2.05 would pass 60, so the passes stop there.
  plan.balls = std::clamp(static_cast<int>(std::lround(4.5f + 25.5f * std::pow(t, 0.8f))) + wobble, 4, 30);
  plan.passes =
      std::clamp(static_cast<int>(std::lround(static_cast<float>(plan.balls) * (1.3f + 0.75f * t))), plan.balls, 60);
  if (number >= kLevelRepeat) {
    // At least one repeat is planned from here on: 60 passes at the last level give 60 * 0.28 =
    // 16.8, so 17. Only the first such level is refused without one.
    plan.repeatSteps = std::max(1, static_cast<int>(std::lround(static_cast<float>(plan.passes) * (0.08f + 0.2f * t))));
    plan.needRepeat = number == kLevelRepeat;
  }
  if (number >= kLevelDir) {
    plan.lockShare = 0.1f + 0.3f * t;
    plan.needLock = number == kLevelDir;
  }
  return plan;
}

std::optional<GeneratedLevel> OneStrokeGenerator::Generate(
    int32_t number, int32_t maxAttempts, const std::function<bool(const OneStroke_Level&)>& refuse) const {
  // Each level has its own sequence, so it does not depend on which other levels are made in the
  // same run. Seed 1 and level 5 start from 1000008.
  Rng rng(seed_ * 1000003u + static_cast<uint64_t>(number));
  const LevelPlan plan = PlanFor(number);
  const OneStrokeSolver solver(kSearchBudget);
  for (int32_t attempt = 1; attempt <= maxAttempts; ++attempt) {
    std::optional<OneStroke_Level> level = Attempt(rng, number, plan);
    if (!level) continue;
    // An empty answer from either check means no complaint. The bounded search comes last, so it
    // runs only on levels that passed the rest.
    if (!CheckContent(*level, number).empty() || !ReplayEdgeList(*level).empty()) continue;
    if (refuse && refuse(*level)) continue;
    SolveResult solved = solver.Solve(*level);
    // A search that ran out of budget also counts as unsolved, so the level is dropped even though
    // its own stroke replayed.
    if (!solved.solved) continue;
    return GeneratedLevel{std::move(*level), attempt, solved.deadEnds, solved.nodes};
  }
  return std::nullopt;
}

}  // namespace Quorvale::OneStroke
