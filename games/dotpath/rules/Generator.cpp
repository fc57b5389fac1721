/*
 * Makes a level by growing a random walk over an empty board and keeping the best of several
 * proven candidates. SpecFor turns a level number into bounds, Make grows a Walk within them,
 * FromWalk turns it into a grid, and ValidateLevel and StartSolver accept or refuse the result.
 * CheckContent stands apart: Make does not call it.
 */
#include "games/dotpath/rules/Generator.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "games/dotpath/rules/StartSolver.hpp"

namespace Trazel {
namespace {

constexpr std::array<int, 4> kDx{0, 0, 1, -1};
constexpr std::array<int, 4> kDy{1, -1, 0, 0};

// The cells marked in used are exactly those in path, indexed column by column as x * h + y. The
// caller must enter the start cell in both before Grow, which reads path.back().
struct Walk {
  int w, h;
  std::vector<char> used;
  std::vector<Cell> path;
  int64_t steps = 0;
  float wander = 0;

  bool In(int x, int y) const { return x >= 0 && x < w && y >= 0 && y < h; }
  bool Free(int x, int y) const { return In(x, y) && !used[x * h + y]; }
  int Onward(int x, int y) const {
    int n = 0;
    for (int d = 0; d < 4; ++d) n += Free(x + kDx[d], y + kDy[d]) ? 1 : 0;
    return n;
  }

  // Depth first until the walk holds `target` cells or the step budget runs out.
  bool Grow(int target, std::mt19937_64& rng, int64_t budget) {
    if (static_cast<int>(path.size()) >= target) return true;
    // The count covers the whole search and does not fall on backtracking. Once it passes the
    // budget, the options still pending higher up fail at once and the walk unwinds.
    if (++steps > budget) return false;
    const Cell head = path.back();
    std::array<std::pair<int, Cell>, 4> options{};
    int n = 0;
    for (int d = 0; d < 4; ++d) {
      const int nx = head.x + kDx[d], ny = head.y + kDy[d];
      if (!Free(nx, ny)) continue;
      options[n++] = {Onward(nx, ny), Cell{nx, ny}};
    }
    // The shuffle must come before the stable sort, which keeps the shuffled order among equal
    // counts and so breaks ties at random. With wander at 0.4 about four steps in ten skip the
    // sort.
    std::shuffle(options.begin(), options.begin() + n, rng);
    if (wander <= 0 || std::uniform_real_distribution<float>(0.f, 1.f)(rng) >= wander)
      std::stable_sort(options.begin(), options.begin() + n,
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < n; ++i) {
      const Cell c = options[i].second;
      used[c.x * h + c.y] = 1;
      path.push_back(c);
      if (Grow(target, rng, budget)) return true;
      path.pop_back();
      used[c.x * h + c.y] = 0;
    }
    return false;
  }
};

// Cells off the path keep the number 0 and become walls; the first cell of the path gets 1, the
// start dot. The grid is listed row by row although num is indexed by column.
Level FromWalk(const GenSpec& spec, const std::vector<Cell>& path) {
  Level level;
  level.col = spec.col;
  level.row = spec.row;
  std::vector<int> num(static_cast<size_t>(spec.col * spec.row), 0);
  for (size_t i = 0; i < path.size(); ++i) num[path[i].x * spec.row + path[i].y] = static_cast<int>(i) + 1;
  int id = 0;
  for (int y = 0; y < spec.row; ++y)
    for (int x = 0; x < spec.col; ++x) level.grid.push_back({id++, num[x * spec.row + y], x, y});
  return level;
}

}  // namespace

GenSpec Generator::SpecFor(int level) {
  struct Band {
    int last;
    std::array<int, 2> a, b;  // two sizes (col, row) taken in turn
    float coverMin, coverMax;
    int candidates;
  };
  // The late 7 x 7 levels leave more cells out as they go, so that walls grow with the board and the
  // strokes from the start dot stay few (kLateStrokes); the last of them is no longer a full board,
  // which any stroke wins.
  static constexpr std::array<Band, 10> kBands{{
      {2, {3, 3}, {3, 3}, 0.66f, 1.f, 1},
      {12, {3, 4}, {4, 4}, 0.7f, 1.f, 2},
      {35, {4, 4}, {4, 5}, 0.7f, 0.95f, 3},
      {70, {4, 5}, {5, 5}, 0.7f, 0.95f, 4},
      {120, {5, 5}, {5, 6}, 0.72f, 0.95f, 6},
      {180, {5, 6}, {6, 6}, 0.75f, 0.95f, 8},
      {240, {6, 6}, {6, 7}, 0.74f, 0.94f, 14},
      {300, {6, 7}, {7, 7}, 0.74f, 0.92f, 20},
      {325, {7, 7}, {7, 7}, 0.72f, 0.8f, 24},
      {kLevelCount, {7, 7}, {7, 7}, 0.68f, 0.76f, 24},
  }};
  // The first band that reaches the level applies. The last band also takes numbers above
  // kLevelCount.
  for (const Band& band : kBands) {
    if (level > band.last && band.last != kLevelCount) continue;
    // Even levels take a, odd ones b: level 13 is 4 x 5, level 14 is 4 x 4.
    const auto& size = (level % 2 == 0) ? band.a : band.b;
    GenSpec s;
    s.col = size[0];
    s.row = size[1];
    s.coverMin = band.coverMin;
    s.coverMax = band.coverMax;
    s.candidates = band.candidates;
    s.maxDots = level <= 2 ? 9 : kMaxDots;
    s.maxStrokes = level >= kLateFirst ? kLateStrokes : 0;
    s.wander = level >= kLateFirst ? 0.4f : 0.f;
    return s;
  }
  return {};
}

std::optional<Level> Generator::Make(const GenSpec& spec, std::mt19937_64& rng, GenFigures* figures) {
  const int cells = spec.col * spec.row;
  std::optional<Level> best;
  SolveResult bestSolve;
  GenFigures local;
  int made = 0;
  // Allows twenty tries for each candidate wanted; a failed walk or a refused level uses up a try
  // without counting as made.
  for (int attempt = 0; attempt < spec.candidates * 20 && made < spec.candidates; ++attempt) {
    ++local.tries;
    std::uniform_real_distribution<float> cover(spec.coverMin, spec.coverMax);
    // Adding 0.5 rounds to the nearest cell: a cover of 0.7 on 4 x 4 gives 11.2, so 11 dots and 5
    // walls.
    int target = static_cast<int>(cover(rng) * static_cast<float>(cells) + 0.5f);
    // std::clamp needs an upper bound not below the lower one, so a spec must have at least 4
    // cells and a maxDots of at least 4.
    target = std::clamp(target, 4, std::min(cells, spec.maxDots));
    if (cells - target > kMaxWalls) target = cells - kMaxWalls;
    Walk walk{spec.col, spec.row, std::vector<char>(static_cast<size_t>(cells), 0), {}, 0, spec.wander};
    std::uniform_int_distribution<int> pickX(0, spec.col - 1), pickY(0, spec.row - 1);
    const Cell start{pickX(rng), pickY(rng)};
    walk.used[start.x * spec.row + start.y] = 1;
    walk.path.push_back(start);
    // Some starts cannot reach the target: a full 3 x 3 walk from the middle of an edge is
    // impossible, as its colour has 4 cells and the other 5.
    if (!walk.Grow(target, rng, 20'000)) continue;
    Level level = FromWalk(spec, walk.path);
    if (!ValidateLevel(level).empty()) continue;
    const bool bounded = spec.maxStrokes > 0;
    // One stroke beyond the bound is enough to refuse: with 10 allowed, the count stops at 11.
    SolveResult solve = StartSolver::Solve(level, bounded ? spec.maxStrokes + 1 : kStrokeCap, kNodeBudget);
    // A count cut short by the node budget cannot prove the bound, so only an unbounded spec
    // accepts it.
    if (!solve.found || (bounded && (solve.exhausted || solve.strokes > spec.maxStrokes))) continue;
    ++made;
    const bool better = !best || (bounded ? solve.nodes > bestSolve.nodes
                                          : solve.strokes < bestSolve.strokes ||
                                                (solve.strokes == bestSolve.strokes && solve.nodes > bestSolve.nodes));
    if (better) {
      best = std::move(level);
      bestSolve = solve;
    }
  }
  // The figures are written only on success; the caller's record is otherwise left as it was.
  if (best && figures) {
    local.strokes = bestSolve.strokes;
    local.nodes = bestSolve.nodes;
    for (const Grid& g : best->grid) ++(g.num ? local.dots : local.walls);
    *figures = local;
  }
  return best;
}

// Reports the first broken rule only. The row limit grows with the width: 3 columns allow 1.25 * 4
// = 5 rows, 7 columns allow 10.
std::string Generator::CheckContent(const Level& level, int number) {
  std::string reason = ValidateLevel(level);
  if (!reason.empty()) return reason;
  int dots = 0;
  for (const Grid& g : level.grid) dots += g.num > 0 ? 1 : 0;
  if (dots < 4) return "fewer than 4 dots";
  if (level.col < 2 || level.col > 9) return "columns outside 2 to 9";
  // The camera shows col + 1 units across; the grid must fit the portrait screen under the top bar.
  if (static_cast<float>(level.row) > 1.25f * static_cast<float>(level.col + 1)) return "too many rows for its columns";
  if (number <= 2 && dots > 9) return "a first level with more than 9 dots";
  return {};
}

}  // namespace Trazel
