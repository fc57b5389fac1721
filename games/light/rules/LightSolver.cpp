/*
 * Searches depth first, with undo, for openings that join the bulbs to sources, then turns them
 * into taps. Solve builds a Search, which lists the masks each cell can reach; SolveFrom takes the
 * bulbs in order, and Extend walks from one until it meets the tree, then calls SolveFrom for the
 * next. The recursion shares required_, inTree_, onPath_ and path_, so a failed branch has to put
 * them back before another is tried. Taps reads required_ and has an answer only after Run
 * succeeded.
 */
#include "games/light/rules/LightSolver.hpp"

#include <algorithm>
#include <cstdlib>

namespace Quorvale::Brenlow::Puzzle {

namespace {

// Bit n stands for side n: left and right open, {1, 0, 1, 0}, gives 1 | 4 = 5.
int MaskOf(const Openings& o) { return o[0] | (o[1] << 1) | (o[2] << 2) | (o[3] << 3); }

class Search {
 public:
  Search(const LightBoard& b, std::uint64_t budget) : b_(b), budget_(budget) {
    const int n = b.col() * b.row();
    required_.assign(static_cast<std::size_t>(n), 0);
    inTree_.assign(static_cast<std::size_t>(n), false);
    onPath_.assign(static_cast<std::size_t>(n), false);
    reachable_.assign(static_cast<std::size_t>(n), {});
    for (int y = 0; y < b.row(); ++y)
      for (int x = 0; x < b.col(); ++x) {
        const auto& c = b.At(x, y);
        if (!c) continue;
        const int i = b.Index(x, y);
        // Every turn the cell's taps can reach, as an opening mask, with the taps it takes.
        for (int t = 0; t < 4; ++t) {
          int m = MaskOf(Turn(c->openings, t * c->numberOfRotate));
          bool seen = false;
          // Different tap counts can give the same mask; t rises, so the entry kept is the one
          // with the fewest taps.
          for (auto& r : reachable_[static_cast<std::size_t>(i)]) seen = seen || r.mask == m;
          if (!seen) reachable_[static_cast<std::size_t>(i)].push_back({m, t});
          if (c->numberOfRotate == 0) break;
        }
        if (c->isSource) inTree_[static_cast<std::size_t>(i)] = true;
        if (c->isBulb) bulbs_.push_back(i);
      }
  }

  bool Run() { return SolveFrom(0); }
  std::uint64_t steps() const { return steps_; }

  std::vector<Tap> Taps() const {
    std::vector<Tap> out;
    for (int i = 0; i < static_cast<int>(required_.size()); ++i) {
      int need = required_[static_cast<std::size_t>(i)];
      if (!need) continue;
      int best = -1;
      // A mask may open more sides than needed; among those that cover need, the fewest taps win.
      for (const auto& r : reachable_[static_cast<std::size_t>(i)])
        if ((r.mask & need) == need && (best < 0 || r.taps < best)) best = r.taps;
      for (int k = 0; k < best; ++k) out.push_back({i % b_.col(), i / b_.col()});
    }
    return out;
  }

 private:
  struct Reach {
    int mask;
    int taps;
  };

  bool Fits(int i, int mask) const {
    for (const auto& r : reachable_[static_cast<std::size_t>(i)])
      if ((r.mask & mask) == mask) return true;
    return false;
  }

  bool SolveFrom(std::size_t k) {
    if (k == bulbs_.size()) return true;
    const int bulb = bulbs_[k];
    if (inTree_[static_cast<std::size_t>(bulb)]) return SolveFrom(k + 1);
    // path_ still holds the earlier bulbs' paths, so its present length marks where this bulb's
    // path begins.
    return Extend(bulb, -1, k, path_.size());
  }

  int DistanceToTree(int i) const {
    // Distance is counted in grid steps; 1 << 20 is the answer while the tree is empty, as on a
    // board without a source.
    int x = i % b_.col(), y = i / b_.col(), best = 1 << 20;
    for (int j = 0; j < static_cast<int>(inTree_.size()); ++j)
      if (inTree_[static_cast<std::size_t>(j)])
        best = std::min(best, std::abs(j % b_.col() - x) + std::abs(j / b_.col() - y));
    return best;
  }

  // Walks a path from `cur` (entered through side `inSide`, -1 at the bulb) toward the tree.
  bool Extend(int cur, int inSide, std::size_t k, std::size_t start) {
    if (++steps_ > budget_) return false;
    const int cx = cur % b_.col(), cy = cur / b_.col();
    struct Option {
      int next, side, dist;
    };
    std::vector<Option> options;
    for (int d = 0; d < 4; ++d) {
      int nx = cx + kDirX[d], ny = cy + kDirY[d];
      if (!b_.InGrid(nx, ny) || !b_.At(nx, ny)) continue;
      int side = SideToward(kDirX[d], kDirY[d]);
      if (side == inSide) continue;
      int next = b_.Index(nx, ny);
      if (onPath_[static_cast<std::size_t>(next)]) continue;
      options.push_back({next, side, inTree_[static_cast<std::size_t>(next)] ? -1 : DistanceToTree(next)});
    }
    // Tree neighbours carry -1 and go first, then cells nearer the tree. The order steers the
    // search but drops no option.
    std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& o) { return a.dist < o.dist; });
    const auto ci = static_cast<std::size_t>(cur);
    const int before = required_[ci];
    onPath_[ci] = true;
    for (const Option& o : options) {
      // The needs add up: entering by left (1) and leaving by right (4) asks for 5, so one turn
      // must open both sides at once.
      const int mine = before | (1 << o.side) | (inSide >= 0 ? (1 << inSide) : 0);
      if (!Fits(cur, mine)) continue;
      const auto ni = static_cast<std::size_t>(o.next);
      const int back = 1 << Opposite(o.side);
      const auto& nc = *b_.At(o.next % b_.col(), o.next / b_.col());
      if (inTree_[ni]) {
        // The tree cell must keep the openings it already owes, so a new branch cannot break a
        // path joined earlier.
        if (!Fits(o.next, required_[ni] | back)) continue;
        // Joined: the path becomes part of the tree, then the remaining bulbs are tried.
        const int nextBefore = required_[ni];
        required_[ci] = mine;
        required_[ni] |= back;
        path_.push_back(cur);
        std::vector<int> added;
        // From start on, the cells move from the path to the tree, so later bulbs can join at
        // them.
        for (std::size_t q = start; q < path_.size(); ++q) {
          const int p = path_[q];
          onPath_[static_cast<std::size_t>(p)] = false;
          if (!inTree_[static_cast<std::size_t>(p)]) {
            inTree_[static_cast<std::size_t>(p)] = true;
            added.push_back(p);
          }
        }
        if (SolveFrom(k + 1)) return true;
        // The remaining bulbs failed with this path, so the join is undone and the next option
        // starts from the state before it.
        for (int a : added) inTree_[static_cast<std::size_t>(a)] = false;
        for (std::size_t q = start; q < path_.size(); ++q) onPath_[static_cast<std::size_t>(path_[q])] = true;
        path_.pop_back();
        required_[ni] = nextBefore;
        required_[ci] = before;
        // Once the budget is spent, the callers stop here one after another instead of trying
        // their other options.
        if (steps_ > budget_) break;
        continue;
      }
      if (nc.isBulb || nc.isSource) continue;  // a bulb or a source has one opening: never a way through
      required_[ci] = mine;
      path_.push_back(cur);
      bool done = Extend(o.next, Opposite(o.side), k, start);
      if (done) return true;
      path_.pop_back();
      required_[ci] = before;
      if (steps_ > budget_) break;
    }
    onPath_[ci] = false;
    return false;
  }

  const LightBoard& b_;
  std::uint64_t budget_;
  std::uint64_t steps_ = 0;
  // Per cell, the mask of sides its paths use; 0 for a cell on no path.
  std::vector<int> required_;
  std::vector<bool> inTree_;
  std::vector<bool> onPath_;
  std::vector<std::vector<Reach>> reachable_;
  std::vector<int> bulbs_;
  std::vector<int> path_;
};

}  // namespace

SolveResult LightSolver::Solve(const LightBoard& board, std::uint64_t stepBudget) {
  SolveResult out;
  Search s(board, stepBudget);
  bool found = s.Run();
  out.steps = s.steps();
  // Either the options or the budget ran out; in the second case steps reads stepBudget + 1.
  if (!found) return out;
  out.taps = s.Taps();
  LightBoard check = board;
  for (const Tap& t : out.taps) check.Apply(t);
  out.solved = check.IsWon();
  if (!out.solved) out.taps.clear();
  return out;
}

}  // namespace Quorvale::Brenlow::Puzzle
