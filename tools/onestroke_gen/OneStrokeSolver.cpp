#include "tools/onestroke_gen/OneStrokeSolver.hpp"

#include <algorithm>
#include <map>
#include <random>
#include <unordered_set>

namespace Quorvale::OneStroke {

namespace {

struct Pair {
  int u = 0, v = 0;  // vertex slots; a one-way pair runs from u to v
  int count = 0;
  bool oneWay = false;
};

struct Search {
  std::vector<Pair> pairs;
  std::vector<std::vector<int>> incident;  // pairs at each vertex
  std::vector<int> degree;                 // passes left at each vertex
  std::vector<int> lockedIn, lockedOut;    // one-way passes left into and out of each vertex
  std::vector<int> path;
  int total = 0;
  // States already shown to have no finish, by a hash of the head and the passes left: the same
  // state is reached by many orders of the same steps.
  std::vector<std::vector<uint64_t>> passKey;  // [pair][passes left]
  std::vector<uint64_t> headKey;
  uint64_t hash = 0;
  std::unordered_set<uint64_t> failed;
  int64_t nodes = 0, deadEnds = 0, budget = 0;
  bool gaveUp = false;

  // Scratch of the reachability check, kept to spare an allocation per step.
  mutable std::vector<char> seen;
  mutable std::vector<int> stack;

  bool Prunes(int current) const {
    const int n = static_cast<int>(degree.size());
    // A stroke from the head enters every other ball as often as it leaves it (the end once more), so
    // one-way passes may fill at most half of a ball's passes, rounded towards the end's extra entry.
    int odd = 0, mustEnd = 0;
    bool currentOdd = false;
    for (int v = 0; v < n; ++v) {
      const size_t i = static_cast<size_t>(v);
      if (degree[i] % 2) {
        ++odd;
        if (v == current) currentOdd = true;
      }
      if (v == current) continue;
      if (2 * lockedOut[i] > degree[i]) return true;
      const int surplus = 2 * lockedIn[i] - degree[i];
      if (surplus > 1) return true;
      if (surplus == 1) ++mustEnd;
    }
    if (mustEnd > 1) return true;
    const size_t c = static_cast<size_t>(current);
    if (2 * lockedOut[c] - degree[c] > 1 || 2 * lockedIn[c] > degree[c]) return true;
    if (odd > 2 || (odd == 2 && !currentOdd)) return true;
    // Every pass left must be reachable from the head.
    seen.assign(static_cast<size_t>(n), 0);
    stack.assign(1, current);
    seen[static_cast<size_t>(current)] = 1;
    while (!stack.empty()) {
      const int v = stack.back();
      stack.pop_back();
      for (int p : incident[static_cast<size_t>(v)]) {
        const Pair& pr = pairs[static_cast<size_t>(p)];
        if (pr.count <= 0) continue;
        const int w = pr.u == v ? pr.v : pr.u;
        if (!seen[static_cast<size_t>(w)]) {
          seen[static_cast<size_t>(w)] = 1;
          stack.push_back(w);
        }
      }
    }
    for (int v = 0; v < n; ++v)
      if (degree[v] > 0 && !seen[static_cast<size_t>(v)]) return true;
    return false;
  }

  void Take(Pair& p, int from, int to, int delta) {
    const size_t pi = static_cast<size_t>(&p - pairs.data());
    hash ^= passKey[pi][static_cast<size_t>(p.count)];
    p.count -= delta;
    hash ^= passKey[pi][static_cast<size_t>(p.count)];
    degree[static_cast<size_t>(from)] -= delta;
    degree[static_cast<size_t>(to)] -= delta;
    if (p.oneWay) {
      lockedOut[static_cast<size_t>(p.u)] -= delta;
      lockedIn[static_cast<size_t>(p.v)] -= delta;
    }
  }

  bool Walk(int current, int left) {
    if (left == 0) return true;
    if (++nodes > budget) {
      gaveUp = true;
      return false;
    }
    const uint64_t state = hash ^ headKey[static_cast<size_t>(current)];
    if (failed.contains(state)) {
      ++deadEnds;
      return false;
    }
    for (int pi : incident[static_cast<size_t>(current)]) {
      Pair& p = pairs[static_cast<size_t>(pi)];
      if (p.count <= 0) continue;
      if (p.oneWay && p.u != current) continue;
      const int next = p.u == current ? p.v : p.u;
      Take(p, current, next, 1);
      if (Prunes(next)) {
        ++deadEnds;
      } else {
        path.push_back(next);
        if (Walk(next, left - 1)) return true;
        path.pop_back();
        if (gaveUp) {
          Take(p, current, next, -1);
          return false;
        }
        ++deadEnds;
      }
      Take(p, current, next, -1);
    }
    failed.insert(state);
    return false;
  }
};

}  // namespace

SolveResult OneStrokeSolver::Solve(const OneStroke_Level& level) const {
  SolveResult result;
  Search s;
  s.budget = budget_;
  std::map<std::string, int> slot;
  std::vector<std::string> names;
  for (const Vertice& v : level.vertices)
    if (slot.emplace(v.id, static_cast<int>(names.size())).second) names.push_back(v.id);
  const int n = static_cast<int>(names.size());
  s.incident.assign(static_cast<size_t>(n), {});
  s.degree.assign(static_cast<size_t>(n), 0);
  s.lockedIn.assign(static_cast<size_t>(n), 0);
  s.lockedOut.assign(static_cast<size_t>(n), 0);

  // One entry per unordered pair: the largest count it is listed with, one-way when any listing is.
  std::map<std::pair<int, int>, int> pairOf;
  bool contradictory = false;
  for (const Edge& e : level.edges) {
    auto a = slot.find(e.start), b = slot.find(e.end);
    if (a == slot.end() || b == slot.end() || a->second == b->second) continue;
    const auto key = std::minmax(a->second, b->second);
    auto [it, added] = pairOf.emplace(key, static_cast<int>(s.pairs.size()));
    if (added) s.pairs.push_back({a->second, b->second, 0, false});
    Pair& p = s.pairs[static_cast<size_t>(it->second)];
    p.count = std::max(p.count, e.repeat);
    if (e.locked) {
      if (p.oneWay && p.u != a->second) contradictory = true;
      if (!p.oneWay) {
        p.oneWay = true;
        p.u = a->second;
        p.v = b->second;
      }
    }
  }
  for (size_t i = 0; i < s.pairs.size(); ++i) {
    Pair& p = s.pairs[i];
    if (p.count <= 0) continue;
    s.incident[static_cast<size_t>(p.u)].push_back(static_cast<int>(i));
    s.incident[static_cast<size_t>(p.v)].push_back(static_cast<int>(i));
    s.degree[static_cast<size_t>(p.u)] += p.count;
    s.degree[static_cast<size_t>(p.v)] += p.count;
    if (p.oneWay) {
      s.lockedOut[static_cast<size_t>(p.u)] += p.count;
      s.lockedIn[static_cast<size_t>(p.v)] += p.count;
    }
    s.total += p.count;
  }
  if (contradictory) return result;
  std::mt19937_64 keys(0x5eed);
  for (const Pair& p : s.pairs) {
    std::vector<uint64_t> k(static_cast<size_t>(std::max(p.count, 0)) + 1);
    for (auto& x : k) x = keys();
    s.passKey.push_back(std::move(k));
  }
  for (int v = 0; v < n; ++v) s.headKey.push_back(keys());
  if (s.total == 0) {
    // Nothing to trace: any ball pressed wins.
    result.solved = n > 0;
    if (n > 0) result.balls = {names[0]};
    return result;
  }
  for (int start = 0; start < n && !result.solved && !s.gaveUp; ++start) {
    if (s.degree[static_cast<size_t>(start)] == 0 || s.Prunes(start)) continue;
    s.path = {start};
    if (s.Walk(start, s.total)) {
      result.solved = true;
      for (int v : s.path) result.balls.push_back(names[static_cast<size_t>(v)]);
    }
  }
  result.nodes = s.nodes;
  result.deadEnds = s.deadEnds;
  result.gaveUp = s.gaveUp;
  return result;
}

}  // namespace Quorvale::OneStroke
