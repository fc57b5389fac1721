#include "tools/glass_gen/LevelDraw.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>

namespace glassgen {
namespace {

constexpr float kGroundTop = -6.5f;
constexpr float kGlassAbove = 0.70f;   // a glass's centre above the surface it stands on
constexpr float kWidth = 9.8f;         // the width stations may take
constexpr float kGlassHeight = 1.39f;  // from a glass's bottom to its rim: where a glass stacked on it stands

struct FamilyInfo {
  const char* name;
  int joins;  // the first level that has it
};
const FamilyInfo kFamilies[] = {
    {"pillars", 1},   {"ledges", 4},    {"seesaws", 6},    {"ramps", 8},       {"movers", 10},
    {"spinners", 13}, {"pendulum", 16}, {"conveyors", 19}, {"fans", 22},       {"teleporters", 25},
    {"pads", 28},     {"gloves", 31},   {"ropes", 34},     {"explosives", 37}, {"platforms", 40},
};
constexpr int kMixedFrom = 43;

struct Ctx {
  std::mt19937 rng;
  Json children = Json::array();
  Json joints = Json::array();
  int glasses = 0;
  int serial = 0;
  bool moving = false;
  std::set<std::string> props;

  float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int I(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Coin() { return I(0, 1) == 1; }
  std::string Name(const std::string& base) { return base + std::to_string(++serial); }

  static float R(float v) { return std::round(v * 100.f) / 100.f; }
  static Json At(float x, float y) { return Json::array({R(x), R(y)}); }
  Json& Add(Json o) {
    children.push_back(std::move(o));
    return children.back();
  }
  Json& Block(const char* tmpl, const std::string& name, float x, float y, float w, float h, float rot = 0) {
    Json t = {{"position", At(x, y)}, {"scale", At(w, h)}};
    if (rot != 0) t["rotation"] = R(rot);
    return Add({{"name", name}, {"template", tmpl}, {"transform", t}});
  }
  void Glass(float x, float surface) {
    Add({{"name", Name("Glass")},
         {"template", "Shardrop/Glass"},
         {"transform", {{"position", At(x, surface + kGlassAbove)}}}});
    ++glasses;
  }
};

// Each station stands in a slot of its own width around x and holds its glasses.
struct Station {
  float width;
  int glasses;
  std::function<void(Ctx&, float x)> build;
};

void Pillar(Ctx& c, float x) {
  float h = c.U(1.2f, 3.2f);
  c.Block("Shardrop/Plank", c.Name("Pillar"), x, kGroundTop + h / 2, 0.6f, h);
  c.Glass(x + c.U(-0.06f, 0.06f), kGroundTop + h);
}

// Two glasses stacked on one tall pillar: a ball that grazes the stack's side at the right spot topples both.
void Tower(Ctx& c, float x) {
  float h = c.U(2.6f, 3.2f);
  c.Block("Shardrop/Plank", c.Name("Pillar"), x, kGroundTop + h / 2, 0.6f, h);
  c.Glass(x, kGroundTop + h);
  c.Glass(x, kGroundTop + h + kGlassHeight);
  c.props.insert("pillars");
}

void Ledge(Ctx& c, float x) {
  float y = c.U(-3.6f, 0.4f), w = c.U(0.9f, 1.3f), side = c.Coin() ? 1.f : -1.f;
  c.Block("Shardrop/Plank", c.Name("Ledge"), x, y, w, 0.3f);
  // Near one end, so that a knock outward tips it over the edge.
  c.Glass(x + side * (w / 2 - c.U(0.2f, 0.3f)), y + 0.15f);
  c.props.insert("ledges");
}

// Two glasses side by side on one short shelf: a ball between them can push both off.
void Twin(Ctx& c, float x) {
  float y = c.U(-3.4f, -0.4f);
  c.Block("Shardrop/Plank", c.Name("Shelf"), x, y, 1.9f, 0.3f);
  c.Glass(x - 0.48f, y + 0.15f);
  c.Glass(x + 0.48f, y + 0.15f);
  c.props.insert("ledges");
}

void Seesaw(Ctx& c, float x) {
  float len = c.U(3.0f, 3.5f);
  std::string post = c.Name("Post");
  c.Add({{"name", post},
         {"template", "Shardrop/Stone"},
         {"transform", {{"position", Ctx::At(x, -5.4f)}, {"scale", Ctx::At(0.4f, 2.2f)}}},
         {"body", {{"bodyType", "Static"}}}});
  c.Add({{"name", c.Name("Seesaw")},
         {"template", "Shardrop/Plank"},
         {"transform", {{"position", Ctx::At(x, -4.15f)}, {"scale", Ctx::At(len, 0.3f)}}},
         {"body", {{"bodyType", "Dynamic"}, {"mass", 2}}},
         {"joints", Json::array({{{"type", "Hinge"},
                                  {"connectedBody", post},
                                  {"anchor", Ctx::At(0, 0)},
                                  {"autoConfigureConnectedAnchor", true},
                                  {"useLimits", true},
                                  {"lowerAngle", -25},
                                  {"upperAngle", 25}}})},
         {"components", Json::array({{{"type", "Shardrop.Element"}, {"TYPE", "JOINT"}}})}});
  float side = c.Coin() ? -1.f : 1.f;
  c.Glass(x + side * (len / 2 - 0.5f), -4.0f);
  int id = static_cast<int>(c.joints.size());
  c.joints.push_back({{"id", id},
                      {"type", 0},
                      {"bodya", id},
                      {"bodyb", id + 1},
                      {"motorspeed", 0},
                      {"maxmotortorque", Ctx::R(c.U(5.f, 10.f))},
                      {"enablemotor", true}});
  c.props.insert("seesaws");
}

void Ramp(Ctx& c, float x) {
  float side = c.Coin() ? -1.f : 1.f;
  c.Block("Shardrop/Plank", c.Name("Ramp"), x - side * 0.7f, c.U(1.5f, 3.0f), 2.2f, 0.25f, side * c.U(18.f, 30.f));
  if (c.Coin())
    Pillar(c, x + side * 0.5f);
  else
    Ledge(c, x + side * 0.4f);
  c.props.insert("ramps");
}

// `lift` < 0: a coin picks the patrol or the two-point lift; else it says which.
void CarrierOf(Ctx& c, float x, int lift) {
  float y = c.U(-3.2f, -1.2f);
  Json mover;
  bool patrol = c.Coin();
  if (lift >= 0) patrol = lift == 0;
  if (patrol) {
    mover = {{"type", "Shardrop.MoveHorizontal"},
             {"moveLeft", Ctx::R(c.U(0.6f, 1.2f))},
             {"moveRight", Ctx::R(c.U(0.6f, 1.2f))},
             {"speed", Ctx::R(c.U(0.7f, 1.3f))},
             {"horizontal", true}};
  } else {
    mover = {{"type", "Shardrop.Move2Points"},
             {"startPos", Ctx::At(x, y)},
             {"endPos", Ctx::At(x, y + c.U(1.f, 2.f))},
             {"speed", Ctx::R(c.U(0.6f, 1.1f))}};
  }
  c.Add({{"name", c.Name("Carrier")},
         {"template", "Shardrop/Stone"},
         {"layer", 11},
         {"transform", {{"position", Ctx::At(x, y)}, {"scale", Ctx::At(1.8f, 0.35f)}}},
         {"body", {{"bodyType", "Kinematic"}}},
         {"components", Json::array({mover})}});
  c.Glass(x, y + 0.175f);
  c.moving = true;
  c.props.insert("movers");
}
void Carrier(Ctx& c, float x) { CarrierOf(c, x, -1); }
void Lift(Ctx& c, float x) { CarrierOf(c, x, 1); }

void Spinner(Ctx& c, float x) {
  c.Add({{"name", c.Name("Spinner")},
         {"template", "Shardrop/Plank"},
         {"transform", {{"position", Ctx::At(x, c.U(1.8f, 3.2f))}, {"scale", Ctx::At(2.2f, 0.28f)}}},
         {"body", {{"bodyType", "Kinematic"}}},
         {"components", Json::array({{{"type", "Shardrop.Rotate"}, {"speed", Ctx::R(c.U(50.f, 100.f))}}})}});
  Pillar(c, x + c.U(-0.4f, 0.4f));
  c.moving = true;
  c.props.insert("spinners");
}

void Pendulum(Ctx& c, float x) {
  std::string name = c.Name("Pendulum");
  c.Add({{"name", c.Name("Pivot")},
         {"transform", {{"position", Ctx::At(x, 4.6f)}}},
         {"sprite", {{"path", "Shardrop/art/stone"}}},
         {"colliders", Json::array({{{"type", "Box"}, {"size", Ctx::At(0.3f, 0.3f)}}})}});
  c.Add({{"name", name},
         {"transform", {{"position", Ctx::At(x, 4.6f)}}},
         {"body", {{"bodyType", "Kinematic"}}},
         {"colliders", Json::array({{{"type", "Circle"}, {"radius", 0.42}, {"offset", Ctx::At(0, -2.3f)}}})},
         {"components", Json::array({{{"type", "Shardrop.Pendulum"},
                                      {"rb2d", name},
                                      {"moveSpeed", Ctx::R(c.U(40.f, 70.f))},
                                      {"maxAngle", Ctx::R(c.U(0.3f, 0.45f))}}})},
         {"children", Json::array({{{"name", "Arm"},
                                    {"transform", {{"position", Ctx::At(0, -1.4f)}, {"scale", Ctx::At(1.4f, 1.4f)}}},
                                    {"sprite", {{"path", "Shardrop/art/pendulum"}, {"sortingOrder", 2}}}}})}});
  if (c.Coin())
    Pillar(c, x + c.U(-0.3f, 0.3f));
  else
    Ledge(c, x);
  c.moving = true;
  c.props.insert("pendulum");
}

// A belt carries what lands on it toward a glass at its far end; a saw at the near end pops balls.
void Conveyor(Ctx& c, float x) {
  bool left = c.Coin();
  float y = c.U(-3.2f, -1.5f), dir = left ? -1.f : 1.f;
  std::string f = c.Name("Factory");
  Json factory = {
      {"name", f},
      {"transform", {{"position", Ctx::At(x - dir * 0.7f, y)}}},
      {"children",
       Json::array(
           {{{"name", "Belt"},
             {"transform", {{"scale", Ctx::At(2.6f, 0.4f)}}},
             {"sprite", {{"path", "Shardrop/art/belt"}, {"sortingOrder", 1}}},
             {"colliders",
              Json::array({{{"type", "Box"}, {"size", Ctx::At(1, 1)}, {"usedByEffector", true}, {"friction", 0.8}}})},
             {"components", Json::array({{{"type", "SurfaceEffector2D"}, {"speed", 3}}})}},
            {{"name", "Saw"},
             {"tag", "Deadball"},
             {"transform", {{"position", Ctx::At(-1.7f, 0.2f)}, {"scale", Ctx::At(0.9f, 0.9f)}}},
             {"sprite", {{"path", "Shardrop/art/saw"}, {"sortingOrder", 2}}},
             {"colliders", Json::array({{{"type", "Circle"}, {"radius", 0.45}}})}},
            {{"name", "Direction"}, {"sprite", {{"path", "Shardrop/art/mover"}}}}})},
      {"components", Json::array({{{"type", "Shardrop.Factory"},
                                   {"direction", f + "/Direction"},
                                   {"belts", Json::array({f + "/Belt"})},
                                   {"sawRotate", Json::array({f + "/Saw"})}}})}};
  // Turned about the vertical axis the belt runs the other way round.
  if (left) factory["transform"]["rotation"] = Json::array({0, 180, 0});
  c.Add(factory);
  float lx = x + dir * 1.35f;
  c.Block("Shardrop/Plank", c.Name("Ledge"), lx, y - 0.25f, 1.2f, 0.3f);
  c.Glass(lx - dir * 0.1f, y - 0.1f);
  c.moving = true;
  c.props.insert("conveyors");
}

void Fan(Ctx& c, float x) {
  bool down = c.I(0, 3) == 0;
  Json fan = {
      {"name", c.Name("Fan")},
      {"transform", {{"position", Ctx::At(x - 0.9f, -5.9f)}}},
      {"sprite", {{"path", "Shardrop/art/fan"}, {"sortingOrder", 1}}},
      {"colliders", Json::array({{{"type", "Box"},
                                  {"size", Ctx::At(1.2f, 4.f)},
                                  {"offset", Ctx::At(0, 2.4f)},
                                  {"isTrigger", true},
                                  {"usedByEffector", true}}})},
      {"components",
       Json::array({{{"type", "AreaEffector2D"}, {"forceAngle", 90}, {"forceMagnitude", Ctx::R(c.U(30.f, 45.f))}},
                    {{"type", "Shardrop.Fan"}}})}};
  if (down) fan["transform"]["rotation"] = Json::array({0, 180, 0});
  fan["components"][1]["area"] = fan["name"];
  c.Add(fan);
  Ledge(c, x + 0.4f);
  c.props.insert("fans");
}

// A portal pair and a lid over the exit: returns where the exit portal stands.
float Portals(Ctx& c, float x) {
  bool flip = c.Coin();
  float a = x + (flip ? 1.f : -1.f), b = x - (flip ? 1.f : -1.f);
  std::string pa = c.Name("PortalA"), pb = c.Name("PortalB");
  auto portal = [&](const std::string& name, const std::string& partner, float px) {
    c.Add({{"name", name},
           {"transform", {{"position", Ctx::At(px, 1.0f)}, {"scale", Ctx::At(1.2f, 1.2f)}}},
           {"sprite", {{"path", "Shardrop/art/portal"}, {"sortingOrder", 2}}},
           {"colliders", Json::array({{{"type", "Circle"}, {"radius", 0.45}, {"isTrigger", true}}})},
           {"components", Json::array({{{"type", "Shardrop.DichChuyen"}, {"nextPosition", partner}}})}});
  };
  portal(pa, pb, a);
  portal(pb, pa, b);
  c.Block("Shardrop/Stone", c.Name("Lid"), b, 3.4f, 1.9f, 0.3f);
  c.props.insert("teleporters");
  return b;
}

// A glass under a lid reached only through a portal pair.
void Teleporter(Ctx& c, float x) {
  float b = Portals(c, x);
  float y = c.U(-3.2f, -1.8f);
  c.Block("Shardrop/Plank", c.Name("Ledge"), b, y, 1.1f, 0.3f);
  c.Glass(b + c.U(-0.15f, 0.15f), y + 0.15f);
}

// A tilted pad on the ground throws balls up and sideways at a glass on a high ledge.
void Pad(Ctx& c, float x) {
  float side = c.Coin() ? 1.f : -1.f, px = x - side * 1.1f;
  c.Block("Shardrop/Stone", c.Name("Base"), px, kGroundTop + 0.6f, 1.1f, 1.2f);
  c.Add(
      {{"name", c.Name("SpringPad")},
       {"template", "Shardrop/SpringPad"},
       {"transform", {{"position", Ctx::At(px, kGroundTop + 1.45f)}, {"rotation", Ctx::R(-side * c.U(15.f, 25.f))}}}});
  float y = c.U(-3.4f, -2.4f);
  c.Block("Shardrop/Plank", c.Name("Ledge"), x + side * 1.1f, y, 1.1f, 0.3f);
  c.Glass(x + side * 1.1f - side * 0.15f, y + 0.15f);
  c.Block("Shardrop/Stone", c.Name("Roof"), x + side * 1.2f, y + 2.1f, 1.6f, 0.3f);
  c.props.insert("pads");
}

void Glove(Ctx& c, float x) {
  float side = c.Coin() ? 1.f : -1.f, y = c.U(-2.6f, -1.2f);
  Json glove = {{"name", c.Name("Glove")},
                {"template", "Shardrop/Glove"},
                {"transform", {{"position", Ctx::At(x - side * 1.5f, y + 0.9f)}}}};
  if (side < 0) glove["transform"]["rotation"] = 180;
  c.Add(glove);
  c.Block("Shardrop/Plank", c.Name("Ledge"), x + side * 0.9f, y, 1.2f, 0.3f);
  c.Glass(x + side * 0.75f, y + 0.15f);
  c.props.insert("gloves");
}

// A glass on a rope slung between two pins at x -/+ half.
void RopeAt(Ctx& c, float x, float y, float half) {
  std::string l = c.Name("Pin"), r = c.Name("Pin");
  c.Add({{"name", l}, {"template", "Shardrop/RopeAnchor"}, {"transform", {{"position", Ctx::At(x - half, y)}}}});
  c.Add({{"name", r}, {"template", "Shardrop/RopeAnchor"}, {"transform", {{"position", Ctx::At(x + half, y)}}}});
  c.Add({{"name", c.Name("Rope")},
         {"template", "Shardrop/Rope"},
         {"components",
          Json::array({{{"type", "Shardrop.RopeManager"}, {"body1", l}, {"body2", r}, {"vertexLength", 0.3}}})}});
  c.Glass(x + c.U(-0.2f, 0.2f), y + 0.2f);
  c.props.insert("ropes");
}

void Rope(Ctx& c, float x) {
  float y = c.U(-3.0f, -1.0f), half = c.U(0.9f, 1.1f);
  RopeAt(c, x, y, half);
}

// The glass under the portals' lid hangs on a short rope instead of standing on a ledge, high enough that
// a blast or a falling tower beside it leaves it: what comes out of the exit portal must knock it off.
void PortalRope(Ctx& c, float x) {
  float b = Portals(c, x);
  float y = c.U(-2.3f, -1.5f), half = c.U(0.5f, 0.65f);
  RopeAt(c, b, y, half);
}

// Two glasses either side of an explosive on one shelf: one ball can blow both off.
void Explosive(Ctx& c, float x) {
  float y = c.U(-3.4f, -0.8f);
  c.Block("Shardrop/Plank", c.Name("Shelf"), x, y, 2.6f, 0.3f);
  c.Glass(x - 0.9f, y + 0.15f);
  c.Glass(x + 0.9f, y + 0.15f);
  c.Add({{"name", c.Name("TNT")},
         {"transform", {{"position", Ctx::At(x, y + 0.55f)}, {"scale", Ctx::At(0.8f, 0.8f)}}},
         {"sprite", {{"path", "Shardrop/art/bomb"}, {"sortingOrder", 2}}},
         {"colliders", Json::array({{{"type", "Box"}, {"size", Ctx::At(0.8f, 0.8f)}, {"isTrigger", true}}})},
         {"components", Json::array({{{"type", "Shardrop.ThuocNo"}, {"explose", "Shardrop/Explosion"}}})}});
  c.props.insert("explosives");
}

// Two glasses on short pillars under a stone bracket that an explosive sits on: no ball reaches them from
// above, and the blast drives both down and out, off their pillars onto the ground, where they break
// (a blast beside a glass throws it off the screen whole; one pushing it into the surface it stands on
// does not break it either).
void Blast(Ctx& c, float x) {
  float h = c.U(0.6f, 1.2f), surface = kGroundTop + h, spread = 0.75f;
  for (float side : {-1.f, 1.f}) {
    c.Block("Shardrop/Plank", c.Name("Pillar"), x + side * spread, kGroundTop + h / 2, 0.5f, h);
    c.Glass(x + side * spread, surface);
  }
  float bracket = surface + kGlassHeight + 0.45f;
  c.Block("Shardrop/Stone", c.Name("Bracket"), x, bracket, 2.5f, 0.3f);
  c.Add({{"name", c.Name("TNT")},
         {"transform", {{"position", Ctx::At(x, bracket + 0.55f)}, {"scale", Ctx::At(0.8f, 0.8f)}}},
         {"sprite", {{"path", "Shardrop/art/bomb"}, {"sortingOrder", 2}}},
         {"colliders", Json::array({{{"type", "Box"}, {"size", Ctx::At(0.8f, 0.8f)}, {"isTrigger", true}}})},
         {"components", Json::array({{{"type", "Shardrop.ThuocNo"}, {"explose", "Shardrop/Explosion"}}})}});
  c.props.insert("explosives");
}

// A board riding a moving carrier, a glass riding the board. The carrier creeps over a short beat: a ball
// that meets a faster one bounces off where a tenth of a second sends it, and no drop stays sure.
void PlatformAt(Ctx& c, float x, float y) {
  c.Add({{"name", c.Name("Carrier")},
         {"template", "Shardrop/Stone"},
         {"layer", 11},
         {"transform", {{"position", Ctx::At(x, y)}, {"scale", Ctx::At(1.6f, 0.3f)}}},
         {"body", {{"bodyType", "Kinematic"}}},
         {"components", Json::array({{{"type", "Shardrop.MoveHorizontal"},
                                      {"moveLeft", Ctx::R(c.U(0.3f, 0.6f))},
                                      {"moveRight", Ctx::R(c.U(0.3f, 0.6f))},
                                      {"speed", Ctx::R(c.U(0.25f, 0.45f))},
                                      {"horizontal", true}}})}});
  c.Add({{"name", c.Name("Board")},
         {"template", "Shardrop/Plank"},
         {"layer", 11},
         {"transform", {{"position", Ctx::At(x, y + 0.3f)}, {"scale", Ctx::At(1.3f, 0.25f)}}},
         {"body", {{"bodyType", "Dynamic"}, {"mass", 1}}},
         {"components", Json::array({{{"type", "Shardrop.Platform"}}})}});
  c.Glass(x, y + 0.45f);
  c.moving = true;
  c.props.insert("platforms");
}
void Platform(Ctx& c, float x) { PlatformAt(c, x, c.U(-3.0f, -1.4f)); }
// Higher, in a slot as wide as its beat: beside an explosive's blast or a tower's fall it stands clear.
void Rider(Ctx& c, float x) { PlatformAt(c, x, c.U(-1.2f, -0.2f)); }

Station StationOf(const std::string& family, Ctx& c) {
  if (family == "pillars") return {1.4f, 1, Pillar};
  if (family == "ledges") return c.I(0, 2) == 0 ? Station{2.2f, 2, Twin} : Station{1.8f, 1, Ledge};
  if (family == "seesaws") return {3.6f, 1, Seesaw};
  if (family == "ramps") return {2.6f, 1, Ramp};
  if (family == "movers") return {2.8f, 1, Carrier};
  if (family == "spinners") return {2.4f, 1, Spinner};
  if (family == "pendulum") return {2.0f, 1, Pendulum};
  if (family == "conveyors") return {4.0f, 1, Conveyor};
  if (family == "fans") return {2.4f, 1, Fan};
  if (family == "teleporters") return {3.2f, 1, Teleporter};
  if (family == "pads") return {3.4f, 1, Pad};
  if (family == "gloves") return {3.6f, 1, Glove};
  if (family == "ropes") return {2.6f, 1, Rope};
  if (family == "explosives") return {2.8f, 2, Explosive};
  return {3.0f, 1, Platform};
}

// The stations a planned mixture names: the families' own, the explosive under which glasses break, the
// two-point lift, a rope glass behind portals, the riding platform in a slot as wide as its beat, and the fillers (a
// tower of two glasses, a pillar, a pillar or a ledge).
Station PlannedStation(const std::string& name, Ctx& c) {
  if (name == "blast") return {2.8f, 2, Blast};
  if (name == "lift") return {2.8f, 1, Lift};
  if (name == "tower") return {1.4f, 2, Tower};
  if (name == "pillar") return {1.4f, 1, Pillar};
  if (name == "single") return c.Coin() ? Station{1.4f, 1, Pillar} : Station{1.8f, 1, Ledge};
  if (name == "portalrope") return {3.2f, 1, PortalRope};
  if (name == "rider") return {2.8f, 1, Rider};  // the carrier's beat spans 2.8 at most
  return StationOf(name, c);
}

// Levels drawn from a planned mixture rather than by the newest family: each family, once it has been
// taught alone, comes back in later levels beside others, and the last levels mix the still families with
// explosives. The rows name every station; the glasses are what they hold. A row stays only once its level
// is proven: the shipped files are the drawing of their recorded seed.
struct Mixture {
  int level;
  std::vector<std::string> stations;
  bool inOrder = false;  // laid as listed: a blast reaches its neighbour, so it keeps what it may not reach apart
  float gap = 0.3f;      // between stations; wider keeps a blast off the next station
};
const std::vector<Mixture>& Mixtures() {
  static const std::vector<Mixture> m = {
      {35, {"conveyors", "fans", "single"}},
      {36, {"platforms", "single", "single"}},
      {38, {"blast", "single"}},
      {39, {"pendulum", "fans", "lift", "single"}},
      {40, {"platforms", "single", "single"}},
      {41, {"blast", "rider", "portalrope"}, true},
      {42, {"platforms", "gloves", "tower"}},
      {43, {"blast", "gloves", "fans"}},
      {44, {"portalrope", "rider", "blast"}, true, 0.5f},
      {45, {"blast", "rider", "fans"}, true, 0.6f},
      {46, {"tower", "fans", "gloves", "pillar"}},
      {47, {"tower", "ropes", "teleporters", "pillar"}},
      {49, {"pads", "ropes", "tower", "single"}},
      {50, {"tower", "teleporters", "fans", "pillar"}},
  };
  return m;
}
const Mixture* MixtureOf(int level) {
  for (const auto& m : Mixtures())
    if (m.level == level) return &m;
  return nullptr;
}

const char* kColours[] = {"4FC3F7", "7CD45A", "FF5E5E", "FFC93C", "B57BFF", "FF8A3D"};

}  // namespace

unsigned SeedOf(int level, int attempt) {
  return kBaseSeed + static_cast<unsigned>(kSeedsPerLevel) * static_cast<unsigned>(level) +
         static_cast<unsigned>(attempt);
}

bool Planned(int level) { return MixtureOf(level) != nullptr; }

DrawnLevel DrawAttempt(int level, int attempt, bool halfTime, Band* bandOut) {
  constexpr int kHalfway = 20;
  Band band = BandOf(level);
  if (level > 40 && level < kLastBandFrom && (attempt >= kHalfway || halfTime)) band = BandOf(41);
  int patience = level > 40 ? 2 : level > 30 ? 3 : 4;  // the busiest levels get simpler sooner
  int fewer = attempt < patience ? 0 : attempt < patience + 3 ? 1 : 2;
  if (bandOut) *bandOut = band;
  return Draw(level, SeedOf(level, attempt), fewer, &band);
}

const std::vector<std::string>& Families() {
  static const std::vector<std::string> f = [] {
    std::vector<std::string> v;
    for (const auto& i : kFamilies) v.emplace_back(i.name);
    return v;
  }();
  return f;
}

Band BandOf(int level) {
  static const Band bands[] = {{1, 2, 1, 2, 0.20f, 0.85f},
                               {2, 3, 2, 2, 0.15f, 0.60f},
                               {3, 3, 2, 3, 0.15f, 0.45f},
                               {3, 4, 2, 3, 0.15f, 0.35f},
                               {4, 5, 3, 4, 0.15f, 0.30f}};
  if (level <= 1) return {1, 1, 1, 1, 0.20f, 0.85f};
  if (level >= 46) return {5, 5, 4, 4, 0.15f, 0.30f};
  return bands[std::clamp((level - 1) / 10, 0, 4)];
}

namespace {

// Lays the stations side by side in a shuffled order over the ground, at a random offset where the
// row leaves room; false when the drawing does not hold what it should.
bool Lay(Ctx& c, std::vector<Station>& stations, float width, int glasses, bool shuffle = true, float gap = 0.3f) {
  float total = width + gap * static_cast<float>(stations.size() - 1);
  if (total > kWidth) return false;
  if (shuffle) std::shuffle(stations.begin(), stations.end(), c.rng);
  float x = -total / 2 + c.U(-0.5f, 0.5f) * (kWidth - total) / 2;
  c.Add({{"name", "Ground"},
         {"template", "Shardrop/Ground"},
         {"transform", {{"position", Ctx::At(0, -8.05f)}, {"scale", Ctx::At(11, 3.1f)}}}});
  for (auto& s : stations) {
    s.build(c, x + s.width / 2);
    x += s.width + gap;
  }
  return c.glasses == glasses;
}

// The play manager, the layout and the data file with its tray of six balls.
DrawnLevel Finish(Ctx& c, int level, const std::string& archetype) {
  // The play manager comes last in the tree: its execution order still sets it up first.
  c.Add({{"name", "Game"}, {"template", "Shardrop/Play"}});

  DrawnLevel d;
  d.archetype = archetype;
  d.glasses = c.glasses;
  d.moving = c.moving;
  d.props.assign(c.props.begin(), c.props.end());
  if (d.props.empty()) d.props.push_back("pillars");
  d.layout = {{"name", "lvl" + std::to_string(level)}, {"children", c.children}};
  Json balls = Json::array();
  int shapes = level < 10 ? 1 : level < 25 ? 2 : 3;
  for (int i = 0; i < 6; ++i) {
    int shape = shapes == 1 || c.I(0, 2) > 0 ? 1 : (shapes == 2 ? 2 : c.I(2, 3));
    balls.push_back({{"id", i},
                     {"height", Ctx::R(shape == 1 ? c.U(0.75f, 0.95f) : c.U(0.8f, 1.0f))},
                     {"shapetype", shape},
                     {"colorcode", kColours[c.I(0, 5)]}});
  }
  d.data = {
      {"maxslash", 0}, {"bodies", Json::array()}, {"joints", c.joints}, {"stars", Json::array()}, {"balls", balls}};
  return d;
}

// The last band: five glasses that take four drops. A tower holds two glasses one drop topples; one of the
// still families that joined last leads, another late one joins it when the row has room, and single
// pillars and ledges fill the rest. A stream of its own: the earlier levels draw as they did.
DrawnLevel DrawLast(int level, unsigned seed) {
  static const char* const kLate[] = {"teleporters", "pads", "gloves", "ropes"};
  constexpr float kRow = kWidth - 0.3f * 3;  // four stations and the gaps between them
  const Station single[] = {{1.4f, 1, Pillar}, {1.8f, 1, Ledge}};
  for (unsigned attempt = 0;; ++attempt) {
    Ctx c;
    c.rng.seed(seed * 104729u + 17u + attempt);
    std::string lead = kLate[c.I(0, 3)];
    std::vector<Station> stations{StationOf(lead, c), {1.4f, 2, Tower}};
    float width = stations[0].width + stations[1].width;
    std::string second = kLate[c.I(0, 3)];
    if (second != lead && c.Coin()) {
      Station s = StationOf(second, c);
      if (width + s.width + single[0].width <= kRow) {
        stations.push_back(s);
        width += s.width;
      }
    }
    while (stations.size() < 4) {
      Station s = single[c.I(0, 1)];
      if (width + s.width > kRow) s = single[0];
      stations.push_back(s);
      width += s.width;
    }
    if (!Lay(c, stations, width, 5)) continue;
    return Finish(c, level, "mixed:" + lead);
  }
}

// A planned mixture: its stations in a shuffled row, a stream of their own so that the other levels draw
// as they did. The archetype names the families mixed.
DrawnLevel DrawPlanned(int level, unsigned seed, const Mixture& mix) {
  for (unsigned attempt = 0;; ++attempt) {
    Ctx c;
    c.rng.seed(seed * 48271u + 101u + attempt);
    std::vector<Station> stations;
    float width = 0;
    int glasses = 0;
    std::string archetype = "mix";
    for (const auto& name : mix.stations) {
      stations.push_back(PlannedStation(name, c));
      width += stations.back().width;
      glasses += stations.back().glasses;
      if (name != "tower" && name != "pillar" && name != "single") archetype += (archetype == "mix" ? ":" : "+") + name;
    }
    if (!Lay(c, stations, width, glasses, !mix.inOrder, mix.gap)) continue;
    return Finish(c, level, archetype);
  }
}

}  // namespace

DrawnLevel Draw(int level, unsigned seed, int fewer, const Band* targets) {
  if (const Mixture* mix = MixtureOf(level)) return DrawPlanned(level, seed, *mix);
  if (level >= kLastBandFrom) return DrawLast(level, seed);
  for (unsigned attempt = 0;; ++attempt) {
    Ctx c;
    c.rng.seed(seed * 7919u + attempt);
    Band band = targets ? *targets : BandOf(level);
    int glasses = level == 1 ? 1 : c.I(band.glassesLo, band.glassesHi);
    if (level == 2) glasses = 2;
    glasses = std::max(band.glassesLo, glasses - fewer);
    // The newest family leads; the others are drawn from those that joined before.
    std::vector<std::string> known;
    for (const auto& f : kFamilies)
      if (f.joins <= level) known.emplace_back(f.name);
    std::string lead = known.back();
    std::string archetype = lead;
    if (level >= kMixedFrom) {
      lead = known[static_cast<std::size_t>(c.I(2, static_cast<int>(known.size()) - 1))];
      archetype = "mixed:" + lead;
    } else if (level == 1) {
      archetype = "tutorial";
    }
    // Redrawn many times: the newest family steps aside for one that came before it.
    if (fewer >= 2 && known.size() > 1) {
      lead = known[static_cast<std::size_t>(c.I(0, static_cast<int>(known.size()) - 2))];
      archetype = "simpler:" + lead;
    }
    std::vector<Station> stations;
    int held = 0;
    float width = 0;
    auto take = [&](Station s) {
      if (held + s.glasses > glasses) return;
      stations.push_back(std::move(s));
      held += stations.back().glasses;
      width += stations.back().width;
    };
    take(StationOf(lead, c));
    for (int guard = 0; held < glasses && guard < 20; ++guard) {
      // Pillars and ledges fill most slots, and a second feature now and then: a level of five glasses made
      // all of moving props is one no drop can be sure of.
      std::string f = c.I(0, 2) == 0
                          ? known[static_cast<std::size_t>(c.I(0, static_cast<int>(known.size()) - 1))]
                          : known[static_cast<std::size_t>(c.I(0, std::min(1, static_cast<int>(known.size()) - 1)))];
      take(StationOf(f, c));
    }
    if (held != glasses) continue;
    if (!Lay(c, stations, width, glasses)) continue;
    return Finish(c, level, archetype);
  }
}

}  // namespace glassgen
