/*
 * Tests a level by its content rules and by playing it, each check answering with an empty string
 * or the first failure it meets. CheckContent runs from vertices to edges to the rules tied to the
 * level number, and the order counts: the edge checks look balls up in the id map the vertex pass
 * fills, and CheckMarkRoom comes last. ReplayEdgeList stands apart and plays the edge list on a
 * fresh board. The two geometry helpers hold no state.
 */
#include "tools/onestroke_gen/OneStrokeVerifier.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "games/onestroke/rules/OneStroke_Board.hpp"

namespace Quorvale::OneStroke {

// Projects p onto the line and clamps to the segment. For a (0,0) and b (10,0), p (5,3) gives t
// 0.5 and distance 3, while p (14,3) gives t 1.4, clamped to 1, and distance 5 from b. A segment
// of no length takes t 0, which avoids dividing by zero and measures to a.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.f;
  t = std::clamp(t, 0.f, 1.f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

float DegreesOffAxis(float ax, float ay, float bx, float by) {
  const float dx = std::abs(bx - ax), dy = std::abs(by - ay);
  if (dx == 0 || dy == 0) return 0;
  // Smaller over larger side keeps the angle to the nearer axis. Sides of 100 and 5 give about 2.9
  // degrees, 100 and 6 about 3.4.
  return std::atan2(std::min(dx, dy), std::max(dx, dy)) * 57.29578f;
}

std::string CheckMarkRoom(const OneStroke_Level& level) {
  std::map<std::string, const Vertice*> byId;
  for (const Vertice& v : level.vertices) byId[v.id] = &v;
  struct Mark {
    std::pair<std::string, std::string> pair;
    float x, y;
    bool arrow, count;
  };
  std::vector<Mark> marks;
  for (const Edge& e : level.edges) {
    if (!e.locked && e.repeat <= 1) continue;
    const std::pair<std::string, std::string> pair = std::minmax(e.start, e.end);
    // An edge of several passes is listed once per pass, yet its line carries one set of marks.
    // Without this skip its copies would lie at distance 0 from each other and fail the gap test.
    if (std::any_of(marks.begin(), marks.end(), [&](const Mark& m) { return m.pair == pair; })) continue;
    auto a = byId.find(e.start), b = byId.find(e.end);
    if (a == byId.end() || b == byId.end()) continue;
    marks.push_back(
        {pair, (a->second->x + b->second->x) / 2, (a->second->y + b->second->y) / 2, e.locked, e.repeat > 1});
  }
  for (const Mark& m : marks) {
    const bool both = m.arrow && m.count;
    const std::string name =
        std::string(m.arrow ? "the arrow" : "the count") + " of " + m.pair.first + "-" + m.pair.second;
    // The line's own two balls are tested too, so a marked line must be at least 100 long, or 170
    // with both marks, since its middle is half its length from each end.
    for (const Vertice& v : level.vertices)
      if (std::hypot(v.x - m.x, v.y - m.y) < BallRoomFor(both)) return name + " lies too near ball " + v.id;
    for (const Mark& o : marks)
      if (&o != &m && std::hypot(o.x - m.x, o.y - m.y) < GapBetween(both, o.arrow && o.count))
        return name + " lies too near the mark of " + o.pair.first + "-" + o.pair.second;
  }
  return {};
}

std::string CheckContent(const OneStroke_Level& level, int32_t number) {
  if (std::string reason = Validate(level); !reason.empty()) return reason;
  const Graph& g = level.graph;
  if (g.width <= 0 || g.height <= 0 || g.width > kMaxWidth || g.height > kMaxHeight) return "design area too large";
  std::map<std::string, const Vertice*> byId;
  std::set<int32_t> indices;
  for (const Vertice& v : level.vertices) {
    const int32_t index = ConvertStringToNumber(v.id);
    // The round trip through std::to_string refuses leading zeros ("07" comes back as "7") and
    // numbers beyond int32_t, so two different ids can't share an index.
    if (v.id.empty() || v.id.find_first_not_of("0123456789") != std::string::npos || v.id != std::to_string(index))
      return "vertex id \"" + v.id + "\" is not a plain number";
    if (!indices.insert(index).second) return "vertex id \"" + v.id + "\" repeated";
    byId[v.id] = &v;
    if (v.x < 0 || v.y < 0 || v.x > g.width || v.y > g.height) return "vertex " + v.id + " outside the area";
    // y grows upwards here: in an area 700 high, level 4 refuses a ball above 600.
    if (number == 4 && v.y > g.height - kLevel4TopMargin) return "vertex " + v.id + " too near the top on level 4";
  }
  for (size_t i = 0; i < level.vertices.size(); ++i)
    for (size_t j = i + 1; j < level.vertices.size(); ++j) {
      const Vertice &a = level.vertices[i], &b = level.vertices[j];
      if (std::hypot(a.x - b.x, a.y - b.y) < kMinBallGap) return "vertices " + a.id + " and " + b.id + " too near";
    }
  if (level.edges.empty()) return "no edges";
  if (level.vertices.size() < 3 || level.vertices.size() > static_cast<size_t>(kTableSize)) return "ball count";

  struct PairInfo {
    std::string start, end;
    int32_t repeat = 0;
    bool locked = false;
    int32_t listings = 0;
  };
  std::map<std::pair<std::string, std::string>, PairInfo> pairs;
  std::set<std::string> onEdge;
  for (size_t i = 0; i < level.edges.size(); ++i) {
    const Edge& e = level.edges[i];
    const std::string name = "edge " + std::to_string(i);
    if (e.start == e.end) return name + " joins a ball to itself";
    if (e.repeat < 1) return name + " has repeat below 1";
    // The chain makes the list one unbroken stroke. ReplayEdgeList leans on it, pressing only the
    // first start and then using ends alone.
    if (i > 0 && e.start != level.edges[i - 1].end) return name + " does not start where the previous one ends";
    const Vertice &a = *byId.at(e.start), &b = *byId.at(e.end);
    for (const Vertice& v : level.vertices) {
      if (&v == &a || &v == &b) continue;
      if (SegmentDistance(v.x, v.y, a.x, a.y, b.x, b.y) < kMinEdgeClearance)
        return name + " passes too near vertex " + v.id;
    }
    // A line exactly on an axis gives 0 and passes; only a near miss is refused.
    if (const float off = DegreesOffAxis(a.x, a.y, b.x, b.y); off > 0 && off < kAxisSnapDegrees)
      return name + " lies " + std::to_string(off) + " degrees off an axis";
    onEdge.insert(e.start);
    onEdge.insert(e.end);
    auto key = std::minmax(e.start, e.end);
    // The key ignores direction, and emplace leaves an existing entry alone, so the first listing
    // sets the start, repeat and lock the later ones must match. A pair of repeat 2 must be listed
    // twice, both times from the same ball.
    auto [it, added] = pairs.emplace(key, PairInfo{e.start, e.end, e.repeat, e.locked, 0});
    PairInfo& p = it->second;
    if (!added && (p.start != e.start || p.repeat != e.repeat || p.locked != e.locked))
      return name + " lists its pair with another orientation, repeat or lock";
    ++p.listings;
  }
  for (const auto& [key, p] : pairs)
    if (p.listings != p.repeat) return "pair " + key.first + "-" + key.second + " listed other than repeat times";
  if (onEdge.size() != level.vertices.size()) return "a ball on no edge";

  bool anyRepeat = false, anyLocked = false;
  for (const Edge& e : level.edges) {
    anyRepeat |= e.repeat > 1;
    anyLocked |= e.locked;
  }
  // Below level 21 no edge may repeat, level 21 must have one that does, and later levels are free
  // either way. One-way edges follow the same pattern around level 41.
  if (number < kLevelRepeat && anyRepeat) return "an edge of several passes before the pass help";
  if (number == kLevelRepeat && !anyRepeat) return "no edge of several passes at the pass help";
  if (number < kLevelDir && anyLocked) return "a one-way edge before the direction help";
  if (number == kLevelDir && !anyLocked) return "no one-way edge at the direction help";
  if (number <= 2 && (level.vertices.size() > 5 || level.edges.size() > 6)) return "too large for a guided level";
  return CheckMarkRoom(level);
}

std::string ReplayEdgeList(const OneStroke_Level& level) {
  if (level.edges.empty()) return "no edges";
  OneStroke_Board board;
  board.Load(level);
  StepOutcome first = board.Press(level.edges.front().start);
  if (!first.accepted || first.won) return "the first press did not start a stroke";
  for (size_t i = 0; i < level.edges.size(); ++i) {
    StepOutcome step = board.Enter(level.edges[i].end);
    if (!step.accepted) return "step " + std::to_string(i) + " refused";
    const bool last = i + 1 == level.edges.size();
    // One comparison catches both faults: a win before the final edge, and a final edge without a
    // win.
    if (step.won != last) return last ? "not won at the last step" : "won before the last step";
  }
  return {};
}

}  // namespace Quorvale::OneStroke
