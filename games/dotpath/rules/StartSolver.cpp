/*
 * Counts the strokes from a given start through all free dots, stopping at a cap or a node budget.
 * The level form of Solve validates, finds the start and passes the board's matrix to the other
 * form, which runs one Search. Run rejects hopeless starts once, then Dfs enters and leaves cells
 * while Promising cuts branches that cannot finish.
 */
#include "games/dotpath/rules/StartSolver.hpp"

#include <array>

namespace Trazel {
namespace {

constexpr std::array<int, 4> kDx{0, 0, 1, -1};
constexpr std::array<int, 4> kDy{1, -1, 0, 0};

// Between steps left_ equals the number of cells set in free_, and path_ runs from the start to
// the head. Run does not put the start back or clear result_, so an object serves one Run.
class Search {
 public:
  Search(const std::vector<std::vector<int>>& columns, Cell start, int cap, int64_t budget)
      : cap_(cap), budget_(budget) {
    w_ = static_cast<int>(columns.size());
    h_ = w_ > 0 ? static_cast<int>(columns[0].size()) : 0;
    free_.assign(static_cast<size_t>(w_ * h_), 0);
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y < h_ && y < static_cast<int>(columns[x].size()); ++y)
        if (columns[x][y] == kFree) {
          free_[Idx(x, y)] = 1;
          ++left_;
        }
    start_ = start;
    // Holds the neighbours inside the grid, walls included, so each use must still test free_.
    neighbours_.resize(free_.size());
    for (int x = 0; x < w_; ++x)
      for (int y = 0; y < h_; ++y)
        for (int d = 0; d < 4; ++d) {
          const int nx = x + kDx[d], ny = y + kDy[d];
          if (nx >= 0 && nx < w_ && ny >= 0 && ny < h_) neighbours_[Idx(x, y)].push_back(Idx(nx, ny));
        }
    seen_.assign(free_.size(), 0);
  }

  SolveResult Run() {
    if (start_.x < 0 || start_.x >= w_ || start_.y < 0 || start_.y >= h_) return result_;
    const int s = Idx(start_.x, start_.y);
    // A start that arrives as a free dot must leave the count, or left_ could not reach 0.
    if (free_[s]) {
      free_[s] = 0;
      --left_;
    }
    if (!ParityHolds(s)) return result_;
    path_.push_back(s);
    ++result_.nodes;
    Dfs(s);
    return result_;
  }

 private:
  int Idx(int x, int y) const { return x * h_ + y; }
  Cell CellOf(int i) const { return {i / h_, i % h_}; }

  // A stroke of n cells from a cell of colour c alternates colours: ceil(n / 2) of c, the rest other.
  bool ParityHolds(int s) const {
    // The start is counted here, so Run must have cleared it in free_ before. On a full 3 x 3
    // board a corner start gives 5 and 4 and passes; the middle of an edge gives 4 and 5 and
    // fails.
    int same = 1, other = 0;
    const int colour = (s / h_ + s % h_) & 1;
    for (size_t i = 0; i < free_.size(); ++i)
      if (free_[i]) ++(((static_cast<int>(i) / h_ + static_cast<int>(i) % h_) & 1) == colour ? same : other);
    const int n = same + other;
    return same == (n + 1) / 2 && other == n / 2;
  }

  int FreeDegree(int i) const {
    int d = 0;
    for (int n : neighbours_[i]) d += free_[n];
    return d;
  }

  // Every free dot is still reachable from the head, and at most one of them has a single way in.
  bool Promising(int head) {
    if (left_ == 0) return true;
    // A new stamp makes all earlier marks in seen_ stale at once, without clearing the array.
    ++stamp_;
    int reached = 0, ends = 0;
    stack_.clear();
    for (int n : neighbours_[head])
      if (free_[n] && seen_[n] != stamp_) {
        seen_[n] = stamp_;
        stack_.push_back(n);
      }
    while (!stack_.empty()) {
      const int i = stack_.back();
      stack_.pop_back();
      ++reached;
      bool touchesHead = false;
      int degree = 0;
      for (int n : neighbours_[i]) {
        degree += free_[n];
        touchesHead = touchesHead || n == head;
        if (free_[n] && seen_[n] != stamp_) {
          seen_[n] = stamp_;
          stack_.push_back(n);
        }
      }
      // Such a dot can be entered but not left, so it must end the stroke, and a stroke has only
      // one end.
      if (degree + (touchesHead ? 1 : 0) <= 1 && ++ends > 1) return false;
    }
    // Further steps only take free cells away, so a dot cut off now stays cut off.
    return reached == left_;
  }

  void Dfs(int head) {
    if (Done()) return;
    if (left_ == 0) {
      // The first stroke is copied from path_; later ones only raise the count.
      if (result_.strokes++ == 0) {
        result_.found = true;
        for (int i : path_) result_.stroke.push_back(CellOf(i));
      }
      return;
    }
    if (!Promising(head)) return;
    // A free neighbour with no other way in must come last: while others remain, it is a trap.
    for (int n : neighbours_[head]) {
      if (!free_[n]) continue;
      if (left_ > 1 && FreeDegree(n) == 0) continue;
      // Counted before the cell is taken, so stopping here leaves nothing to undo at this level;
      // nodes then stands one above the budget.
      if (++result_.nodes > budget_) {
        result_.exhausted = true;
        return;
      }
      free_[n] = 0;
      --left_;
      path_.push_back(n);
      Dfs(n);
      path_.pop_back();
      ++left_;
      free_[n] = 1;
      if (Done()) return;
    }
  }

  bool Done() const { return result_.strokes >= cap_ || result_.exhausted; }

  int w_ = 0, h_ = 0, left_ = 0, cap_ = 1;
  int64_t budget_ = 0;
  Cell start_{};
  std::vector<char> free_;
  std::vector<std::vector<int>> neighbours_;
  std::vector<int> path_, stack_;
  std::vector<unsigned> seen_;
  unsigned stamp_ = 0;
  SolveResult result_;
};

}  // namespace

SolveResult StartSolver::Solve(const std::vector<std::vector<int>>& columns, Cell start, int cap, int64_t nodeBudget) {
  // A cap of 0 would make Done true at once and end the search before its first step, so 1 is the
  // least.
  Search s(columns, start, cap < 1 ? 1 : cap, nodeBudget);
  return s.Run();
}

SolveResult StartSolver::Solve(const Level& level, int cap, int64_t nodeBudget) {
  Cell start;
  // An invalid level gives the same found = false as a level without a stroke.
  if (!ValidateLevel(level).empty() || !StrokeBoard::FindStart(level, &start)) return {};
  StrokeBoard b;
  b.Load(level);
  return Solve(b.Columns(), start, cap, nodeBudget);
}

}  // namespace Trazel
