#pragma once
// Levels that repeat one another. Each game writes a canonical form of its level: a text that two
// levels share exactly when a player would meet the same puzzle twice (the board turned or mirrored
// as the board allows, colours that stand for one another swapped, pieces listed in another order).
// FindRepeats groups the levels by that form; the helpers below make forms of grids, colours and
// graphs. Header only, so that a game's rules, its generator and its data test use the same code.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace levelrepeats {

// Levels by number with their canonical forms; groups of two or more numbers whose forms are equal,
// each group in level order, the groups by their first level.
inline std::vector<std::vector<int>> FindRepeats(const std::vector<std::pair<int, std::string>>& forms) {
  std::map<std::string, std::vector<int>> byForm;
  for (const auto& [number, form] : forms) byForm[form].push_back(number);
  std::vector<std::vector<int>> groups;
  for (auto& [form, numbers] : byForm) {
    if (numbers.size() < 2) continue;
    std::sort(numbers.begin(), numbers.end());
    groups.push_back(numbers);
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

// "3 / 16, 18 / 26" for a failure message; empty when there are no groups.
inline std::string Describe(const std::vector<std::vector<int>>& groups) {
  std::string out;
  for (const auto& group : groups) {
    if (!out.empty()) out += ", ";
    for (size_t i = 0; i < group.size(); ++i) out += (i ? " / " : "") + std::to_string(group[i]);
  }
  return out;
}

// Levels that repeat another (each group counts all but its first).
inline int RepeatCount(const std::vector<std::vector<int>>& groups) {
  int n = 0;
  for (const auto& g : groups) n += static_cast<int>(g.size()) - 1;
  return n;
}

// The ways a w x h grid may be turned or mirrored. A turn by a quarter swaps the sides, so a
// rectangle keeps only its 4 (the identity, both mirrors, the half turn) unless its turned shape
// counts as the same board; a square has all 8.
enum class GridTurns { kAll, kKeepShape, kLeftRight };

struct GridTurn {
  int w = 0, h = 0;  // the grid's size after the turn
  int code = 0;      // bit 0 mirror x, bit 1 mirror y, bit 2 swap the axes (applied first)
  int srcW = 0, srcH = 0;
  // Where cell (x, y) of the original grid goes.
  std::pair<int, int> Map(int x, int y) const {
    if (code & 4) std::swap(x, y);
    if (code & 1) x = w - 1 - x;
    if (code & 2) y = h - 1 - y;
    return {x, y};
  }
};

inline std::vector<GridTurn> Turns(int w, int h, GridTurns which) {
  std::vector<GridTurn> out;
  for (int code = 0; code < 8; ++code) {
    if (which == GridTurns::kLeftRight && code != 0 && code != 1) continue;
    const bool swap = (code & 4) != 0;
    if (swap && which == GridTurns::kKeepShape && w != h) continue;
    out.push_back({swap ? h : w, swap ? w : h, code, w, h});
  }
  return out;
}

// The smallest of a grid's images: `draw` writes the grid as the turn shows it, a text per turn.
template <typename Draw>
std::string SmallestImage(int w, int h, GridTurns which, Draw draw) {
  std::string best;
  bool first = true;
  for (const GridTurn& t : Turns(w, h, which)) {
    std::string image = draw(t);
    if (first || image < best) best = std::move(image);
    first = false;
  }
  return best;
}

// Colours that stand for one another, renamed by their first use in reading order: {7, 3, 7, 5}
// becomes {0, 1, 0, 2}. Values in `fixed` (empty cells, a colour with a meaning of its own) keep
// their value and are offset so that they never meet a renamed one.
inline std::vector<int> RelabelByFirstUse(const std::vector<int>& colours, const std::vector<int>& fixed = {}) {
  std::map<int, int> names;
  std::vector<int> out;
  out.reserve(colours.size());
  for (int c : colours) {
    if (std::find(fixed.begin(), fixed.end(), c) != fixed.end()) {
      out.push_back(-1000000 + c);
      continue;
    }
    auto it = names.find(c);
    if (it == names.end()) it = names.emplace(c, static_cast<int>(names.size())).first;
    out.push_back(it->second);
  }
  return out;
}

// A graph with kinds of vertex and edge, compared up to the naming of its vertices (isomorphism).
// Edges run from `a` to `b`; an undirected kind is listed with a <= b by Canonical itself when
// `directed` is false.
struct Graph {
  struct Edge {
    int a = 0, b = 0;
    int kind = 0;
    bool directed = false;
  };
  std::vector<int> vertexKind;  // one per vertex
  std::vector<Edge> edges;
};

namespace detail {

// Splits the colour classes by the colours of each vertex's neighbours until nothing splits; the
// new colours are ranks of sorted signatures, so they do not depend on how the vertices are named.
inline void Refine(const Graph& g, std::vector<int>& colour) {
  const int n = static_cast<int>(colour.size());
  for (;;) {
    using Sig = std::pair<int, std::vector<std::tuple<int, int, int>>>;
    std::vector<Sig> sig(static_cast<size_t>(n));
    for (int v = 0; v < n; ++v) sig[v].first = colour[v];
    for (const Graph::Edge& e : g.edges) {
      // Outgoing and incoming ends of a directed edge differ; an undirected edge is seen alike.
      sig[e.a].second.emplace_back(e.directed ? 1 : 0, e.kind, colour[e.b]);
      sig[e.b].second.emplace_back(e.directed ? 2 : 0, e.kind, colour[e.a]);
    }
    for (Sig& s : sig) std::sort(s.second.begin(), s.second.end());
    std::vector<Sig> sorted = sig;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<int> next(static_cast<size_t>(n));
    for (int v = 0; v < n; ++v)
      next[v] = static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), sig[v]) - sorted.begin());
    int before = 0, after = static_cast<int>(sorted.size());
    {
      std::vector<int> c = colour;
      std::sort(c.begin(), c.end());
      before = static_cast<int>(std::unique(c.begin(), c.end()) - c.begin());
    }
    colour = std::move(next);
    if (after == before) return;
  }
}

inline std::string Write(const Graph& g, const std::vector<int>& label) {
  std::vector<std::tuple<int, int, int, int>> edges;
  for (const Graph::Edge& e : g.edges) {
    int a = label[e.a], b = label[e.b];
    if (!e.directed && b < a) std::swap(a, b);
    edges.emplace_back(a, b, e.kind, e.directed ? 1 : 0);
  }
  std::sort(edges.begin(), edges.end());
  std::vector<int> kinds(g.vertexKind.size());
  for (size_t v = 0; v < kinds.size(); ++v) kinds[label[v]] = g.vertexKind[v];
  std::string out = std::to_string(kinds.size()) + ":";
  for (int k : kinds) out += std::to_string(k) + ",";
  out += "|";
  for (const auto& [a, b, kind, dir] : edges)
    out += std::to_string(a) + (dir ? ">" : "-") + std::to_string(b) + "/" + std::to_string(kind) + " ";
  return out;
}

// Individualises each vertex of the first smallest class that is not alone in turn, refines, and
// keeps the smallest text over the leaves: a canonical form, exact for any graph.
inline void Search(const Graph& g, std::vector<int> colour, std::string& best, bool& any) {
  Refine(g, colour);
  const int n = static_cast<int>(colour.size());
  std::map<int, std::vector<int>> cells;
  for (int v = 0; v < n; ++v) cells[colour[v]].push_back(v);
  const std::vector<int>* target = nullptr;
  for (const auto& [c, members] : cells)
    if (members.size() > 1 && (!target || members.size() < target->size())) target = &members;
  if (!target) {
    std::string text = Write(g, colour);
    if (!any || text < best) best = std::move(text);
    any = true;
    return;
  }
  for (int v : *target) {
    std::vector<int> next = colour;
    // Ahead of its class, behind every smaller colour: the order stays independent of the naming.
    for (int& c : next) c *= 2;
    next[v] -= 1;
    Search(g, next, best, any);
  }
}

}  // namespace detail

inline std::string Canonical(const Graph& g) {
  std::vector<int> colour = g.vertexKind;
  std::string best;
  bool any = false;
  if (colour.empty()) return "0:|";
  detail::Search(g, colour, best, any);
  return best;
}

}  // namespace levelrepeats
