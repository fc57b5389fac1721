#pragma once
// What a player sees of a pin-pull level, read from its template: the pieces laid out (kind, place,
// size, angle), the kinds of prop it mixes, and how alike two levels look. The generator uses it to
// keep levels apart; the level data test measures the shipped files with it.
//
// Candy colours are left out (a red and a blue candy look like the same piece to a player who has
// met the level before); a grey candy is a piece of its own kind. Two levels are compared as they
// are and with one of them mirrored left to right.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace pinpullgen {

struct Piece {
  std::string kind;  // "Wall", "Pin", "Candy", "GreyCandy", "BigCandy", "GreyBigCandy", "Bomb", ...
  float x = 0, y = 0;
  float w = 0, h = 0;  // collider size where the level sets one
  float angle = 0;     // degrees
};

// The props that change how a level is played; plain candies, walls, pins and the pig are not among them.
// "Colouring" stands for grey candies (small or big) that coloured ones must touch first.
inline const std::vector<std::string>& PropKinds() {
  static const std::vector<std::string> kinds{"Colouring", "Bomb", "Acid", "Ice", "Dart", "Gum"};
  return kinds;
}

namespace shape_detail {

inline std::string TemplateKind(const std::string& tmpl) {
  auto slash = tmpl.find_last_of('/');
  return slash == std::string::npos ? tmpl : tmpl.substr(slash + 1);
}

inline bool IsGood(const nlohmann::json& obj, const char* type) {
  if (obj.contains("components"))
    for (const auto& c : obj["components"])
      if (c.value("type", "") == type && c.contains("isGood")) return c["isGood"].get<bool>();
  return true;
}

inline void Collect(const nlohmann::json& obj, float ox, float oy, std::vector<Piece>& out) {
  float x = ox, y = oy, angle = 0;
  if (obj.contains("transform")) {
    const auto& t = obj["transform"];
    if (t.contains("position")) {
      x += t["position"][0].get<float>();
      y += t["position"][1].get<float>();
    }
    angle = t.value("rotation", 0.f);
  }
  if (obj.contains("template")) {
    Piece p;
    p.kind = TemplateKind(obj["template"].get<std::string>());
    if (p.kind == "Candy" && !IsGood(obj, "PB_Candy")) p.kind = "GreyCandy";
    if (p.kind == "BigCandy" && !IsGood(obj, "PB_BigCandy")) p.kind = "GreyBigCandy";
    p.x = x;
    p.y = y;
    p.angle = angle;
    if (obj.contains("colliders") && !obj["colliders"].empty() && obj["colliders"][0].contains("size")) {
      p.w = obj["colliders"][0]["size"][0].get<float>();
      p.h = obj["colliders"][0]["size"][1].get<float>();
    }
    out.push_back(p);
    return;  // a part's own children (a pin's hand) are part of it
  }
  if (obj.contains("children"))
    for (const auto& c : obj["children"]) Collect(c, x, y, out);
}

// Angles compared as lines: a wall turned by 180 degrees is the same wall.
inline float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 180.f);
  return std::min(d, 180.f - d);
}

inline bool Alike(const Piece& a, const Piece& b, float tol) {
  return a.kind == b.kind && std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol &&
         std::fabs(a.w - b.w) <= tol && std::fabs(a.h - b.h) <= tol && AngleGap(a.angle, b.angle) <= 10.f;
}

inline std::vector<Piece> Mirrored(std::vector<Piece> v) {
  for (auto& p : v) {
    p.x = -p.x;
    p.angle = 180.f - p.angle;
  }
  return v;
}

// Pieces of `a` paired one to one with alike pieces of `b`, greedily nearest first.
inline int Matched(const std::vector<Piece>& a, const std::vector<Piece>& b, float tol) {
  std::vector<bool> used(b.size(), false);
  int n = 0;
  for (const auto& p : a) {
    int best = -1;
    float bestD = 1e9f;
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (used[i] || !Alike(p, b[i], tol)) continue;
      float d = std::fabs(p.x - b[i].x) + std::fabs(p.y - b[i].y);
      if (d < bestD) bestD = d, best = static_cast<int>(i);
    }
    if (best >= 0) used[static_cast<std::size_t>(best)] = true, ++n;
  }
  return n;
}

}  // namespace shape_detail

inline std::vector<Piece> Pieces(const nlohmann::json& level) {
  std::vector<Piece> out;
  if (level.contains("children"))
    for (const auto& c : level["children"]) shape_detail::Collect(c, 0, 0, out);
  return out;
}

inline std::set<std::string> Props(const std::vector<Piece>& pieces) {
  std::set<std::string> s;
  for (const auto& p : pieces) {
    if (p.kind == "GreyCandy" || p.kind == "GreyBigCandy") s.insert("Colouring");
    if (p.kind == "Bomb" || p.kind == "Acid" || p.kind == "Ice" || p.kind == "Dart" || p.kind == "Gum")
      s.insert(p.kind);
  }
  return s;
}

// The share of pieces two levels have in common, the better of as-is and mirrored: pieces paired with
// an alike piece (same kind, place and size within `tol` world units) over the larger level's count.
inline float Likeness(const std::vector<Piece>& a, const std::vector<Piece>& b, float tol) {
  if (a.empty() || b.empty()) return 0;
  int m = std::max(shape_detail::Matched(a, b, tol), shape_detail::Matched(shape_detail::Mirrored(a), b, tol));
  return static_cast<float>(m) / static_cast<float>(std::max(a.size(), b.size()));
}

// A player takes two levels for the same one when 85 % of their pieces sit alike within half a candy's
// width; a repeat is one with every piece in the same place.
constexpr float kTwinTolerance = 0.25f;
constexpr float kTwinShare = 0.85f;
constexpr float kRepeatTolerance = 0.02f;

inline bool NearTwins(const std::vector<Piece>& a, const std::vector<Piece>& b) {
  return Likeness(a, b, kTwinTolerance) >= kTwinShare;
}
inline bool Repeats(const std::vector<Piece>& a, const std::vector<Piece>& b) {
  return a.size() == b.size() && Likeness(a, b, kRepeatTolerance) >= 1.f;
}

}  // namespace pinpullgen
