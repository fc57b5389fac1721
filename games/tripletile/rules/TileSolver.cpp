#include "games/tripletile/rules/TileSolver.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <unordered_set>

namespace Quorvale::Tesselot {

namespace {

int CountOf(const std::vector<int>& tray, int kind) {
  return static_cast<int>(std::count(tray.begin(), tray.end(), kind));
}

// How many tiles under `p` would become free once it is gone: those whose only cover it is.
int Uncovers(const TileBoard& board, const Place& p) {
  if (p.z < 1) return 0;
  int n = 0;
  for (int e = FirstDir(p.z); e < FirstDir(p.z) + 4; ++e) {
    const Place q{p.z - 1, p.y + kDirY[e], p.x + kDirX[e]};
    if (!board.Has(q)) continue;
    bool other = false;
    for (int d = FirstDir(q.z); d < FirstDir(q.z) + 4 && !other; ++d) {
      Place above{q.z + 1, q.y + kDirY[d], q.x + kDirX[d]};
      other = !(above == p) && board.Has(above);
    }
    n += !other;
  }
  return n;
}

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// The position: which tiles are gone and how many of each kind wait (the tray keeps kinds together,
// so the counts say all that matters of it).
std::uint64_t Key(const TripleGame& g) {
  std::uint64_t h = g.board().PlacesHash();
  // Kinds are small numbers; their counts in the tray, in kind order, finish the key.
  int counts[64] = {};
  for (int k : g.tray()) ++counts[k & 63];
  for (int k = 0; k < 64; ++k)
    if (counts[k]) h = Mix(h ^ static_cast<std::uint64_t>(k * 8 + counts[k] + 1000));
  return h;
}

struct Search {
  long budget = 0;
  long nodes = 0;
  std::unordered_set<std::uint64_t> seen;
  std::vector<Place> path;
  // The positions one move deeper than each depth, assigned to rather than made anew, so that their
  // lists keep their room (a deque: a position deeper down never moves one in use above it).
  std::deque<TripleGame> below;

  bool Run(const TripleGame& g, std::size_t depth = 0) {
    if (g.won()) return true;
    if (g.lost() || ++nodes > budget) return false;
    if (!seen.insert(Key(g)).second) return false;
    if (below.size() <= depth) below.emplace_back();
    for (const Place& p : TileSolver::RankedMoves(g)) {
      TripleGame& next = below[depth];
      next = g;
      next.Take(p);
      path.push_back(p);
      if (Run(next, depth + 1)) return true;
      path.pop_back();
      if (nodes > budget) return false;
    }
    return false;
  }
};

}  // namespace

std::vector<Place> TileSolver::RankedMoves(const TripleGame& game) {
  struct Ranked {
    Place p;
    int group, uncovers, order;
  };
  std::vector<Ranked> ranked;
  const auto free = game.FreeTiles();
  ranked.reserve(free.size());
  const auto before = [](const Ranked& a, const Ranked& b) {
    if (a.group != b.group) return a.group < b.group;
    return a.uncovers > b.uncovers;
  };
  // Each placed after the last one it does not go before: the order a stable sort gives, without
  // the buffer std::stable_sort takes for it (the search ranks the moves of every position it sees).
  for (std::size_t i = 0; i < free.size(); ++i) {
    const Place& p = free[i];
    int waiting = CountOf(game.tray(), game.board().KindAt(p));
    int group = waiting == 2 ? 0 : waiting == 1 ? 1 : 2;
    const Ranked r{p, group, Uncovers(game.board(), p), static_cast<int>(i)};
    auto at = ranked.end();
    while (at != ranked.begin() && before(r, *(at - 1))) --at;
    ranked.insert(at, r);
  }
  // Two free tiles of one kind that uncover nothing are the same move; keep the first.
  std::vector<Place> out;
  out.reserve(ranked.size());
  std::vector<int> plainKinds;
  plainKinds.reserve(ranked.size());
  for (const Ranked& r : ranked) {
    int kind = game.board().KindAt(r.p);
    if (r.uncovers == 0) {
      if (std::find(plainKinds.begin(), plainKinds.end(), kind) != plainKinds.end()) continue;
      plainKinds.push_back(kind);
    }
    out.push_back(r.p);
  }
  return out;
}

SolveResult TileSolver::Solve(const TripleGame& start, long budget) {
  Search s;
  s.budget = budget;
  SolveResult r;
  r.won = s.Run(start);
  r.nodes = s.nodes;
  if (r.won) r.order = std::move(s.path);
  return r;
}

SolveResult TileSolver::PlayPlain(const TripleGame& start) {
  TripleGame g = start;
  SolveResult r;
  while (!g.won() && !g.lost()) {
    auto moves = RankedMoves(g);
    if (moves.empty()) break;
    g.Take(moves.front());
    r.order.push_back(moves.front());
    ++r.nodes;
  }
  r.won = g.won();
  return r;
}

SolveResult TileSolver::PlayGreedy(const TripleGame& start) {
  TripleGame g = start;
  SolveResult r;
  while (!g.won() && !g.lost()) {
    const auto free = g.FreeTiles();
    if (free.empty()) break;
    std::size_t best = 0;
    std::array<int, 3> bestScore{-1, -1, -1};
    for (std::size_t i = 0; i < free.size(); ++i) {
      const int kind = g.board().KindAt(free[i]);
      int inSight = 0;
      for (const Place& q : free) inSight += g.board().KindAt(q) == kind;
      const std::array<int, 3> score{CountOf(g.tray(), kind), inSight, Uncovers(g.board(), free[i])};
      if (score > bestScore) {
        bestScore = score;
        best = i;
      }
    }
    g.Take(free[best]);
    r.order.push_back(free[best]);
    ++r.nodes;
  }
  r.won = g.won();
  return r;
}

LevelMeasure MeasureLevel(const LevelShape& shape, int level, int draws, std::uint64_t seed, int slots) {
  LevelMeasure m;
  if (draws <= 0) return m;
  int solved = 0, plain = 0, greedy = 0;
  const int n = shape.Tiles();
  for (int d = 0; d < draws; ++d) {
    std::mt19937_64 rng(seed + static_cast<std::uint64_t>(d));
    TripleGame g(shape, DrawKinds(n, level, rng), slots);
    SolveResult s = TileSolver::Solve(g);
    solved += s.won;
    m.nodes += s.nodes;
    plain += TileSolver::PlayPlain(g).won;
    greedy += TileSolver::PlayGreedy(g).won;
  }
  m.solvedShare = static_cast<double>(solved) / draws;
  m.plainShare = static_cast<double>(plain) / draws;
  m.greedyShare = static_cast<double>(greedy) / draws;
  return m;
}

}  // namespace Quorvale::Tesselot
