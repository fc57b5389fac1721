#include "tools/pinpull_gen/PinLayout.hpp"

#include <random>

namespace pinpullgen {

namespace {

using Json = nlohmann::ordered_json;

const char* kColours[] = {"red", "blue", "green", "yellow", "purple", "orange"};

struct Builder {
  std::mt19937 rng;
  Json children = Json::array();
  std::vector<std::string> pins;
  int pinCount = 0, groupCount = 0, wallCount = 0;

  explicit Builder(unsigned seed) : rng(seed) {}
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

  void Wall(float x, float y, float w, float h, float rot = 0) {
    children.push_back({{"name", "Wall " + std::to_string(++wallCount)},
                        {"template", "Pin/Parts/Wall"},
                        {"transform", {{"position", {x, y}}, {"rotation", rot}}},
                        {"colliders", {{{"type", "Box"}, {"size", {w, h}}}}},
                        {"sprite", {{"size", {w, h}}}}});
  }
  // A horizontal pin whose inner span is [x0, x1] at height y; it slides out to the side `toRight`.
  std::string Pin(float x0, float x1, float y, bool toRight, bool must = false) {
    float len = x1 - x0 + 1.0f;
    float cx = toRight ? x0 + len / 2 : x1 - len / 2;
    std::string name = "Pin " + std::to_string(++pinCount);
    Json pin = {{"name", name},
                {"template", "Pin/Parts/Pin"},
                {"transform", {{"position", {cx, y}}, {"rotation", toRight ? 0 : 180}}},
                {"colliders", {{{"type", "Box"}, {"size", {len, 0.2}}}}},
                {"sprite", {{"size", {len, 0.4}}}},
                {"overrides",
                 {{"Head", {{"transform", {{"position", {len / 2 - 0.15f, 0}}}}}},
                  {"Grip", {{"colliders", {{{"type", "Box"}, {"size", {len, 0.8}}}}}}}}}};
    if (must) {
      pin["components"] = {{{"type", "PB_StickBarrier"}, {"MUSTPINHERE", true}}};
      // The tutorial's only allowed pin wears a pointing hand under its knob, upright whichever way the pin
      // faces, and the hand leaves with the pin.
      float side = toRight ? 1.f : -1.f;
      pin["children"] = {
          {{"name", "Tutorial Hand"},
           {"transform",
            {{"position", {len / 2 + 0.15f, -0.55f * side}}, {"rotation", toRight ? 0 : 180}, {"scale", 0.8f}}},
           {"sprite", {{"path", "pinpull/hand"}, {"sortingOrder", 20}}}}};
    }
    children.push_back(pin);
    pins.push_back(name);
    return name;
  }
  // Two side walls of a chamber with its floor at y.
  void Chamber(float cx, float y, float width, float height) {
    Wall(cx - width / 2 - 0.15f, y + height / 2 - 0.1f, 0.3f, height + 0.2f);
    Wall(cx + width / 2 + 0.15f, y + height / 2 - 0.1f, 0.3f, height + 0.2f);
  }
  // A candy group resting on a floor at y: rows of candies across the chamber's width.
  void Candies(float cx, float y, float width, int count, bool good, const char* colour) {
    Json group = {{"name", "Candies " + std::to_string(++groupCount)},
                  {"components", {{{"type", "Spawn"}}}},
                  {"children", Json::array()}};
    int perRow = std::max(1, static_cast<int>(width / 0.5f));
    for (int i = 0; i < count; ++i) {
      float x = cx - (perRow - 1) * 0.25f + (i % perRow) * 0.5f + ((i / perRow) % 2 ? 0.05f : 0.f);
      float yy = y + 0.3f + (i / perRow) * 0.5f;
      Json c = {{"name", "Candy " + std::to_string(i + 1)},
                {"template", "Pin/Parts/Candy"},
                {"transform", {{"position", {x, yy}}}},
                {"sprite", {{"path", std::string("pinpull/candy_") + colour}}}};
      if (!good) c["components"] = {{{"type", "PB_Candy"}, {"isGood", false}}};
      group["children"].push_back(c);
    }
    children.push_back(group);
  }
  void Part(const std::string& tmpl, const std::string& name, float x, float y) {
    children.push_back({{"name", name}, {"template", tmpl}, {"transform", {{"position", {x, y}}}}});
  }
  // The funnel to the pig and the pig itself.
  void Funnel() {
    Wall(-3.0f, -3.7f, 4.6f, 0.3f, -28);
    Wall(3.0f, -3.7f, 4.6f, 0.3f, 28);
    Wall(-5.3f, 0.f, 0.3f, 19.f);
    Wall(5.3f, 0.f, 0.3f, 19.f);
    Part("Pin/Parts/Pig", "Pig", 0, -6.4f);
  }
};

// What every layout starts from: the level's candy colour, then, drawn in this order, a chamber's
// width, its centre and the number of candies.
struct Draw {
  const char* colour;
  float width, cx;
  int count;
};

std::vector<std::string> Plain(Builder& b, const LevelSpec& spec, const Draw& d) {
  if (spec.number == 1 || b.Int(0, 1) == 0) {
    float y = b.Uniform(0.5f, 2.5f);
    b.Chamber(d.cx, y, d.width, 2.2f);
    b.Candies(d.cx, y, d.width, d.count, true, d.colour);
    return {b.Pin(d.cx - d.width / 2, d.cx + d.width / 2, y, d.cx < 0, spec.tutorial)};
  } else {
    // Two chambers side by side.
    float y1 = b.Uniform(0.5f, 2.0f), y2 = b.Uniform(0.5f, 2.0f);
    b.Chamber(-2.2f, y1, 1.5f, 2.2f);
    b.Chamber(2.2f, y2, 1.5f, 2.2f);
    b.Candies(-2.2f, y1, 1.5f, d.count / 2, true, d.colour);
    b.Candies(2.2f, y2, 1.5f, d.count - d.count / 2, true, kColours[(spec.number + 1) % 6]);
    return {b.Pin(-2.95f, -1.45f, y1, false), b.Pin(1.45f, 2.95f, y2, true)};
  }
}

// Grey and coloured candies fall into one basin, mix there, and only then go to the pig.
std::vector<std::string> Colouring(Builder& b, const Draw& d) {
  float by = b.Uniform(-1.6f, -1.0f);
  b.Chamber(0, by, 3.4f, 1.8f);
  float y = by + 2.8f + b.Uniform(0.f, 0.8f);
  bool greyLeft = b.Int(0, 1) == 0;
  b.Chamber(-1.0f, y, 1.4f, 2.0f);
  b.Chamber(1.0f, y, 1.4f, 2.0f);
  int grey = b.Int(2, 4);
  b.Candies(-1.0f, y, 1.4f, greyLeft ? grey : d.count - grey, !greyLeft, d.colour);
  b.Candies(1.0f, y, 1.4f, greyLeft ? d.count - grey : grey, greyLeft, d.colour);
  std::string left = b.Pin(-1.7f, -0.3f, y, false), right = b.Pin(0.3f, 1.7f, y, true);
  std::string basin = b.Pin(-1.7f, 1.7f, by, b.Int(0, 1) == 0);
  return greyLeft ? std::vector<std::string>{left, right, basin} : std::vector<std::string>{right, left, basin};
}

// The hazard waits above the candies on its own pin: release only the candies.
std::vector<std::string> Hazarded(Builder& b, const LevelSpec& spec, const Draw& d) {
  const char* part = spec.hazard == Hazard::Bomb   ? "Pin/Parts/Bomb"
                     : spec.hazard == Hazard::Acid ? "Pin/Parts/Acid"
                                                   : "Pin/Parts/Ice";
  float y = b.Uniform(-0.5f, 0.8f);
  b.Chamber(d.cx, y, d.width, 4.0f);
  b.Candies(d.cx, y, d.width, std::min(d.count, static_cast<int>(d.width / 0.5f) * 2), true, d.colour);
  std::string candyPin = b.Pin(d.cx - d.width / 2, d.cx + d.width / 2, y, d.cx < 0);
  float hy = y + 1.6f;
  b.Pin(d.cx - d.width / 2, d.cx + d.width / 2, hy, d.cx >= 0);
  b.Part(part, "Hazard", d.cx, hy + 0.6f);
  if (b.Int(0, 2) == 0) {
    // A second, plain chamber on the other side.
    float ox = d.cx < 0 ? 2.6f : -2.6f, oy = b.Uniform(1.5f, 3.0f);
    b.Chamber(ox, oy, 1.5f, 2.0f);
    b.Candies(ox, oy, 1.5f, 4, true, kColours[(spec.number + 2) % 6]);
    return {candyPin, b.Pin(ox - 0.75f, ox + 0.75f, oy, ox > 0)};
  } else {
    return {candyPin};
  }
}

// A big candy on a pin over a spinning dart bursts into small candies for the pig.
std::vector<std::string> Dart(Builder& b) {
  float y = b.Uniform(0.5f, 2.0f);
  b.Chamber(0, y, 1.6f, 1.8f);
  b.children.push_back({{"name", "Big"},
                        {"template", "Pin/Parts/BigCandy"},
                        {"transform", {{"position", {0, y + 0.7f}}}},
                        {"components", {{{"type", "PB_BigCandy"}, {"numberSpawn", b.Int(6, 10)}}}}});
  b.Part("Pin/Parts/Dart", "Dart", 0, y - 2.4f);
  return {b.Pin(-0.8f, 0.8f, y, b.Int(0, 1) == 0)};
}

// A gum pad on its own pin under the candies: drop the gum first.
std::vector<std::string> Gum(Builder& b, const Draw& d) {
  float y = b.Uniform(0.5f, 1.5f);
  b.Chamber(d.cx, y, d.width, 3.2f);
  std::string gumPin = b.Pin(d.cx - d.width / 2, d.cx + d.width / 2, y, d.cx < 0);
  b.children.push_back({{"name", "Gum"},
                        {"template", "Pin/Parts/Gum"},
                        {"transform", {{"position", {d.cx, y + 0.35f}}}},
                        {"body", {{"bodyType", "Dynamic"}, {"mass", 2}}},
                        {"colliders", {{{"type", "Box"}, {"size", {d.width - 0.1f, 0.4f}}}}}});
  float cy = y + 1.1f;
  std::string candyPin = b.Pin(d.cx - d.width / 2, d.cx + d.width / 2, cy, d.cx >= 0);
  b.Candies(d.cx, cy, d.width, std::min(d.count, static_cast<int>(d.width / 0.5f) * 3), true, d.colour);
  return {gumPin, candyPin};
}

}  // namespace

LevelSpec SpecFor(int n) {
  LevelSpec s;
  s.number = n;
  s.seed = 7919u * static_cast<unsigned>(n) + 17u;
  s.tutorial = n == 1;
  // Level 2's popup explains the grey candies, so level 2 has them.
  if (n == 1)
    s.hazard = Hazard::None;
  else if (n == 2)
    s.hazard = Hazard::Colouring;
  else if (n <= 8)
    s.hazard = n % 2 ? Hazard::Colouring : Hazard::None;
  else {
    // Each hazard comes in at its level and then recurs among the earlier ones.
    static const Hazard order[] = {Hazard::Colouring, Hazard::Bomb, Hazard::Acid,
                                   Hazard::Ice,       Hazard::Dart, Hazard::Gum};
    static const int intro[] = {3, 9, 18, 27, 36, 45};
    int known = 0;
    for (int i = 0; i < 6; ++i)
      if (n >= intro[i]) known = i + 1;
    int newest = known - 1;
    // The first few levels after an introduction use the new hazard.
    if (n - intro[newest] < 4)
      s.hazard = order[newest];
    else
      s.hazard = order[(n * 7) % known];
  }
  return s;
}

BuiltLevel Build(const LevelSpec& spec) {
  Builder b(spec.seed);
  BuiltLevel out;
  b.Funnel();
  Draw d{kColours[spec.number % 6], 0, 0, 0};
  d.width = 1.5f + 0.5f * b.Int(0, 2);
  d.cx = b.Uniform(-1.2f, 1.2f);
  d.count = b.Int(6, 10);
  switch (spec.hazard) {
    case Hazard::None:
      out.intended = Plain(b, spec, d);
      break;
    case Hazard::Colouring:
      out.intended = Colouring(b, d);
      break;
    case Hazard::Bomb:
    case Hazard::Acid:
    case Hazard::Ice:
      out.intended = Hazarded(b, spec, d);
      break;
    case Hazard::Dart:
      out.intended = Dart(b);
      break;
    case Hazard::Gum:
      out.intended = Gum(b, d);
      break;
  }
  b.children.push_back({{"name", "Bottom"},
                        {"transform", {{"position", {0, -11.5f}}}},
                        {"colliders", {{{"type", "Box"}, {"size", {30, 1}}, {"isTrigger", true}}}},
                        {"components", {{{"type", "PB_BottomDeathDetect"}}}}});
  out.pins = b.pins;
  out.json = {{"name", "Level " + std::to_string(spec.number)},
              {"components",
               {{{"type", "PB_LevelManager"}},
                {{"type", "PB_GameController"}, {"pig", "Pig"}, {"MUSTPINTUTORIAL", spec.tutorial}}}},
              {"children", b.children}};
  return out;
}

}  // namespace pinpullgen
