/*
 * Turns the hazard lists of a level layout into JSON and back, and judges their values. Each kind
 * has one Visit that names its fields; handed a Fields that reads or one that writes, it serves
 * both directions. Reading checks shape and coarse limits and keeps the first error, while the
 * Problem overloads, reached through ValidateHazards, decide separately whether the values can be
 * played. The public functions walk the kinds through EachHazardKind, so a new kind needs a Visit
 * and a Problem, or a ProblemOf of its own, before this compiles.
 */
#include "games/monkey/rules/MonkeyHazardLayout.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace Quorvale::Monkey {
using nlohmann::json;

namespace {

// One hazard's fields, read from or written to its object in the same order.
class Fields {
 public:
  // One of the two pointers is set and the other null: `in` to read, `out` to write. They are kept
  // as bare pointers, so the JSON object has to outlive this one.
  Fields(const json* in, json* out) : in_(in), out_(out) {}
  // The first thing that went wrong in reading. Once it is set, Take hands out nothing more, so
  // the later fields stay as they were and the first reason survives.
  std::string error;
  bool reading() const { return out_ == nullptr; }

  // An absent optional key leaves `v` alone, which is how a record's own defaults come through. A
  // written float is widened to JSON's double and narrows back to the same float.
  void Num(const char* key, float& v, bool optional = true) {
    if (Write(key, v)) return;
    const json* it = Take(key, optional);
    if (!it) return;
    // Judged as a double before the narrowing: 1000 passes, 1000.5 does not, and whatever passes
    // fits a float.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || std::fabs(it->get<double>()) > 1000.0) {
      error = std::string("\"") + key + "\" is not a number in range";
      return;
    }
    v = static_cast<float>(it->get<double>());
  }
  // Has no required form, so an absent key keeps the default. A value written 3.0 is refused,
  // because the parser holds it as a floating number.
  void Int(const char* key, int& v) {
    if (Write(key, v)) return;
    const json* it = Take(key, true);
    if (!it) return;
    // A huge unsigned number must not wrap into a small signed one.
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<std::uint64_t>() > 1000u) ||
        std::llabs(it->get<long long>()) > 1000) {
      error = std::string("\"") + key + "\" is not a whole number in range";
      return;
    }
    // Within 1000 of zero by now, so the cast loses nothing.
    v = static_cast<int>(it->get<long long>());
  }
  void Bool(const char* key, bool& v) {
    if (Write(key, v)) return;
    const json* it = Take(key, true);
    if (!it) return;
    if (!it->is_boolean()) {
      error = std::string("\"") + key + "\" is not true or false";
      return;
    }
    v = it->get<bool>();
  }
  // Unlike the numbers, a point is required unless the caller says otherwise.
  void Point(const char* key, P2& p, bool optional = false) {
    if (Write(key, json::array({p.x, p.y}))) return;
    const json* it = Take(key, optional);
    if (!it) return;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
      error = std::string("\"") + key + "\" is not a point [x, y]";
      return;
    }
    const double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
    // Both coordinates are judged before `p` is touched, so a bad y can't leave a point half
    // changed.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1000 || std::fabs(y) > 1000) {
      error = std::string("\"") + key + "\" out of range";
      return;
    }
    p = {static_cast<float>(x), static_cast<float>(y)};
  }

  // A short list of sub-records under `key` (each `one`), each visited as its own object.
  template <class E>
  void List(const char* key, const char* one, std::vector<E>& list, size_t most) {
    if (out_) {
      json arr = json::array();
      // A copy, because Visit takes its record by plain reference in order to fill it when
      // reading.
      for (E e : list) {
        json o = json::object();
        Fields f(nullptr, &o);
        // The Visit overloads stand below this class; the call still finds them, by the namespace
        // of its arguments, when the template is instantiated.
        Visit(f, e);
        arr.push_back(o);
      }
      (*out_)[key] = arr;
      return;
    }
    // Without this, the null that Take returns after an earlier error would be reported as a bad
    // list and hide the real cause.
    if (!error.empty()) return;
    // Asked for as optional, but the test below refuses a null, so a missing list is an error all
    // the same. An empty one passes here.
    const json* it = Take(key, true);
    if (!it || !it->is_array() || it->size() > most) {
      error = std::string("\"") + key + "\" is not a short list";
      return;
    }
    for (const json& o : *it) {
      if (!o.is_object()) {
        error = std::string("a ") + one + " is not an object";
        return;
      }
      E e;
      // The entry has its own Fields and so its own error, which must be handed up for the outer
      // record to fail.
      Fields f(&o, nullptr);
      Visit(f, e);
      if (!f.error.empty()) {
        error = f.error;
        return;
      }
      list.push_back(e);
    }
  }

 private:
  // Writing: puts the value under its key and answers true.
  template <class V>
  bool Write(const char* key, const V& v) {
    if (out_) (*out_)[key] = v;
    return out_ != nullptr;
  }
  // Reading: the value under key, or none after an earlier error or when it is absent (an error
  // unless it is optional).
  const json* Take(const char* key, bool optional) {
    if (!error.empty()) return nullptr;
    auto it = in_->find(key);
    if (it == in_->end()) {
      if (!optional) error = std::string("missing \"") + key + "\"";
      return nullptr;
    }
    // Points into the object being read; nothing is copied.
    return &*it;
  }

  const json* in_;
  json* out_;
};

void Visit(Fields& f, Bomb& b) {
  f.Point("at", b.at);
  f.Num("radius", b.radius);
  f.Num("radiusEffectBomb", b.radiusEffectBomb);
}
void Visit(Fields& f, Laser& b) {
  f.Point("at", b.at);
  f.Num("angle", b.angle);
}
void Visit(Fields& f, FlameThrower& b) {
  f.Point("at", b.at);
  f.Num("angle", b.angle);
  f.Num("length", b.length);
  f.Num("width", b.width);
  f.Num("durationShoot", b.durationShoot);
  f.Num("durationRest", b.durationRest);
  f.Int("indexShoot", b.indexShoot);
}
void Visit(Fields& f, Bowl& b) {
  f.Point("at", b.at);
  f.Num("angle", b.angle);
  f.Num("timeBtwShoot", b.timeBtwShoot);
  f.Int("index", b.index);
  f.Num("speed", b.speed);
}
void Visit(Fields& f, Cannon& b) {
  f.Point("at", b.at);
  f.Num("angle", b.angle);
  f.Num("durationBtwShoot", b.durationBtwShoot);
  f.Num("force", b.force);
  f.Num("radiusEffectBomb", b.radiusEffectBomb);
}
void Visit(Fields& f, Tornado& b) {
  f.Point("at", b.at);
  f.Num("radius", b.radius);
  f.Num("movementSpeed", b.movementSpeed);
  f.Num("timeStay", b.timeStay);
}
void Visit(Fields& f, Hole& b) {
  f.Point("at", b.at);
  f.Num("radius", b.radius);
  // The default for an absent "hole" is the place just read: at [2, 3] with no "hole" gives a hole
  // at [2, 3]. It must come after "at" and before the optional point. When writing, it would
  // overwrite the real value.
  if (f.reading()) b.hole = b.at;
  f.Point("hole", b.hole, true);
}
void Visit(Fields& f, BlackHole& b) {
  f.Point("at", b.at);
  f.Num("radius", b.radius);
}
void Visit(Fields& f, MoveSaw& b) {
  f.Point("left", b.left);
  f.Point("right", b.right);
  f.Point("start", b.start);
  f.Num("speed", b.speed);
  f.Int("type", b.type);
  f.Bool("rotate", b.rotate);
  f.Num("radius", b.radius);
}
void Visit(Fields& f, SawBar& b) {
  f.Point("at", b.at);
  f.Num("angle", b.angle);
  f.Num("length", b.length);
  f.Num("width", b.width);
  f.Num("speedRotate", b.speedRotate);
  f.Bool("isClockWise", b.isClockWise);
  f.Bool("isHalf", b.isHalf);
}
void Visit(Fields& f, Rotor& b) {
  f.Point("at", b.at);
  f.Num("angle", b.angle);
  f.Num("length", b.length);
  f.Num("width", b.width);
  f.Int("arms", b.arms);
  f.Num("speed", b.speed);
  f.Int("rotateType", b.rotateType);
}
void Visit(Fields& f, EllipseSaw& b) {
  // The three markers are required, where most numbers may be left out.
  f.Num("left", b.left, false);
  f.Num("right", b.right, false);
  f.Num("up", b.up, false);
  f.Point("start", b.start);
  f.Num("speedCycle", b.speedCycle);
  f.Int("type", b.type);
  f.Num("radius", b.radius);
}
void Visit(Fields& f, Pendulum& b) {
  f.Point("at", b.at);
  f.Num("length", b.length);
  f.Num("radius", b.radius);
  f.Num("angle", b.angle);
  f.Num("moveSpeed", b.moveSpeed);
  f.Num("leftAngle", b.leftAngle);
  f.Num("rightAngle", b.rightAngle);
}
void Visit(Fields& f, Spring& b) {
  f.Point("at", b.at);
  f.Num("angle", b.angle);
  f.Num("length", b.length);
  f.Num("radius", b.radius);
  f.Num("distance", b.distance);
  f.Num("durationRest", b.durationRest);
  f.Int("indexShoot", b.indexShoot);
}
void Visit(Fields& f, Balloon& b) { f.Int("trapped", b.trapped); }
void Visit(Fields& f, LightningGun& b) {
  f.Point("at", b.at);
  f.Num("angle", b.angle);
  f.Int("type", b.type);
  f.Int("indexShoot", b.indexShoot);
  f.Num("timeDelay", b.timeDelay);
  f.Num("durationShoot", b.durationShoot);
  f.Num("durationRest", b.durationRest);
  f.Num("fps", b.fps);
  f.Int("frames", b.frames);
}
void Visit(Fields& f, ClawSet::Claw& c) {
  f.Point("at", c.at);
  f.Num("angle", c.angle);
}
void Visit(Fields& f, ClawSet& b) {
  f.Num("durationRest", b.durationRest);
  f.Num("radius", b.radius);
  f.List("claws", "claw", b.claws, 8);
}

template <class T>
std::string ReadList(const json& j, const char* key, std::vector<T>& out) {
  auto it = j.find(key);
  // An absent list is no error; `out` stays as it was.
  if (it == j.end()) return {};
  if (!it->is_array()) return std::string("\"") + key + "\" is not a list";
  // 24 entries pass and 25 are refused before the first is read.
  if (it->size() > kMaxHazardsOfAKind) return std::string("too many \"") + key + "\"";
  for (const json& o : *it) {
    if (!o.is_object()) return std::string("an entry of \"") + key + "\" is not an object";
    T v;
    Fields f(&o, nullptr);
    Visit(f, v);
    if (!f.error.empty()) return std::string(key) + ": " + f.error;
    // Entries are added as they pass, so those ahead of a bad one are still in `out` when the
    // error returns.
    out.push_back(v);
  }
  return {};
}

template <class T>
void WriteList(json& j, const char* key, const std::vector<T>& list) {
  // No key for an empty list; ReadList takes the absent key back as empty. A key already in `j` is
  // not removed.
  if (list.empty()) return;
  json arr = json::array();
  for (T v : list) {
    json o = json::object();
    Fields f(nullptr, &o);
    Visit(f, v);
    arr.push_back(o);
  }
  j[key] = arr;
}

// Every list by its key, for reading and writing alike.
template <class H, class Fn>
void EachList(H& h, Fn&& fn) {
  EachHazardKind(h, [&](const HazardKind& k, auto& list) { fn(k.key, list); });
}

// Also the limit for lengths and widths. 0.05 itself fails and 5 passes; a NaN fails both
// comparisons.
bool Radius(float r) { return r > 0.05f && r <= 5.f; }
bool Duration(float t) { return t >= 0 && t <= 60.f; }
bool Speed(float v) { return v >= 0 && v <= 50.f; }

// Each kind's check of its values: none when the record can be played, else the reason.
const char* Problem(const Bomb& b) {
  return Radius(b.radius) && Radius(b.radiusEffectBomb) ? nullptr : "a bomb with a bad radius";
}
const char* Problem(const Laser&) { return nullptr; }
const char* Problem(const FlameThrower& f) {
  // The shooting time has a floor above zero, while a rest of 0 is allowed. The index multiplies
  // the shooting time into a starting delay, so it can't be negative.
  if (!Radius(f.length) || !Radius(f.width) || !(f.durationShoot > 0.05f) || !Duration(f.durationShoot) ||
      !Duration(f.durationRest) || f.indexShoot < 0 || f.indexShoot > 20)
    return "a flame-thrower with a bad length, duration or index";
  return nullptr;
}
const char* Problem(const Bowl& b) {
  // Under a frame's worth the bowl would shoot every frame.
  if (!(b.timeBtwShoot >= 0.1f) || !Duration(b.timeBtwShoot) || b.index < -20 || b.index > 20 || !Speed(b.speed))
    return "a bowl with a bad interval, index or arrow speed";
  return nullptr;
}
const char* Problem(const Cannon& c) {
  // The force becomes a starting speed of force times 0.02, so the limit of 1000 means 20 units a
  // second.
  if (!(c.durationBtwShoot >= 0.5f) || !Duration(c.durationBtwShoot) || c.force < 0 || c.force > 1000 ||
      !Radius(c.radiusEffectBomb))
    return "a cannon with a bad interval, force or blast radius";
  return nullptr;
}
const char* Problem(const Tornado& t) {
  return Radius(t.radius) && Speed(t.movementSpeed) && Duration(t.timeStay) ? nullptr : "a tornado with bad values";
}
const char* Problem(const Hole& o) { return Radius(o.radius) ? nullptr : "a hole with a bad radius"; }
const char* Problem(const BlackHole& o) { return Radius(o.radius) ? nullptr : "a black hole with a bad radius"; }
const char* Problem(const MoveSaw& m) {
  if (!Speed(m.speed) || (m.type != 0 && m.type != 1) || !Radius(m.radius)) return "a moving saw with bad values";
  return nullptr;
}
const char* Problem(const SawBar& s) {
  if (!Radius(s.length) || !Radius(s.width) || std::fabs(s.speedRotate) > 720.f) return "a saw bar with bad values";
  return nullptr;
}
const char* Problem(const Rotor& r) {
  if (!Radius(r.length) || !Radius(r.width) || r.arms < 1 || r.arms > 6 || std::fabs(r.speed) > 720.f ||
      r.rotateType < 0 || r.rotateType > 3)
    return "a rotor with bad arms, speed or turning";
  return nullptr;
}
const char* Problem(const EllipseSaw& e) {
  // Left must lie strictly before right: -2 and 2 pass, 2 and 2 fail. Written as negated
  // comparisons, the marker tests refuse a NaN too.
  if (!(e.left < e.right) || !(e.up > 0) || !Speed(e.speedCycle) || (e.type != 0 && e.type != 1) || !Radius(e.radius))
    return "an ellipse saw with bad markers, speed, type or radius";
  return nullptr;
}
const char* Problem(const Pendulum& p) {
  if (!Radius(p.length) || !Radius(p.radius) || std::fabs(p.moveSpeed) > 720.f || !(p.leftAngle < p.rightAngle) ||
      p.leftAngle < -1 || p.rightAngle > 1)
    return "a pendulum with bad limits or values";
  return nullptr;
}
const char* Problem(const Spring& s) {
  if (!Radius(s.length) || !Radius(s.radius) || !(s.distance > 0) || s.distance > 10 || !Duration(s.durationRest) ||
      s.indexShoot < 0 || s.indexShoot > 20)
    return "a spring with bad values";
  return nullptr;
}
const char* Problem(const LightningGun& g) {
  // 0 frames a second is allowed and holds the picture still, but there must be at least one frame
  // to show.
  if ((g.type != 0 && g.type != 1) || g.indexShoot < 0 || g.indexShoot > 20 || !Duration(g.timeDelay) ||
      !Duration(g.durationShoot) || !Duration(g.durationRest) || g.fps < 0 || g.fps > 60 || g.frames < 1 ||
      g.frames > 16)
    return "a lightning gun with bad values";
  return nullptr;
}
const char* Problem(const ClawSet& c) {
  // An empty claw list gets through List when reading and is caught here.
  if (c.claws.empty() || !Radius(c.radius) || !(c.durationRest >= 0.6f) || !Duration(c.durationRest))
    return "a claw set without claws or with bad values";
  return nullptr;
}

// A kind's list is checked record by record, in order.
template <class T>
const char* ProblemOf(const std::vector<T>& list, const Layout&) {
  // The layout is taken just to share a signature with the balloons' overload, which wins over
  // this template for their list.
  for (const T& t : list)
    if (const char* why = Problem(t)) return why;
  return nullptr;
}
// Balloons are checked against the layout's trapped monkeys, one balloon a monkey.
const char* ProblemOf(const std::vector<Balloon>& list, const Layout& l) {
  // The trapped monkeys already claimed by a balloon earlier in the list.
  std::set<int> held;
  for (const Balloon& b : list) {
    // With two trapped monkeys, 0 and 1 are good and 2 is refused.
    if (b.trapped < 0 || b.trapped >= static_cast<int>(l.trapped.size())) return "a balloon without its trapped monkey";
    // insert answers false in `second` when the number was there before, which means a second
    // balloon on the same monkey.
    if (!held.insert(b.trapped).second) return "two balloons hold one trapped monkey";
  }
  return nullptr;
}

}  // namespace

// Lists are appended to, so `out` should come in empty. After an error it holds whatever was read
// up to then. Keys that name no hazard are passed over without a word.
std::string ReadHazards(const json& j, HazardLayout& out) {
  std::string error;
  // The walk can't be cut short, so after the first error the remaining kinds are visited but not
  // read.
  EachList(out, [&](const char* key, auto& list) {
    if (error.empty()) error = ReadList(j, key, list);
  });
  return error;
}

bool IsHazardKey(const std::string& key) {
  // An empty layout, made just to have lists to walk; the keys come from the kinds themselves.
  HazardLayout h;
  bool found = false;
  EachList(h, [&](const char* k, auto&) { found = found || key == k; });
  return found;
}

void WriteHazards(const HazardLayout& hazards, json& j) {
  HazardLayout h = hazards;
  EachList(h, [&](const char* key, auto& list) { WriteList(j, key, list); });
}

// The first problem in the order of the kinds is the one returned. The cap on a list's length is
// kept by ReadList and not checked again here.
std::string ValidateHazards(const Layout& l) {
  std::string error;
  EachHazardKind(l.hazards, [&](const HazardKind&, const auto& list) {
    if (error.empty())
      if (const char* why = ProblemOf(list, l)) error = why;
  });
  return error;
}

}  // namespace Quorvale::Monkey
