/*
 * Builds one puzzle for a level number. PlanFor turns the number into board size, walls and share
 * of shown numbers; Generate places the walls, numbers a walk through the open cells, hides
 * numbers while the solver still proves one solution, and passes the result through CheckContent.
 * A failed stage starts a new attempt with fresh random draws from the same generator, so a level
 * depends only on the seed and its number. Cells are handled as single indexes, p = y * col + x,
 * throughout the building.
 */
#include "games/numberpath/rules/CN_Generator.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "games/numberpath/rules/CN_PathRules.hpp"

namespace Quorvale::ChainsNumber {

namespace {

using Rng = std::mt19937_64;

int Dist(int a, int b, int col) { return std::max(std::abs(a % col - b % col), std::abs(a / col - b / col)); }

// Lists the open cells among the up to eight around p. The bounds are tested on x and y and not on
// the index, since on a board 3 wide index 3 follows index 2 but lies at the other end of the next
// row.
std::vector<int> Neighbours(int p, int col, int row, const std::vector<bool>& open) {
  std::vector<int> out;
  const int x = p % col, y = p / col;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if ((dx || dy) && nx >= 0 && ny >= 0 && nx < col && ny < row && open[static_cast<size_t>(ny * col + nx)])
        out.push_back(ny * col + nx);
    }
  return out;
}

// Flood fill from the first open cell: the open cells hang together when the fill reaches as many
// as were counted. A board with no open cell answers false, which keeps Generate from walling up
// the last one.
bool Connected(int col, int row, const std::vector<bool>& open) {
  const int size = col * row;
  int first = -1, total = 0;
  for (int p = 0; p < size; ++p)
    if (open[static_cast<size_t>(p)]) {
      ++total;
      if (first < 0) first = p;
    }
  if (first < 0) return false;
  std::vector<bool> seen(static_cast<size_t>(size), false);
  std::vector<int> stack{first};
  seen[static_cast<size_t>(first)] = true;
  int reached = 1;
  while (!stack.empty()) {
    const int p = stack.back();
    stack.pop_back();
    for (int q : Neighbours(p, col, row, open))
      if (!seen[static_cast<size_t>(q)]) {
        seen[static_cast<size_t>(q)] = true;
        ++reached;
        stack.push_back(q);
      }
  }
  return reached == total;
}

// A walk through every open cell: at each step the neighbour with the fewest onward moves (random
// among equals), so the walk leaves no corner behind. Empty when it got stuck.
std::vector<int> Walk(int col, int row, const std::vector<bool>& open, Rng& rng) {
  const int size = col * row;
  std::vector<int> cells;
  for (int p = 0; p < size; ++p)
    if (open[static_cast<size_t>(p)]) cells.push_back(p);
  std::vector<bool> used(static_cast<size_t>(size), false);
  // Needs at least one open cell, or size() - 1 would wrap around. Generate keeps this by undoing
  // any wall after which Connected is false.
  int p = cells[std::uniform_int_distribution<size_t>(0, cells.size() - 1)(rng)];
  std::vector<int> walk{p};
  used[static_cast<size_t>(p)] = true;
  while (walk.size() < cells.size()) {
    std::vector<int> best;
    // Above the largest possible degree of 8, so the first unused neighbour always replaces it.
    int bestDegree = 99;
    for (int q : Neighbours(p, col, row, open)) {
      if (used[static_cast<size_t>(q)]) continue;
      int degree = 0;
      for (int r : Neighbours(q, col, row, open))
        if (!used[static_cast<size_t>(r)]) ++degree;
      // A smaller degree empties the list and the next test then adds q itself, so best holds
      // exactly the neighbours that tie for the minimum.
      if (degree < bestDegree) {
        bestDegree = degree;
        best.clear();
      }
      if (degree == bestDegree) best.push_back(q);
    }
    if (best.empty()) return {};
    p = best[std::uniform_int_distribution<size_t>(0, best.size() - 1)(rng)];
    used[static_cast<size_t>(p)] = true;
    walk.push_back(p);
  }
  return walk;
}

}  // namespace

// Worked ends of the curve: level 3 has p = 0 and gets 4 x 4, 1 wall and a share of 0.6; level 396
// has p = 1 and gets 11 x 15, 11 walls and 0.25. Level 4 would be 4 x 4 too, but the every-fourth
// rule makes it 4 x 5.
CN_LevelPlan CN_Generator::PlanFor(int level) {
  CN_LevelPlan plan;
  if (level <= 1) return {3, 3, 0, 0.7};
  if (level == 2) return {4, 4, 0, 0.6};
  const double p = static_cast<double>(level - 3) / (CN_LevelFile::kLevelCount - 3);  // 0 .. 1
  plan.col = std::min(11, 4 + static_cast<int>(p * 7.0 + 0.35));
  const double tall = 1.0 + 0.36 * p;  // boards grow taller than wide towards the end
  // The cap 1.3 * col + 1 is the same limit CheckContent applies; if the two drift apart, Generate
  // rejects its own boards.
  plan.row = std::min(static_cast<int>(1.3 * plan.col + 1), static_cast<int>(std::lround(plan.col * tall)));
  // Within a size, every fourth level is one row taller: a small step before the next size.
  if (level % 4 == 0 && plan.row + 1 <= static_cast<int>(1.3 * plan.col + 1)) ++plan.row;
  plan.walls = static_cast<int>(plan.col * plan.row / 14) + (level % 3);
  plan.shownShare = std::max(0.25, 0.6 - 0.35 * std::sqrt(p));
  return plan;
}

std::optional<CN_Generated> CN_Generator::Generate(int level) const {
  const CN_LevelPlan plan = PlanFor(level);
  // Unsigned arithmetic, so a large seed wraps without harm. The engine's sequence is fixed by the
  // standard, but shuffle and uniform_int_distribution are not, so another standard library can
  // give other levels for the same seed.
  Rng rng(seed_ * 1000003ULL + static_cast<std::uint64_t>(level));
  const int size = plan.col * plan.row;
  for (int attempt = 0; attempt < 200; ++attempt) {
    std::vector<bool> open(static_cast<size_t>(size), true);
    std::vector<int> order(static_cast<size_t>(size));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    // Cells are tried in shuffled order and reopened when the wall would split the board. If the
    // order runs out first, the board simply has fewer walls than planned.
    for (int i = 0, placed = 0; i < size && placed < plan.walls; ++i) {
      open[static_cast<size_t>(order[static_cast<size_t>(i)])] = false;
      if (Connected(plan.col, plan.row, open))
        ++placed;
      else
        open[static_cast<size_t>(order[static_cast<size_t>(i)])] = true;
    }
    int walks = 0;
    std::vector<int> walk;
    // Walk draws its start and its ties from rng, so another try on the same walls can succeed.
    // After 50 failures the walls themselves are drawn again.
    while (walk.empty() && walks < 50) {
      ++walks;
      walk = Walk(plan.col, plan.row, open, rng);
    }
    if (walk.empty() || static_cast<int>(walk.size()) > CN_LevelFile::kMaxNumber) continue;

    const int n = static_cast<int>(walk.size());
    std::vector<int> numberAt(static_cast<size_t>(size), 0);
    for (int i = 0; i < n; ++i) numberAt[static_cast<size_t>(walk[static_cast<size_t>(i)])] = i + 1;
    CN_Level record;
    record.col = plan.col;
    record.row = plan.row;
    for (int p = 0; p < size; ++p) {
      const int num = numberAt[static_cast<size_t>(p)];
      // Pushed in index order, so record.grid[p] is cell p; gridOf depends on that. Every number
      // starts out shown.
      record.grid.push_back({p, num, p % plan.col, p / plan.col, num > 0});
    }
    auto gridOf = [&](int num) -> CN_Level::Grid& {
      return record.grid[static_cast<size_t>(walk[static_cast<size_t>(num - 1)])];
    };
    // Hide in random order while the puzzle stays unique and provable within the budget.
    const int keepShown = std::max((n + 3) / 4, static_cast<int>(std::ceil(plan.shownShare * n)));
    // Numbers 1 and n are left out and so never hidden: Validate demands the first shown and
    // CheckContent the last. With n = 15 and a share of 0.6, keepShown is max(4, 9) = 9, so at
    // most six of the 13 candidates go.
    std::vector<int> candidates;
    for (int k = 2; k < n; ++k) candidates.push_back(k);
    std::shuffle(candidates.begin(), candidates.end(), rng);
    int shown = n;
    std::int64_t nodes = 0;
    for (int k : candidates) {
      if (shown <= keepShown) break;
      gridOf(k).show = false;
      // A limit of 2 is enough, as a second solution already rules the puzzle out. One solution
      // found without exhausted is no proof, so that number is shown again too.
      const CN_SolveResult r = CN_Solver::Count(record, 2, kProofBudget);
      if (r.exhausted && r.solutions == 1) {
        --shown;
        nodes = r.nodes;
      } else {
        gridOf(k).show = true;
      }
    }
    // Run on the record as it finally stands, since the last trial may have been one that was put
    // back, and no trial at all may have succeeded.
    const CN_SolveResult proof = CN_Solver::Count(record, 2, kProofBudget);
    if (!proof.exhausted || proof.solutions != 1) continue;
    if (level >= 3 && shown * 4 < n) continue;
    nodes = proof.nodes;
    if (!CheckContent(record, level).empty()) continue;
    return CN_Generated{record, shown, n, nodes, walks};
  }
  return std::nullopt;
}

std::string CN_Generator::CheckContent(const CN_Level& record, int level) {
  // Must come first: it guarantees numbers within the table and no gaps from 1 to n, so the
  // byNumber pointers followed below are not null.
  if (std::string why = CN_LevelFile::Validate(record); !why.empty()) return why;
  if (record.col < 3 || record.col > 12) return "the board has " + std::to_string(record.col) + " columns";
  // The integer form of row <= 1.3 * col + 1: 4 columns allow 6 rows (60 against 62) but not 7.
  if (record.row * 10 > 13 * record.col + 10) return "the board is too tall for its width";
  if (level <= 2 && (record.col > 4 || record.row > 4)) return "a guided level is larger than 4 x 4";
  // Validate has already refused duplicates and cells outside the board, so an equal count means
  // full cover.
  if (static_cast<int>(record.grid.size()) != record.col * record.row) return "not every cell of the board is listed";
  std::vector<const CN_Level::Grid*> byNumber(CN_LevelFile::kMaxNumber + 1, nullptr);
  int n = 0, shown = 0;
  for (const CN_Level::Grid& g : record.grid) {
    if (g.num == 0 && g.show) return "a wall is marked shown";
    if (g.num > 0) byNumber[static_cast<size_t>(g.num)] = &g;
    n = std::max(n, g.num);
    if (g.num > 0 && g.show) ++shown;
  }
  for (int k = 1; k < n; ++k) {
    const CN_Level::Grid& a = *byNumber[static_cast<size_t>(k)];
    const CN_Level::Grid& b = *byNumber[static_cast<size_t>(k + 1)];
    if (!CN_PathRules::CheckSafeConnect(a.x, a.y, b.x, b.y))
      return std::to_string(k) + " and " + std::to_string(k + 1) + " are not neighbours";
  }
  if (!byNumber[static_cast<size_t>(n)]->show) return "the last number is not shown";
  if (level >= 3 && shown * 4 < n) return "fewer than a quarter of the numbers are shown";
  (void)Dist;
  return {};
}

}  // namespace Quorvale::ChainsNumber
