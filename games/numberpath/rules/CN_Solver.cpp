#include "games/numberpath/rules/CN_Solver.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>

#include "games/numberpath/rules/CN_PathRules.hpp"

namespace Quorvale::ChainsNumber {

namespace {

constexpr int kTable = CN_LevelFile::kMaxNumber + 1;

class Search {
 public:
  Search(const CN_Level& level, int limit, std::int64_t budget) : limit_(limit), budget_(budget) {
    col_ = level.col;
    row_ = level.row;
    const int size = col_ * row_;
    open_.assign(static_cast<size_t>(size), 0);
    shownNum_.assign(static_cast<size_t>(size), 0);
    shownAt_.fill(-1);
    for (const CN_Level::Grid& g : level.grid) {
      if (g.num <= 0) continue;
      const int p = g.y * col_ + g.x;
      open_[static_cast<size_t>(p)] = 1;
      n_ = std::max(n_, g.num);
      if (g.num == 1) start_ = p;
    }
    for (const CN_Level::Grid& g : level.grid) {
      if (g.num <= 0) continue;
      if (g.show || g.num == n_ || g.num == 1) {
        const int p = g.y * col_ + g.x;
        shownNum_[static_cast<size_t>(p)] = g.num;
        shownAt_[static_cast<size_t>(g.num)] = p;
      }
    }
    neighbours_.assign(static_cast<size_t>(size) * 8, -1);
    neighbourCount_.assign(static_cast<size_t>(size), 0);
    for (int p = 0; p < size; ++p) {
      if (!open_[static_cast<size_t>(p)]) continue;
      const int x = p % col_, y = p / col_;
      for (int d = 0; d < 8; ++d) {
        const int nx = x + CN_PathRules::kAroundX[d], ny = y + CN_PathRules::kAroundY[d];
        if (nx < 0 || ny < 0 || nx >= col_ || ny >= row_) continue;
        if (open_[static_cast<size_t>(ny * col_ + nx)])
          neighbours_[static_cast<size_t>(p) * 8 + neighbourCount_[static_cast<size_t>(p)]++] = ny * col_ + nx;
      }
    }
    // The next shown number at or after each step, for the reach test.
    nextShown_.fill(0);
    int upcoming = 0;
    for (int t = n_; t >= 1; --t) {
      if (shownAt_[static_cast<size_t>(t)] >= 0) upcoming = t;
      nextShown_[static_cast<size_t>(t)] = upcoming;
    }
    // The numbers each hidden cell can carry: not shown, and within reach of every shown number.
    allowed_.assign(static_cast<size_t>(size), {});
    highest_.assign(static_cast<size_t>(size), 0);
    expiring_.assign(static_cast<size_t>(kTable + 1), {});
    for (int p = 0; p < size; ++p) {
      if (!open_[static_cast<size_t>(p)] || shownNum_[static_cast<size_t>(p)]) continue;
      for (int t = 2; t < n_; ++t) {
        if (shownAt_[static_cast<size_t>(t)] >= 0) continue;
        bool ok = true;
        for (int s = 1; s <= n_ && ok; ++s) {
          const int q = shownAt_[static_cast<size_t>(s)];
          if (q >= 0 && std::abs(t - s) < Dist(p, q)) ok = false;
        }
        if (ok) {
          allowed_[static_cast<size_t>(p)].set(static_cast<size_t>(t));
          highest_[static_cast<size_t>(p)] = t;
        }
      }
      expiring_[static_cast<size_t>(highest_[static_cast<size_t>(p)])].push_back(p);
    }
    visited_.assign(static_cast<size_t>(size), 0);
    mark_.assign(static_cast<size_t>(size), 0);
  }

  CN_SolveResult Run() {
    CN_SolveResult r;
    if (start_ < 0) return r;
    visited_[static_cast<size_t>(start_)] = 1;
    path_.push_back(start_);
    if (FullCheck(start_, 1)) Dfs(start_, 1);
    r.solutions = solutions_;
    r.exhausted = !outOfBudget_;
    r.nodes = nodes_;
    r.first = first_;
    return r;
  }

 private:
  // The open cells around p, as a range.
  struct Around {
    const int* b;
    const int* e;
    const int* begin() const { return b; }
    const int* end() const { return e; }
  };
  Around Neighbours(int p) const {
    const int* first = neighbours_.data() + static_cast<size_t>(p) * 8;
    return {first, first + neighbourCount_[static_cast<size_t>(p)]};
  }

  int Dist(int a, int b) const { return std::max(std::abs(a % col_ - b % col_), std::abs(a / col_ - b / col_)); }

  // The cells left must stay one piece with the head.
  bool Connected(int head, int left) {
    ++stamp_;
    int reached = 0;
    stack_.clear();
    stack_.push_back(head);
    mark_[static_cast<size_t>(head)] = stamp_;
    while (!stack_.empty()) {
      const int p = stack_.back();
      stack_.pop_back();
      for (int q : Neighbours(p)) {
        if (visited_[static_cast<size_t>(q)] || mark_[static_cast<size_t>(q)] == stamp_) continue;
        mark_[static_cast<size_t>(q)] = stamp_;
        ++reached;
        stack_.push_back(q);
      }
    }
    return reached == left;
  }

  // A cell left must keep a way in and a way out (the end only a way in).
  bool HasTwoWays(int p, int head) const {
    int degree = 0;
    for (int q : Neighbours(p))
      if (!visited_[static_cast<size_t>(q)] || q == head) ++degree;
    return degree >= 2;
  }

  // Every check over the whole board, for the start: one piece, no cell cut off, at most the end as
  // a dead end, and every hidden cell with a number still to carry.
  bool FullCheck(int head, int k) {
    const int left = n_ - k;
    if (left == 0) return true;
    if (!Connected(head, left)) return false;
    const int end = shownAt_[static_cast<size_t>(n_)];
    for (int p = 0; p < col_ * row_; ++p) {
      if (!open_[static_cast<size_t>(p)] || visited_[static_cast<size_t>(p)]) continue;
      if (!shownNum_[static_cast<size_t>(p)] && highest_[static_cast<size_t>(p)] <= k) return false;
      if (p != end && left > 1 && !HasTwoWays(p, head)) return false;
    }
    return true;
  }

  // The same after a step from `previous` to `head`, checking only what the step can change: the
  // hidden cells whose last possible number has just passed, and the cells around `previous`, the
  // only ones that lose a way (the others keep theirs, as the search only ever takes cells away).
  bool Feasible(int head, int previous, int k) {
    const int left = n_ - k;
    if (left == 0) return true;
    for (int p : expiring_[static_cast<size_t>(k)])
      if (!visited_[static_cast<size_t>(p)]) return false;
    if (left > 1) {
      const int end = shownAt_[static_cast<size_t>(n_)];
      for (int p : Neighbours(previous))
        if (!visited_[static_cast<size_t>(p)] && p != end && !HasTwoWays(p, head)) return false;
    }
    return Connected(head, left);
  }

  void Enter(int p, int previous, int k) {
    visited_[static_cast<size_t>(p)] = 1;
    path_.push_back(p);
    if (Feasible(p, previous, k)) Dfs(p, k);
    path_.pop_back();
    visited_[static_cast<size_t>(p)] = 0;
  }

  void Dfs(int head, int k) {
    if (solutions_ >= limit_ || outOfBudget_) return;
    if (++nodes_ > budget_) {
      outOfBudget_ = true;
      return;
    }
    if (k == n_) {
      if (solutions_++ == 0) first_ = path_;
      return;
    }
    const int next = k + 1;
    const int shown = shownAt_[static_cast<size_t>(next)];
    if (shown >= 0) {
      if (!visited_[static_cast<size_t>(shown)] && Dist(head, shown) == 1) Enter(shown, head, next);
      return;
    }
    const int ahead = nextShown_[static_cast<size_t>(next)];
    for (int q : Neighbours(head)) {
      if (visited_[static_cast<size_t>(q)] || shownNum_[static_cast<size_t>(q)]) continue;
      if (!allowed_[static_cast<size_t>(q)].test(static_cast<size_t>(next))) continue;
      if (ahead > 0 && Dist(q, shownAt_[static_cast<size_t>(ahead)]) > ahead - next) continue;
      Enter(q, head, next);
      if (solutions_ >= limit_ || outOfBudget_) return;
    }
  }

  int col_ = 0, row_ = 0, n_ = 0, start_ = -1;
  int limit_;
  std::int64_t budget_;
  std::vector<std::uint8_t> open_;
  std::vector<int> shownNum_;
  std::array<int, kTable + 1> shownAt_{};
  std::array<int, kTable + 1> nextShown_{};
  std::vector<int> neighbours_;  // eight slots a cell
  std::vector<int> neighbourCount_;
  std::vector<std::bitset<kTable + 1>> allowed_;
  std::vector<int> highest_;
  std::vector<std::vector<int>> expiring_;  // by number: the hidden cells that can carry nothing later
  std::vector<std::uint8_t> visited_;
  std::vector<int> mark_;
  int stamp_ = 0;
  std::vector<int> stack_;
  std::vector<int> path_;
  std::vector<int> first_;
  int solutions_ = 0;
  bool outOfBudget_ = false;
  std::int64_t nodes_ = 0;
};

}  // namespace

CN_SolveResult CN_Solver::Count(const CN_Level& level, int limit, std::int64_t budget) {
  return Search(level, limit, budget).Run();
}

}  // namespace Quorvale::ChainsNumber
