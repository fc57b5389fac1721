/*
 * Makes puzzle boards backwards from their solution. Trees of cells are grown from the sources to
 * the bulbs, each tree cell gets a piece that can show exactly the openings it needs, and the
 * pieces that can turn are then turned away from it. Make repeats this until Draw accepts a board:
 * not won at the start, and solved by LightSolver in enough taps. One Rng runs through all
 * attempts, so adding, removing or reordering a random call changes the levels a seed gives.
 */
#include "tools/light_gen/LightGenerator.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "games/light/rules/LightBoard.hpp"

namespace Quorvale::Brenlow::Puzzle {

namespace {

// Draw looks these up in the catalogue and uses the result unchecked, so the catalogue must define
// all eight.
constexpr int kBulb = 1, kSource = 2, kStraight = 3, kCorner = 4, kTee = 5, kCross = 6, kFixedStraight = 7,
              kFixedCorner = 8;

// Sizes in order of area; the levels walk through them.
constexpr std::array<std::pair<int, int>, 14> kSizes = {
    {{3, 3}, {3, 4}, {4, 4}, {4, 5}, {5, 5}, {4, 6}, {5, 6}, {5, 7}, {6, 7}, {6, 8}, {7, 8}, {6, 9}, {7, 9}, {7, 10}}};

// Draws by remainder instead of the standard distributions, whose results may differ between
// libraries, while mt19937's sequence is fixed. Int gives 0 to n - 1; for n of 1 or less it gives
// 0 without advancing the generator.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : g_(seed) {}
  int Int(int n) { return n <= 1 ? 0 : static_cast<int>(g_() % static_cast<std::uint32_t>(n)); }
  bool Chance(float p) { return static_cast<float>(g_() % 10000u) < p * 10000.f; }

 private:
  std::mt19937 g_;
};

// Bit i stands for side i: openings on sides 0 and 2 give 1 + 4 = 5.
int MaskOf(const Openings& o) { return o[0] | (o[1] << 1) | (o[2] << 2) | (o[3] << 3); }

// The rotation of `kind` whose openings are exactly `mask`, or -1.
int RotationFor(const CellKind& kind, int mask) {
  for (int r = 0; r < 4; ++r)
    if (MaskOf(Turn(kind.direction, r)) == mask) return r;
  return -1;
}

// The vectors are indexed by Index, row by row: with 4 columns, cell (1, 2) is 9.
struct Forest {
  int col, row;
  std::vector<int> owner;  // source index of the tree, -1 outside
  std::vector<int> mask;   // openings toward tree neighbours
  std::vector<int> parent;
  std::vector<int> kind;  // 0 pipe, kSource, kBulb
  int Index(int x, int y) const { return y * col + x; }
};

// Grows trees from the sources (each source has one opening, so one child), then keeps only the
// paths that end at a bulb.
bool GrowForest(Forest& f, const LevelPlan& plan, Rng& rng) {
  const int n = f.col * f.row;
  f.owner.assign(static_cast<std::size_t>(n), -1);
  f.mask.assign(static_cast<std::size_t>(n), 0);
  f.parent.assign(static_cast<std::size_t>(n), -1);
  f.kind.assign(static_cast<std::size_t>(n), 0);
  std::vector<int> tree;
  for (int s = 0; s < plan.sources; ++s) {
    int i = -1;
    for (int tries = 0; tries < 50 && i < 0; ++tries) {
      int c = rng.Int(n);
      if (f.owner[static_cast<std::size_t>(c)] < 0) i = c;
    }
    if (i < 0) return false;
    f.owner[static_cast<std::size_t>(i)] = s;
    f.kind[static_cast<std::size_t>(i)] = kSource;
    tree.push_back(i);
  }
  // Room for each source, a neighbour for it and the bulbs, or the planned share of the board if
  // that is more.
  const int target = std::max(plan.sources * 2 + plan.bulbs, static_cast<int>(plan.coverage * static_cast<float>(n)));
  int size = plan.sources;
  // The guard bounds the random tries, so a crowded board may end below the target without
  // failing.
  for (int guard = 0; size < target && guard < n * 40; ++guard) {
    int from = tree[static_cast<std::size_t>(rng.Int(static_cast<int>(tree.size())))];
    const auto fi = static_cast<std::size_t>(from);
    if (f.kind[fi] == kSource && f.mask[fi] != 0) continue;
    int d = rng.Int(4);
    int x = from % f.col + kDirX[d], y = from / f.col + kDirY[d];
    if (x < 0 || x >= f.col || y < 0 || y >= f.row) continue;
    int to = f.Index(x, y);
    const auto ti = static_cast<std::size_t>(to);
    // A cell is claimed only once, so trees never close a loop or join each other.
    if (f.owner[ti] >= 0) continue;
    int side = SideToward(kDirX[d], kDirY[d]);
    f.owner[ti] = f.owner[fi];
    f.parent[ti] = from;
    f.mask[fi] |= 1 << side;
    f.mask[ti] |= 1 << Opposite(side);
    tree.push_back(to);
    ++size;
  }
  // Leaves (one opening, not a source) may become bulbs; each source's tree gets at least one.
  std::vector<std::vector<int>> leaves(static_cast<std::size_t>(plan.sources));
  for (int i = 0; i < n; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    int m = f.mask[ii];
    if (f.owner[ii] >= 0 && f.kind[ii] != kSource && (m == 1 || m == 2 || m == 4 || m == 8))
      leaves[static_cast<std::size_t>(f.owner[ii])].push_back(i);
  }
  std::vector<int> spare;
  int bulbs = 0;
  for (auto& l : leaves) {
    if (l.empty()) return false;
    // A random leaf is moved to the front and becomes the tree's bulb; the others go to the spare
    // list.
    std::swap(l[0], l[static_cast<std::size_t>(rng.Int(static_cast<int>(l.size())))]);
    f.kind[static_cast<std::size_t>(l[0])] = kBulb;
    ++bulbs;
    spare.insert(spare.end(), l.begin() + 1, l.end());
  }
  // When the spare leaves run out, the board keeps fewer bulbs than planned.
  while (bulbs < plan.bulbs && !spare.empty()) {
    std::size_t k = static_cast<std::size_t>(rng.Int(static_cast<int>(spare.size())));
    f.kind[static_cast<std::size_t>(spare[k])] = kBulb;
    spare.erase(spare.begin() + static_cast<std::ptrdiff_t>(k));
    ++bulbs;
  }
  // Prune branches that end at no bulb.
  for (bool changed = true; changed;) {
    // Cutting a dead end may turn its neighbour into one, so passes repeat until nothing changes.
    // Every pipe left has at least two openings.
    changed = false;
    for (int i = 0; i < n; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      int m = f.mask[ii];
      if (f.owner[ii] < 0 || f.kind[ii] != 0 || !(m == 1 || m == 2 || m == 4 || m == 8)) continue;
      int side = m == 1 ? 0 : m == 2 ? 1 : m == 4 ? 2 : 3;
      int nx = i % f.col + (side == kLeft ? -1 : side == kRight ? 1 : 0);
      int ny = i / f.col + (side == kUp ? 1 : side == kDown ? -1 : 0);
      f.mask[static_cast<std::size_t>(f.Index(nx, ny))] &= ~(1 << Opposite(side));
      f.mask[ii] = 0;
      f.owner[ii] = -1;
      changed = true;
    }
  }
  return true;
}

// Masks 5 and 10 join opposite sides, so they are straight; other pairs are corners. Tees and
// crosses have no fixed form.
int PipeTypeFor(int mask, Rng& rng, float fixedShare) {
  int open = __builtin_popcount(static_cast<unsigned>(mask));
  if (open == 4) return kCross;
  if (open == 3) return kTee;
  bool straight = mask == 5 || mask == 10;
  bool fixed = rng.Chance(fixedShare);
  if (straight) return fixed ? kFixedStraight : kStraight;
  return fixed ? kFixedCorner : kCorner;
}

int DecoyType(Rng& rng, float fixedShare) {
  if (rng.Chance(fixedShare)) return rng.Chance(0.5f) ? kFixedStraight : kFixedCorner;
  // Out of 80: 30 straights, 30 corners, 15 tees and 5 crosses.
  int r = rng.Int(80);
  if (r < 30) return kStraight;
  if (r < 60) return kCorner;
  if (r < 75) return kTee;
  return kCross;
}

std::optional<GeneratedLevel> Draw(const LevelPlan& plan, Rng& rng, const CellCatalogue& cat) {
  Forest f{plan.col, plan.row, {}, {}, {}, {}};
  if (!GrowForest(f, plan, rng)) return std::nullopt;
  Level level;
  level.col = plan.col;
  level.row = plan.row;
  for (int i = 0; i < plan.col * plan.row; ++i) {
    // Slots may be numbered differently from the forest's cells, so the position is converted
    // before the lookup.
    auto [x, y] = SlotPosition(i, plan.row);
    const auto fi = static_cast<std::size_t>(f.Index(x, y));
    Level::Grid g;
    g.id = i;
    if (f.owner[fi] >= 0) {
      int type = f.kind[fi] == kSource ? kSource
                 : f.kind[fi] == kBulb ? kBulb
                                       : PipeTypeFor(f.mask[fi], rng, plan.fixedShare * 0.6f);
      const CellKind& kind = *cat.Find(type);
      int solved = RotationFor(kind, f.mask[fi]);
      if (solved < 0) return std::nullopt;
      g.type = type;
      // A piece that cannot be turned must already stand as the solution needs it.
      if (kind.numberOfRotate == 0) {
        g.rotate = solved;
      } else {
        // Scrambled: any turn whose openings differ from the solved ones (a cross cannot differ).
        std::vector<int> off;
        for (int r = 0; r < 4; ++r)
          if (MaskOf(Turn(kind.direction, r)) != f.mask[fi]) off.push_back(r);
        g.rotate = off.empty() ? rng.Int(4) : off[static_cast<std::size_t>(rng.Int(static_cast<int>(off.size())))];
      }
    } else if (rng.Chance(0.08f)) {
      g.type = 0;
    } else {
      g.type = DecoyType(rng, plan.fixedShare);
      g.rotate = rng.Int(4);
    }
    level.grid.push_back(g);
  }
  LightBoard board = LightBoard::FromLevel(level, cat);
  // Fixed pieces and decoys can still leave a board won or too quick to solve, so the finished
  // board is checked as a whole.
  if (board.IsWon()) return std::nullopt;
  SolveResult solved = LightSolver::Solve(board);
  if (!solved.solved || static_cast<int>(solved.taps.size()) < plan.minTaps) return std::nullopt;
  GeneratedLevel out;
  out.level = std::move(level);
  out.taps = std::move(solved.taps);
  return out;
}

}  // namespace

LevelPlan LightGenerator::PlanFor(int level) {
  // Runs from 0 at level 1 to 1 at the last level; levels outside are clamped. Halfway, at 0.5,
  // the plan is 5 x 7 cells, 2 sources, 5 bulbs and at least 18 taps.
  const float t = static_cast<float>(std::clamp(level, 1, kLevelCount - 1) - 1) / static_cast<float>(kLevelCount - 2);
  LevelPlan p;
  auto size = kSizes[std::min(kSizes.size() - 1, static_cast<std::size_t>(t * static_cast<float>(kSizes.size())))];
  p.col = size.first;
  p.row = size.second;
  p.sources = t < 0.25f ? 1 : t < 0.6f ? 2 : 3;
  p.bulbs = std::clamp(1 + static_cast<int>(t * 8.f), p.sources, 8);
  p.coverage = 0.45f + 0.35f * t;
  p.minTaps = 3 + static_cast<int>(t * 30.f);
  p.fixedShare = 0.05f + 0.2f * t;
  return p;
}

// Set by hand as one row of source, straight and bulb, without Draw's checks.
Level LightGenerator::Tutorial() {
  Level l;
  l.col = 3;
  l.row = 1;
  l.grid = {{0, kSource, 1}, {1, kStraight, 1}, {2, kBulb, 3}};
  return l;
}

GeneratedLevel LightGenerator::Make(int level, std::uint32_t seed, const CellCatalogue& catalogue) {
  // Unsigned arithmetic wraps, so any seed is valid, and the level is mixed in to give each level
  // its own sequence.
  Rng rng(seed * 2654435761u + static_cast<std::uint32_t>(level) * 40503u);
  LevelPlan plan = PlanFor(level);
  for (int attempt = 1;; ++attempt) {
    // After many refusals the plan eases a little, so every level is made.
    LevelPlan p = plan;
    // Eased from the original plan each time, not step by step: 5 bulbs and 18 taps become 4 and 9
    // and stay there.
    if (attempt > 200) {
      p.bulbs = std::max(p.sources, p.bulbs - 1);
      p.minTaps = p.minTaps / 2;
    }
    if (auto got = Draw(p, rng, catalogue)) {
      got->attempts = attempt;
      return std::move(*got);
    }
  }
}

}  // namespace Quorvale::Brenlow::Puzzle
