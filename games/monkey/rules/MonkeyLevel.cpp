/*
 * Turns JSON text into a level record or a template layout, checks both before play, and writes
 * them back out as JSON. Reading fills a local value and hands it over once everything has parsed,
 * so a ReadResult holds either a value or the reason there is none. The small field readers share
 * one error string, and short-circuited calls stop at the first failure, so its message is the one
 * kept. For the parts handled here, reading tests types and coarse limits; shape, counts and the
 * fit between layout and record wait for the two Validate functions. Hazards go through the
 * MonkeyHazardLayout functions at each stage.
 */
#include "games/monkey/rules/MonkeyLevel.hpp"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/json/JsonText.hpp"
#include "games/monkey/rules/MonkeyHazardLayout.hpp"

namespace Quorvale::Monkey {
using nlohmann::json;

namespace {

// Writes `out` on success alone, so a failed read leaves the caller's value as it was. A number
// written as 3.0 is refused too, since the parser holds it as floating point.
bool Int(const json& j, const char* key, int& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) {
    error = std::string("missing or non-integer \"") + key + "\"";
    return false;
  }
  // Read a huge unsigned number as itself, not wrapped into a small signed one.
  const bool big = it->is_number_unsigned() && it->get<std::uint64_t>() > 1000000u;
  const auto v = big ? 0 : it->get<long long>();
  // `v` is 0 for a huge number, so `big` has to be tested as well: 18446744073709551615 read as
  // signed would be -1 and pass the limits.
  if (big || v < -1000000 || v > 1000000) {
    error = std::string("\"") + key + "\" out of range";
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

// A missing optional key succeeds and leaves `out` at the caller's default, but one that is
// present must still be a number in range. Integers are accepted as numbers.
bool Num(const json& j, const char* key, float& out, std::string& error, bool optional = false) {
  auto it = j.find(key);
  if (it == j.end()) {
    if (optional) return true;
    error = std::string("missing \"") + key + "\"";
    return false;
  }
  if (!it->is_number()) {
    error = std::string("\"") + key + "\" is not a number";
    return false;
  }
  const double v = it->get<double>();
  // The limits are tested on the double, before narrowing, so the cast below cannot overflow a
  // float.
  if (!std::isfinite(v) || std::fabs(v) > 1000.0) {
    error = std::string("\"") + key + "\" out of range";
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool Point(const json& j, const char* key, P2& out, std::string& error) {
  auto it = j.find(key);
  // The order matters: the array and size tests must pass before the two elements are indexed,
  // because indexing a const array has no bounds check.
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    error = std::string("\"") + key + "\" is not a point [x, y]";
    return false;
  }
  const double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1000 || std::fabs(y) > 1000) {
    error = std::string("\"") + key + "\" out of range";
    return false;
  }
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// The same [x, y] form that Point reads back.
json Pt(P2 p) { return json::array({p.x, p.y}); }

// Positive when o, a, b turn left, negative when they turn right, zero on one line: (0,0), (1,0),
// (0,1) gives 1.
float Cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Holds for a convex polygon listed counter-clockwise, where an inner point lies left of each
// edge. A point on the border counts as inside, and a polygon without points would contain
// everything, so the caller checks the shape first.
bool Inside(const Obstacle& o, P2 p) {
  const size_t n = o.points.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(o.points[i], o.points[(i + 1) % n], p) < 0) return false;
  return true;
}

}  // namespace

// Unlike ReadLayout, this ignores keys it does not know. The five numbers are required; whether
// they make a playable record is left to Validate.
ReadResult<Level> ReadLevel(std::string_view text) {
  ReadResult<Level> r;
  const json j = engine::ParseJsonOrDiscarded<json>(text);
  if (j.is_discarded() || !j.is_object()) {
    r.error = "not a JSON object";
    return r;
  }
  Level l;
  if (!Int(j, "level", l.level, r.error) || !Int(j, "rescueOrigin", l.rescueOrigin, r.error) ||
      !Int(j, "rescue2", l.rescue2, r.error) || !Int(j, "rescueTarget", l.rescueTarget, r.error) ||
      !Int(j, "background", l.background, r.error))
    return r;
  r.value = l;
  return r;
}

namespace {

// A part the game does not know would be silently left out of the level: refuse it. Keys from "_"
// on are notes for the tools.
std::string UnknownPart(const json& j) {
  // A new top-level key has to be listed here as well as read below, or ReadLayout refuses each
  // file that uses it.
  static const char* const kKnown[] = {"post",          "ropeEnd",   "target",     "targetRadius", "startBarLeft",
                                       "startBarRight", "startBarY", "endBarLeft", "endBarRight",  "endBarY",
                                       "carDirection",  "obstacles", "pegs",       "saws",         "trapped"};
  for (const auto& [key, value] : j.items()) {
    bool known = (!key.empty() && key[0] == '_') || IsHazardKey(key);
    for (const char* k : kKnown) known = known || key == k;
    if (!known) return "unknown part \"" + key + "\"";
  }
  return {};
}

// The post, the rope's end, the target, the bars and the car.
bool ReadFrame(const json& j, Layout& l, std::string& e) {
  // The target radius may be left out and then keeps the 0.55 of Layout; the other fields here are
  // required.
  if (!Point(j, "post", l.post, e) || !Point(j, "ropeEnd", l.ropeEnd, e) || !Point(j, "target", l.target, e) ||
      !Num(j, "targetRadius", l.targetRadius, e, true) || !Num(j, "startBarLeft", l.startBarLeft, e) ||
      !Num(j, "startBarRight", l.startBarRight, e) || !Num(j, "startBarY", l.startBarY, e) ||
      !Num(j, "endBarLeft", l.endBarLeft, e) || !Num(j, "endBarRight", l.endBarRight, e) ||
      !Num(j, "endBarY", l.endBarY, e))
    return false;
  // Without the key the car keeps direction 1. With it, an integer such as 5 still passes here and
  // is refused by Validate.
  return !j.contains("carDirection") || Int(j, "carDirection", l.carDirection, e);
}

// The list under `key` (an empty one when there is none), or none when it is not a list.
const json* List(const json& j, const char* key, std::string& e) {
  // Static, so the pointer to it stays valid after the return. The other pointer leads into `j`,
  // which must outlive its use.
  static const json empty = json::array();
  auto it = j.find(key);
  if (it == j.end()) return &empty;
  if (!it->is_array()) {
    e = std::string("\"") + key + "\" is not a list";
    return nullptr;
  }
  return &*it;
}

// Wraps a bare list entry in an object so that Point can check it by key; a bad entry is therefore
// reported under the name "p".
bool ReadPoint(const json& p, P2& out, std::string& e) {
  json holder = {{"p", p}};
  return Point(holder, "p", out, e);
}

bool ReadObstacles(const json& list, Layout& l, std::string& e) {
  for (const json& o : list) {
    // `contains` comes before the lookup because reading a missing key of a const object is
    // undefined. The number of points is not checked until Validate.
    if (!o.is_object() || !o.contains("points") || !o["points"].is_array()) {
      e = "an obstacle without \"points\"";
      return false;
    }
    Obstacle ob;
    for (const json& p : o["points"]) {
      P2 q;
      if (!ReadPoint(p, q, e)) return false;
      ob.points.push_back(q);
    }
    l.obstacles.push_back(std::move(ob));
  }
  return true;
}

bool ReadPegs(const json& list, Layout& l, std::string& e) {
  for (const json& p : list) {
    Peg g;
    if (!p.is_object() || !Point(p, "center", g.center, e) || !Num(p, "radius", g.radius, e)) {
      // A non-object entry stops the chain before a field reader could set a message, so one is
      // supplied here.
      if (e.empty()) e = "a peg is not an object";
      return false;
    }
    l.pegs.push_back(g);
  }
  return true;
}

bool ReadSaws(const json& list, Layout& l, std::string& e) {
  for (const json& s : list) {
    Saw w;
    // Period and phase may be left out: both are then 0.
    if (!s.is_object() || !Point(s, "a", w.a, e) || !Point(s, "b", w.b, e) || !Num(s, "radius", w.radius, e) ||
        !Num(s, "period", w.period, e, true) || !Num(s, "phase", w.phase, e, true)) {
      if (e.empty()) e = "a saw is not an object";
      return false;
    }
    l.saws.push_back(w);
  }
  return true;
}

// The file's order is kept, since a balloon names its monkey by index into this list.
bool ReadTrapped(const json& list, Layout& l, std::string& e) {
  for (const json& t : list) {
    P2 q;
    if (!ReadPoint(t, q, e)) return false;
    l.trapped.push_back(q);
  }
  return true;
}

}  // namespace

ReadResult<Layout> ReadLayout(std::string_view text) {
  ReadResult<Layout> r;
  const json j = engine::ParseJsonOrDiscarded<json>(text);
  if (j.is_discarded() || !j.is_object()) {
    r.error = "not a JSON object";
    return r;
  }
  // Comes first, so a misspelt key is reported as unknown and not as a missing field.
  if (r.error = UnknownPart(j); !r.error.empty()) return r;
  Layout l;
  // An alias: whatever a reader writes here is already the result's error.
  std::string& e = r.error;
  if (!ReadFrame(j, l, e)) return r;
  // Every list is checked to be one before any entry is read.
  const json* obstacles = List(j, "obstacles", e);
  // Each lookup runs only if the one before succeeded, so testing `trapped` alone covers the four
  // lists.
  const json* pegs = obstacles ? List(j, "pegs", e) : nullptr;
  const json* saws = pegs ? List(j, "saws", e) : nullptr;
  const json* trapped = saws ? List(j, "trapped", e) : nullptr;
  if (!trapped) return r;
  if (!ReadObstacles(*obstacles, l, e) || !ReadPegs(*pegs, l, e) || !ReadSaws(*saws, l, e) ||
      !ReadTrapped(*trapped, l, e))
    return r;
  if (std::string why = ReadHazards(j, l.hazards); !why.empty()) {
    e = why;
    return r;
  }
  r.value = std::move(l);
  return r;
}

// With rescueOrigin 3 and rescue2 2, the target may be 1 to 5. Backgrounds count from 1, so a
// count of 0 refuses every record.
std::string Validate(const Level& l, int backgrounds) {
  if (l.rescueOrigin < 1) return "rescueOrigin below 1";
  if (l.rescue2 < 0) return "negative rescue2";
  if (l.rescueOrigin + l.rescue2 < 2) return "rescueOrigin + rescue2 below 2";
  if (l.rescueTarget < 1 || l.rescueTarget > l.rescueOrigin + l.rescue2) return "rescueTarget outside 1..total";
  if (l.background < 1 || l.background > backgrounds) return "background not listed";
  return {};
}

std::string Validate(const Layout& l, const Level& level) {
  // The record's rescue2 and the template's trapped list state the same number and must agree.
  if (static_cast<int>(l.trapped.size()) != level.rescue2)
    return "the template holds " + std::to_string(l.trapped.size()) + " trapped monkeys, the record " +
           std::to_string(level.rescue2);
  // Written as a negated comparison so that a NaN is refused too.
  if (!(l.targetRadius > 0.05f)) return "target radius too small";
  if (l.startBarLeft >= l.startBarRight || l.endBarLeft >= l.endBarRight) return "a bar with no length";
  if (l.carDirection != 1 && l.carDirection != -1) return "carDirection is not 1 or -1";
  for (const Obstacle& o : l.obstacles) {
    if (o.points.size() < 3) return "an obstacle with fewer than 3 points";
    const size_t n = o.points.size();
    // Takes each corner with its two successors, wrapping at the end, and wants a strict left
    // turn. The unit square counter-clockwise gives 1 at each corner; listed clockwise it gives
    // -1, and three points in line give 0, so both are refused.
    for (size_t i = 0; i < n; ++i)
      if (Cross(o.points[i], o.points[(i + 1) % n], o.points[(i + 2) % n]) <= 0)
        return "an obstacle that is not convex and counter-clockwise";
    // Must follow the corner test, because Inside relies on that order of points. A rope point on
    // the border is refused as well.
    if (Inside(o, l.ropeEnd) || Inside(o, l.target) || Inside(o, l.post)) return "an obstacle covers a rope point";
  }
  for (const Peg& p : l.pegs)
    if (!(p.radius > 0.05f)) return "a peg with no radius";
  for (const Saw& s : l.saws)
    if (!(s.radius > 0.05f) || s.period < 0 || s.phase < 0 || s.phase > 1) return "a saw with a bad radius or motion";
  return ValidateHazards(l);
}

std::string WriteLevel(const Level& l) {
  json j = {{"level", l.level},
            {"rescueOrigin", l.rescueOrigin},
            {"rescue2", l.rescue2},
            {"rescueTarget", l.rescueTarget},
            {"background", l.background}};
  return engine::DumpJson(j, 1);
}

// Writes optional fields and empty lists too, so the text does not lean on the reader's defaults.
// Its keys must stay among those UnknownPart accepts.
std::string WriteLayout(const Layout& l) {
  json j = {{"post", Pt(l.post)},
            {"ropeEnd", Pt(l.ropeEnd)},
            {"target", Pt(l.target)},
            {"targetRadius", l.targetRadius},
            {"startBarLeft", l.startBarLeft},
            {"startBarRight", l.startBarRight},
            {"startBarY", l.startBarY},
            {"endBarLeft", l.endBarLeft},
            {"endBarRight", l.endBarRight},
            {"endBarY", l.endBarY},
            {"carDirection", l.carDirection}};
  json obs = json::array(), pegs = json::array(), saws = json::array(), trapped = json::array();
  for (const Obstacle& o : l.obstacles) {
    json pts = json::array();
    for (P2 p : o.points) pts.push_back(Pt(p));
    obs.push_back({{"points", pts}});
  }
  for (const Peg& p : l.pegs) pegs.push_back({{"center", Pt(p.center)}, {"radius", p.radius}});
  for (const Saw& s : l.saws)
    saws.push_back({{"a", Pt(s.a)}, {"b", Pt(s.b)}, {"radius", s.radius}, {"period", s.period}, {"phase", s.phase}});
  for (P2 t : l.trapped) trapped.push_back(Pt(t));
  j["obstacles"] = obs;
  j["pegs"] = pegs;
  j["saws"] = saws;
  j["trapped"] = trapped;
  // Hazard lists join the same top-level object, where ReadLayout looks for them.
  WriteHazards(l.hazards, j);
  return engine::DumpJson(j, 1);
}

}  // namespace Quorvale::Monkey
