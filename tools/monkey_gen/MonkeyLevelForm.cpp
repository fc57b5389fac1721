#include "tools/monkey_gen/MonkeyLevelForm.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "games/monkey/rules/MonkeyHazardLayout.hpp"

namespace Quorvale::Monkey {

namespace {

long Round(double v, double step, double shift) { return std::lround(v / step + shift); }

// One image of the level: every piece in text, mirrored (x to -x) or not.
class Image {
 public:
  Image(const Layout& l, bool mirror, float shift) : l_(l), mirror_(mirror), shift_(shift) {}

  std::string Point(P2 p) const {
    return std::to_string(Round(mirror_ ? -p.x : p.x, kFormStep, shift_)) + "," +
           std::to_string(Round(p.y, kFormStep, shift_));
  }
  std::string Size(double v) const { return std::to_string(Round(v, kFormSizeStep, shift_)); }
  // A direction: mirrored, a turn by a becomes one by 180 - a. Its steps' edges lie a quarter of a
  // step off the plain grid's, so that no edge falls on a right angle or half of one (the mirror
  // brings those back with a rounding error on either side).
  std::string Turn(double degrees) const {
    double a = std::fmod(mirror_ ? 180.0 - degrees : degrees, 360.0);
    if (a < 0) a += 360.0;
    return "t" + std::to_string(Round(a, kFormTurnStep, shift_ + 0.25) % static_cast<long>(360.0 / kFormTurnStep));
  }
  // Two values along x that the mirror turns into each other's negatives (an ellipse's ends, a
  // pendulum's limits), as an unordered pair.
  std::string Span(double left, double right, double step) const {
    if (mirror_) {
      const double l = -right;
      right = -left;
      left = l;
    }
    long a = Round(left, step, shift_), b = Round(right, step, shift_);
    if (b < a) std::swap(a, b);
    return std::to_string(a) + ".." + std::to_string(b);
  }

  // A hazard written by the game's own writer, field by field.
  std::string Hazard(const std::string& kind, const nlohmann::json& o) const {
    std::string out = kind;
    for (const auto& [key, v] : o.items()) {
      // A hole that swallows into its own centre is a black hole.
      if (key == "hole" && o.contains("at") && o["at"] == v) continue;
      if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out += " " + key + " " + Point({v[0].get<float>(), v[1].get<float>()});
      } else if (key == "angle" && v.is_number()) {
        out += " " + Turn(v.get<double>());
      } else if (key == "radius" || key == "length" || key == "width" || key == "distance" || key == "up" ||
                 key == "radiusEffectBomb") {
        if (v.is_number()) out += " " + key + " " + Size(v.get<double>());
      } else if (key == "trapped" && v.is_number_integer()) {
        const auto i = v.get<long long>();
        if (i >= 0 && i < static_cast<long long>(l_.trapped.size()))
          out += " holding " + Point(l_.trapped[static_cast<size_t>(i)]);
      } else if (key == "claws" && v.is_array()) {
        std::vector<std::string> claws;
        for (const auto& c : v)
          if (c.is_object() && c.contains("at") && c["at"].is_array() && c["at"].size() == 2)
            claws.push_back(Point({c["at"][0].get<float>(), c["at"][1].get<float>()}) + " " +
                            Turn(c.value("angle", 0.0)));
        std::sort(claws.begin(), claws.end());
        for (const std::string& c : claws) out += " claw " + c;
      }
    }
    // Pairs of values the mirror swaps.
    if (o.contains("left") && o["left"].is_number() && o.contains("right") && o["right"].is_number())
      out += " ends " + Span(o["left"].get<double>(), o["right"].get<double>(), kFormStep);
    if (o.contains("leftAngle") && o.contains("rightAngle") && o["leftAngle"].is_number() &&
        o["rightAngle"].is_number())
      out += " swing " + Span(o["leftAngle"].get<double>(), o["rightAngle"].get<double>(), 0.25);
    return out;
  }

  std::string Text() const {
    std::vector<std::string> pieces = {"post " + Point(l_.post), "end " + Point(l_.ropeEnd),
                                       "target " + Point(l_.target) + " " + Size(l_.targetRadius)};
    for (const Obstacle& o : l_.obstacles) {
      std::vector<std::string> corners;
      for (P2 p : o.points) corners.push_back(Point(p));
      std::sort(corners.begin(), corners.end());
      std::string block = "block";
      for (const std::string& c : corners) block += " " + c;
      pieces.push_back(block);
    }
    for (const Peg& p : l_.pegs) pieces.push_back("peg " + Point(p.center) + " " + Size(p.radius));
    for (const Saw& s : l_.saws) {
      std::string a = Point(s.a), b = Point(s.b);
      if (b < a) std::swap(a, b);
      pieces.push_back((a == b ? "saw " + a : "sliding saw " + a + " " + b) + " " + Size(s.radius));
    }
    for (P2 t : l_.trapped) pieces.push_back("trapped " + Point(t));
    nlohmann::json hazards = nlohmann::json::object();
    WriteHazards(l_.hazards, hazards);
    for (const auto& [key, list] : hazards.items()) {
      // A black hole is a hole to the rules.
      const std::string kind = key == "blackHoles" ? "holes" : key;
      if (list.is_array())
        for (const auto& o : list)
          if (o.is_object()) pieces.push_back(Hazard(kind, o));
    }
    std::sort(pieces.begin(), pieces.end());
    std::string out;
    for (const std::string& p : pieces) out += p + "\n";
    return out;
  }

 private:
  const Layout& l_;
  bool mirror_;
  float shift_;
};

}  // namespace

std::string LevelForm(const Layout& layout, float shift) {
  return std::min(Image(layout, false, shift).Text(), Image(layout, true, shift).Text());
}

std::set<std::string> HazardKindsIn(const Layout& layout) {
  std::set<std::string> kinds;
  EachHazardKind(layout.hazards, [&](const HazardKind& k, const auto& list) {
    if (!list.empty()) kinds.insert(k.key);
  });
  return kinds;
}

std::set<std::string> HazardKindsMet(const Layout& layout) {
  std::set<std::string> kinds = HazardKindsIn(layout);
  if (kinds.erase("blackHoles")) kinds.insert("holes");
  return kinds;
}

std::vector<std::string> EveryHazardKind() {
  std::vector<std::string> keys;
  const HazardLayout none;
  EachHazardKind(none, [&](const HazardKind& k, const auto&) { keys.push_back(k.key); });
  return keys;
}

std::set<std::string> KindPairs(const std::set<std::string>& kinds) {
  std::set<std::string> pairs;
  for (auto a = kinds.begin(); a != kinds.end(); ++a)
    for (auto b = std::next(a); b != kinds.end(); ++b) pairs.insert(*a + "+" + *b);
  return pairs;
}

std::vector<HazardBand> HazardBands(const std::vector<std::set<std::string>>& kinds, int size) {
  std::vector<HazardBand> bands;
  for (int first = 1; first <= static_cast<int>(kinds.size()); first += size) {
    HazardBand b;
    b.first = first;
    b.last = std::min(static_cast<int>(kinds.size()), first + size - 1);
    for (int n = b.first; n <= b.last; ++n) {
      std::set<std::string> met = kinds[static_cast<size_t>(n - 1)];
      for (const std::string& k : met) ++b.levelsWith[k];
      if (met.erase("blackHoles")) met.insert("holes");
      if (met.size() >= 2) ++b.mixing;
      const auto pairs = KindPairs(met);
      b.pairs.insert(pairs.begin(), pairs.end());
    }
    bands.push_back(std::move(b));
  }
  return bands;
}

}  // namespace Quorvale::Monkey
