#pragma once
// The canonical form of a physics level stored as a scene (a JSON tree of children, each placed
// piece naming its template), for the repeat check of LevelRepeats.hpp. A piece is its template, its
// place and turn rounded to a step (levels made again with a slightly moved piece are still the
// same level), its collider's size and, where it has one that stands for a team, its colour renamed
// by first use. Names, stored solutions and amounts in components (counts of spawned things) do not count. Where
// gravity allows, the scene mirrored left to right is the same level.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/common/LevelRepeats.hpp"

namespace levelrepeats {

struct SceneFormOptions {
  float step = 0.25f;   // places and sizes are rounded to this many world units
  bool mirrorX = true;  // the level mirrored left to right (x to -x) is the same level
  // Sprite paths that stand for interchangeable colours (they are renamed by first use); a path
  // listed in `fixedPaths` keeps its meaning (a grey candy is not a coloured one).
  std::string colourPathPrefix;
  std::vector<std::string> fixedPaths;
  // A piece's transform scale counts too (scenes that size their pieces by it).
  bool scale = false;
  // A node without a template counts as a piece when it has a sprite or a collider (scenes that
  // build some pieces in place).
  bool untemplated = false;
};

namespace detail {

inline long Round(double v, double step) { return std::lround(v / step); }

struct ScenePiece {
  std::string shape;   // everything but the colour, in text
  std::string colour;  // the sprite path when it is a colour, else empty
};

inline void CollectPieces(const nlohmann::json& node, double px, double py, bool mirror, const SceneFormOptions& o,
                          std::vector<ScenePiece>& out) {
  if (!node.is_object()) return;
  double x = px, y = py, rot = 0;
  if (const auto t = node.find("transform"); t != node.end() && t->is_object()) {
    if (const auto p = t->find("position");
        p != t->end() && p->is_array() && p->size() >= 2 && (*p)[0].is_number() && (*p)[1].is_number()) {
      x += (*p)[0].get<double>();
      y += (*p)[1].get<double>();
    }
    if (const auto r = t->find("rotation"); r != t->end() && r->is_number()) rot = r->get<double>();
  }
  const auto tmpl = node.find("template");
  const bool templated = tmpl != node.end() && tmpl->is_string();
  if (templated || (o.untemplated && (node.contains("sprite") || node.contains("colliders")))) {
    // A box looks the same turned by half a turn; mirrored, a turn by r becomes one by -r.
    double r = std::fmod(mirror ? -rot : rot, 180.0);
    if (r < 0) r += 180.0;
    if (Round(r, 1.0) == 180) r = 0;
    std::string shape = (templated ? tmpl->get<std::string>() : std::string("-")) + " " +
                        std::to_string(Round(mirror ? -x : x, o.step)) + " " + std::to_string(Round(y, o.step)) + " " +
                        std::to_string(Round(r, 1.0));
    if (const auto t = node.find("transform"); o.scale && t != node.end() && t->is_object())
      if (const auto sc = t->find("scale"); sc != t->end() && sc->is_array())
        for (const auto& v : *sc)
          if (v.is_number()) shape += " s" + std::to_string(Round(v.get<double>(), o.step));
    if (const auto c = node.find("colliders"); c != node.end() && c->is_array())
      for (const auto& collider : *c)
        if (const auto s = collider.find("size"); s != collider.end() && s->is_array())
          for (const auto& v : *s)
            if (v.is_number()) shape += " " + std::to_string(Round(v.get<double>(), o.step));
    // A component's kind and its switches (a bad candy, a frozen one) count; its amounts do not.
    if (const auto c = node.find("components"); c != node.end() && c->is_array())
      for (const auto& component : *c) {
        if (!component.is_object()) continue;
        for (const auto& [key, value] : component.items())
          if (value.is_string() || value.is_boolean()) shape += " " + key + "=" + value.dump();
      }
    std::string colour;
    if (const auto sprite = node.find("sprite"); sprite != node.end() && sprite->is_object())
      if (const auto path = sprite->find("path"); path != sprite->end() && path->is_string()) {
        const std::string p = path->get<std::string>();
        const bool fixed = std::find(o.fixedPaths.begin(), o.fixedPaths.end(), p) != o.fixedPaths.end();
        if (fixed || o.colourPathPrefix.empty() || p.rfind(o.colourPathPrefix, 0) != 0)
          shape += " " + p;
        else
          colour = p;
      }
    out.push_back({std::move(shape), std::move(colour)});
  }
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const auto& child : *children) CollectPieces(child, x, y, mirror, o, out);
}

inline std::string SceneImage(const nlohmann::json& level, bool mirror, const SceneFormOptions& o) {
  std::vector<ScenePiece> pieces;
  if (const auto children = level.find("children"); children != level.end() && children->is_array())
    for (const auto& child : *children) CollectPieces(child, 0, 0, mirror, o, pieces);
  // Colours renamed by first use over the pieces in the order of their shapes.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const ScenePiece& a, const ScenePiece& b) { return a.shape < b.shape; });
  std::vector<std::string> names;
  std::vector<std::string> tokens;
  for (const ScenePiece& p : pieces) {
    std::string token = p.shape;
    if (!p.colour.empty()) {
      auto it = std::find(names.begin(), names.end(), p.colour);
      if (it == names.end()) it = names.insert(names.end(), p.colour);
      token += " colour" + std::to_string(it - names.begin());
    }
    tokens.push_back(std::move(token));
  }
  std::sort(tokens.begin(), tokens.end());
  std::string out;
  for (const std::string& t : tokens) out += t + "\n";
  return out;
}

}  // namespace detail

inline std::string SceneForm(const nlohmann::json& level, const SceneFormOptions& options) {
  std::string form = detail::SceneImage(level, false, options);
  if (options.mirrorX) form = std::min(form, detail::SceneImage(level, true, options));
  return form;
}

}  // namespace levelrepeats
