#include "games/ballsort/rules/SortBallGenerator.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>
#include <thread>
#include <utility>

namespace Quorvale::SortBall {
namespace {

using Deal = SortBallLevelPlan::Deal;

// SplitMix64 with our own bounded draw and shuffle: the standard library's distributions differ
// between implementations, and the level files must not.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

  int Below(int n) {
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t x;
    do x = Next();
    while (x >= limit);
    return static_cast<int>(x % bound);
  }

  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Below(i + 1)]);
  }

 private:
  std::uint64_t state_;
};

// Bands of levels with one board size each. Sizes alternate between two spare tubes and one
// (far fewer deals are solvable, and more of their positions are traps); the order follows the
// measured mean difficulty of each size, and every board fits the screen with its extra tube.
const std::vector<SortBallLevelPlan> kPlans = [] {
  struct Row {
    int last;
    Deal deal;
    int colours, capacity, empty;
  };
  const Row rows[] = {
      {1, Deal::Tutorial, 1, 4, 1},     {2, Deal::FullTubes, 2, 3, 1},    {5, Deal::FullTubes, 2, 4, 2},
      {10, Deal::FullTubes, 3, 3, 2},   {16, Deal::FullTubes, 3, 4, 2},   {22, Deal::FullTubes, 2, 5, 1},
      {30, Deal::FullTubes, 4, 4, 2},   {36, Deal::Spread, 3, 4, 1},      {45, Deal::FullTubes, 5, 4, 2},
      {52, Deal::FullTubes, 3, 5, 1},   {62, Deal::FullTubes, 6, 4, 2},   {70, Deal::Spread, 4, 4, 1},
      {80, Deal::FullTubes, 7, 4, 2},   {88, Deal::FullTubes, 3, 6, 1},   {98, Deal::FullTubes, 6, 5, 2},
      {106, Deal::Spread, 5, 4, 1},     {116, Deal::FullTubes, 8, 4, 2},  {126, Deal::FullTubes, 7, 5, 2},
      {134, Deal::FullTubes, 6, 6, 2},  {144, Deal::FullTubes, 9, 4, 2},  {152, Deal::FullTubes, 6, 4, 1},
      {162, Deal::FullTubes, 8, 5, 2},  {172, Deal::FullTubes, 10, 4, 2}, {180, Deal::Spread, 7, 4, 1},
      {190, Deal::FullTubes, 7, 6, 2},  {200, Deal::FullTubes, 9, 5, 2},  {210, Deal::FullTubes, 8, 4, 1},
      {222, Deal::FullTubes, 8, 6, 2},  {232, Deal::FullTubes, 9, 4, 1},  {244, Deal::FullTubes, 10, 5, 2},
      {254, Deal::Spread, 7, 5, 1},     {266, Deal::FullTubes, 9, 6, 2},  {276, Deal::FullTubes, 8, 5, 1},
      {288, Deal::FullTubes, 10, 6, 2}, {300, Deal::FullTubes, 9, 5, 1},
  };
  std::vector<SortBallLevelPlan> plans;
  int first = 1;
  for (const Row& row : rows) {
    plans.push_back({row.deal, row.colours, row.capacity, row.empty, first, row.last});
    first = row.last + 1;
  }
  return plans;
}();

constexpr int kCandidates = 6;    // proven deals compared per level
constexpr int kMaxDeals = 60000;  // one spare tube: a few in a hundred deals are solvable
constexpr std::size_t kMaxStates = 3'000'000;

SortBallBoard DealBoard(const SortBallLevelPlan& plan, Random& random) {
  const int tubes = plan.Tubes();
  std::vector<std::vector<int>> balls(tubes);
  if (plan.deal == Deal::Tutorial) {
    // The tutorial lifts tube 0's ball and drops it on tube 1, which that completes.
    balls[0] = {0};
    balls[1].assign(plan.capacity - 1, 0);
    return SortBallBoard(plan.capacity, std::move(balls));
  }
  std::vector<int> pool;
  for (int colour = 0; colour < plan.colours; ++colour) pool.insert(pool.end(), plan.capacity, colour);
  random.Shuffle(pool);
  if (plan.deal == Deal::FullTubes) {
    for (size_t i = 0; i < pool.size(); ++i) balls[i / plan.capacity].push_back(pool[i]);
  } else {
    for (int colour : pool) {
      int tube;
      do tube = random.Below(tubes);
      while (static_cast<int>(balls[tube].size()) >= plan.capacity);
      balls[tube].push_back(colour);
    }
  }
  return SortBallBoard(plan.capacity, std::move(balls));
}

bool HasCompleteTube(const SortBallBoard& board) {
  for (int t = 0; t < board.TubeCount(); ++t) {
    if (board.IsComplete(t)) return true;
  }
  return false;
}

}  // namespace

const std::vector<SortBallLevelPlan>& SortBallGenerator::Plans() { return kPlans; }

SortBallLevelPlan SortBallGenerator::PlanFor(int level) {
  for (const SortBallLevelPlan& plan : kPlans) {
    if (level >= plan.firstLevel && level <= plan.lastLevel) return plan;
  }
  return level < 1 ? kPlans.front() : kPlans.back();
}

double SortBallGenerator::Difficulty(const SortBallSolverStats& stats) {
  return stats.solutionLength * (1.0 + 2.0 * stats.deadEndShare);
}

std::string SortBallGenerator::PuzzleKey(const SortBallBoard& board) {
  int colours = 0;
  for (const std::vector<int>& tube : board.Tubes())
    for (int colour : tube) colours = std::max(colours, colour + 1);
  std::vector<int> rename(colours);
  std::iota(rename.begin(), rename.end(), 0);
  std::string best;
  std::vector<std::string> tubes(board.TubeCount());
  do {
    for (int t = 0; t < board.TubeCount(); ++t) {
      tubes[t].clear();
      for (int colour : board.Tube(t)) tubes[t].push_back(static_cast<char>('a' + rename[colour]));
    }
    std::sort(tubes.begin(), tubes.end());
    std::string key = std::to_string(board.Capacity());
    for (const std::string& tube : tubes) key += "|" + tube;
    if (best.empty() || key < best) best = key;
  } while (colours <= 7 && std::next_permutation(rename.begin(), rename.end()));
  return best;
}

std::optional<SortBallGeneratedLevel> SortBallGenerator::Generate(int level, int variant) const {
  const SortBallLevelPlan plan = PlanFor(level);
  Random random(seed_ ^ (0x2545f4914f6cdd1dull * static_cast<std::uint64_t>(level)) ^
                (0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(variant)));
  const SortBallSolver::Options exhaustive{SortBallSolver::Search::Exhaustive, kMaxStates};

  std::vector<SortBallGeneratedLevel> proven;
  int deals = 0;
  const int wanted = plan.deal == Deal::Tutorial ? 1 : kCandidates;
  while (static_cast<int>(proven.size()) < wanted && deals < kMaxDeals) {
    ++deals;
    SortBallBoard board = DealBoard(plan, random);
    // A tube complete from the start is a part of the level already solved.
    if (plan.deal != Deal::Tutorial && HasCompleteTube(board)) continue;
    SortBall_LevelGame record = board.ToLevel();
    if (!SortBallBoard::Validate(record).empty()) continue;
    SortBallSolution solution = SortBallSolver::Solve(board, exhaustive);
    if (!solution.solved || !solution.stats.exhaustive) continue;
    SortBallGeneratedLevel candidate;
    candidate.number = level;
    candidate.level = std::move(record);
    candidate.stats = solution.stats;
    candidate.difficulty = Difficulty(solution.stats);
    proven.push_back(std::move(candidate));
  }
  if (proven.empty()) return std::nullopt;

  // Within a band the pick moves from the easier candidates to the hardest.
  std::stable_sort(proven.begin(), proven.end(), [](const SortBallGeneratedLevel& a, const SortBallGeneratedLevel& b) {
    return a.difficulty < b.difficulty;
  });
  const int span = std::max(1, plan.lastLevel - plan.firstLevel);
  const double quantile = 0.15 + 0.85 * static_cast<double>(level - plan.firstLevel) / span;
  const size_t pick = static_cast<size_t>(std::lround(quantile * static_cast<double>(proven.size() - 1)));
  SortBallGeneratedLevel chosen = std::move(proven[std::min(pick, proven.size() - 1)]);
  chosen.dealsTried = deals;
  return chosen;
}

std::vector<std::optional<SortBallGeneratedLevel>> SortBallGenerator::GenerateLevels(int first, int last,
                                                                                     int jobs) const {
  const int count = std::max(0, last - first + 1);
  std::vector<std::optional<SortBallGeneratedLevel>> levels(count);
  std::atomic<int> next{0};
  {
    std::vector<std::jthread> workers;
    for (int j = 0; j < std::min(std::max(1, jobs), count); ++j) {
      workers.emplace_back([&] {
        for (int i; (i = next++) < count;) levels[i] = Generate(first + i);
      });
    }
  }
  constexpr int kMaxVariants = 50;
  std::set<std::string> seen;
  for (int i = 0; i < count; ++i) {
    auto key = [](const SortBallGeneratedLevel& made) { return PuzzleKey(*SortBallBoard::FromLevel(made.level)); };
    for (int variant = 1; levels[i] && seen.count(key(*levels[i])) && variant <= kMaxVariants; ++variant)
      levels[i] = Generate(first + i, variant);
    if (levels[i] && !seen.insert(key(*levels[i])).second) levels[i].reset();
  }
  return levels;
}

}  // namespace Quorvale::SortBall
