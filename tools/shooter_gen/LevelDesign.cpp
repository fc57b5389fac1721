#include "tools/shooter_gen/LevelDesign.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Gunwick::Design {

namespace {
using Json = nlohmann::json;

struct Builder {
  Layout& l;
  std::mt19937& rng;
  int part = 0;
  float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  static float R(float v) { return std::round(v * 100.f) / 100.f; }

  void Wall(const std::string& name, Vec c, Vec size, float deg = 0, const char* tmpl = "Gunwick/Parts/Wall") {
    Json j{{"name", name}, {"template", tmpl}, {"transform", {{"position", {R(c.x), R(c.y)}}, {"rotation", R(deg)}}}};
    j["colliders"] = Json::array({{{"type", "Box"}, {"size", {R(size.x), R(size.y)}}}});
    j["sprite"] = {{"size", {R(size.x), R(size.y)}}};
    l.children.push_back(j);
    l.boxes.push_back({Kind::Static, {R(c.x), R(c.y)}, {R(size.x) / 2, R(size.y) / 2}, R(deg)});
  }
  void Steel(Vec c, float len, float deg) {
    Json j{{"name", "Steel " + std::to_string(++part)},
           {"template", "Gunwick/Parts/Steel"},
           {"transform", {{"position", {R(c.x), R(c.y)}}, {"rotation", R(deg)}}}};
    j["colliders"] = Json::array({{{"type", "Box"}, {"size", {R(len), 0.3}}}});
    j["sprite"] = {{"size", {R(len), 0.3}}};
    l.children.push_back(j);
    l.boxes.push_back({Kind::Static, {R(c.x), R(c.y)}, {R(len) / 2, 0.15f}, R(deg)});
  }
  void Crate(Vec c, bool tnt) {
    Json j{{"name", std::string(tnt ? "TNT " : "Crate ") + std::to_string(++part)},
           {"template", tnt ? "Gunwick/Parts/TNT" : "Gunwick/Parts/Crate"},
           {"transform", {{"position", {R(c.x), R(c.y)}}}}};
    l.children.push_back(j);
    l.boxes.push_back({tnt ? Kind::Tnt : Kind::Crate, {R(c.x), R(c.y)}, {0.4f, 0.4f}, 0});
  }
  void Figure(bool hostage, Vec feet) {
    int id = hostage ? 100 : l.enemies;
    Json j{{"name", hostage ? std::string("Hostage") : "Enemy " + std::to_string(l.enemies + 1)},
           {"template", hostage ? "Gunwick/Parts/Hostage" : "Gunwick/Parts/Enemy"},
           {"transform", {{"position", {R(feet.x), R(feet.y + 0.01f)}}}}};
    l.children.push_back(j);
    AddFigure(l.boxes, hostage ? Kind::Hostage : Kind::Enemy, id, {R(feet.x), R(feet.y + 0.01f)});
    if (hostage)
      l.hostage = true;
    else
      ++l.enemies;
  }
  // A block whose top is a standing place at (x, top).
  void Ledge(float x, float top, float width) {
    Wall("Ledge " + std::to_string(++part), {x, top - 0.2f}, {width, 0.4f});
  }
  // A switch at c turned by deg (0: on a floor, facing up); its effect acts on box `target`.
  void Switch(Vec c, float deg, Effect e, int target, const std::string& targetPath,
              const std::string& strokePath = "") {
    std::string name = "Switch " + std::to_string(++part);
    Json j{{"name", name},
           {"template", "Gunwick/Parts/Switch"},
           {"transform", {{"position", {R(c.x), R(c.y)}}, {"rotation", R(deg)}}}};
    Json button{{"type", "Gunwick.Bullet_ButtonObject"}, {"spriteRenderer", name}, {"IbtnObjectEffect", name}};
    Json effect;
    if (e == Effect::Explode) effect = {{"type", "Gunwick.Bullet_BombEffetObject"}, {"tnt", targetPath}};
    if (e == Effect::Remove) effect = {{"type", "Gunwick.Bullet_DisapearObject"}, {"glass", targetPath}};
    if (e == Effect::Show)
      effect = {{"type", "Gunwick.Bullet_AppearObject"}, {"stealBox", targetPath}, {"strokeObject", strokePath}};
    j["components"] = Json::array({button, effect});
    l.children.push_back(j);
    float a = deg * 3.14159265f / 180.f;
    Box b{Kind::Switch, {R(c.x) - std::sin(a) * 0.13f, R(c.y) + std::cos(a) * 0.13f}, {0.25f, 0.13f}, R(deg)};
    b.effect = e;
    b.target = target;
    l.boxes.push_back(b);
  }
  // A glass pane; returns its box index and sets its path.
  int Glass(Vec c, Vec size, std::string& path) {
    path = "Glass " + std::to_string(++part);
    Json j{{"name", path}, {"template", "Gunwick/Parts/Glass"}, {"transform", {{"position", {R(c.x), R(c.y)}}}}};
    j["colliders"] = Json::array({{{"type", "Box"}, {"size", {R(size.x), R(size.y)}}}});
    j["sprite"] = {{"size", {R(size.x), R(size.y)}}};
    l.children.push_back(j);
    l.boxes.push_back({Kind::Static, {R(c.x), R(c.y)}, {R(size.x) / 2, R(size.y) / 2}, 0});
    return static_cast<int>(l.boxes.size()) - 1;
  }
  // A steel plate that shows only once its switch is hit, with the outline of where it will be.
  int HiddenSteel(Vec c, float len, float deg, std::string& path, std::string& stroke) {
    int k = ++part;
    path = "Steel " + std::to_string(k);
    stroke = "Outline " + std::to_string(k);
    Json j{{"name", path},
           {"template", "Gunwick/Parts/Steel"},
           {"active", false},
           {"transform", {{"position", {R(c.x), R(c.y)}}, {"rotation", R(deg)}}}};
    j["colliders"] = Json::array({{{"type", "Box"}, {"size", {R(len), 0.3}}}});
    j["sprite"] = {{"size", {R(len), 0.3}}};
    l.children.push_back(j);
    l.children.push_back(
        {{"name", stroke},
         {"transform", {{"position", {R(c.x), R(c.y)}}, {"rotation", R(deg)}}},
         {"sprite",
          {{"path", "Gunwick/art/stroke"}, {"drawMode", "Sliced"}, {"size", {R(len), 0.3}}, {"sortingOrder", 2}}}});
    Box b{Kind::Static, {R(c.x), R(c.y)}, {R(len) / 2, 0.15f}, R(deg)};
    b.alive = false;
    l.boxes.push_back(b);
    return static_cast<int>(l.boxes.size()) - 1;
  }
  // A TNT crate only its switch sets off; returns its box index and path.
  int ButtonTnt(Vec c, std::string& path) {
    Crate(c, true);
    path = l.children.back()["name"];
    l.children.back()["components"] = Json::array({{{"type", "Gunwick.BoxTNT"}, {"IsButton", true}}});
    return static_cast<int>(l.boxes.size()) - 1;
  }
  // A rope from a crate fixed at `hook` holding a weight `length` below it; returns the crate's box.
  int Rope(Vec hook, float length) {
    std::string name = "Rope " + std::to_string(++part);
    Json rope{{"name", name}};
    rope["components"] = Json::array({{{"type", "Gunwick.Rope"},
                                       {"hook", name + "/Hook"},
                                       {"linkPrefab", "Gunwick/Parts/Link"},
                                       {"lr", name},
                                       {"weight", name + "/Weight"},
                                       {"hingePos", name + "/Weight/Hinge"}},
                                      {{"type", "LineRenderer"},
                                       {"startWidth", 0.07},
                                       {"endWidth", 0.07},
                                       {"startColor", "#4a4e69"},
                                       {"endColor", "#4a4e69"},
                                       {"sortingOrder", 3}}});
    rope["children"] = Json::array({{{"name", "Hook"},
                                     {"template", "Gunwick/Parts/HookCrate"},
                                     {"transform", {{"position", {R(hook.x), R(hook.y)}}}}},
                                    {{"name", "Weight"},
                                     {"template", "Gunwick/Parts/Weight"},
                                     {"transform", {{"position", {R(hook.x), R(hook.y - length)}}}}}});
    l.children.push_back(rope);
    l.boxes.push_back({Kind::Crate, {R(hook.x), R(hook.y)}, {0.4f, 0.4f}, 0});
    int crate = static_cast<int>(l.boxes.size()) - 1;
    // The weight hangs a little lower than it is put, as the links settle.
    l.boxes.push_back({Kind::Static, {R(hook.x), R(hook.y - length - 0.3f)}, {0.5f, 0.55f}, 0});
    l.boxes.back().avoid = true;
    l.boxes[static_cast<std::size_t>(crate)].removes.push_back(crate + 1);
    return crate;
  }
  void Spikes(float x) {
    l.children.push_back({{"name", "Spikes " + std::to_string(++part)},
                          {"template", "Gunwick/Parts/Spikes"},
                          {"transform", {{"position", {R(x), kFloor}}}}});
    l.boxes.push_back({Kind::Static, {R(x), kFloor + 0.2f}, {0.8f, 0.2f}, 0});
  }
  // A platform running between x0 and x1 at height y; returns its box index.
  int MovingPlatform(float x0, float x1, float y, float speed) {
    std::string name = "Platform " + std::to_string(++part);
    Json p{{"name", name}};
    p["components"] = Json::array({{{"type", "Gunwick.Platform"},
                                    {"platform", name + "/Body"},
                                    {"platformPos", {name + "/Node 0", name + "/Node 1"}},
                                    {"speed", R(speed)}}});
    Json rail{{"path", "Gunwick/art/rail"}, {"sortingOrder", 1}};
    p["children"] = Json::array(
        {{{"name", "Body"}, {"template", "Gunwick/Parts/PlatformBody"}, {"transform", {{"position", {R(x0), R(y)}}}}},
         {{"name", "Node 0"}, {"transform", {{"position", {R(x0), R(y)}}}}, {"sprite", rail}},
         {{"name", "Node 1"}, {"transform", {{"position", {R(x1), R(y)}}}}, {"sprite", rail}}});
    l.children.push_back(p);
    Box b{Kind::Static, {R(x0), R(y)}, {0.7f, 0.15f}, 0};
    b.from = {R(x0), R(y)};
    b.to = {R(x1), R(y)};
    b.speed = R(speed);
    l.boxes.push_back(b);
    return static_cast<int>(l.boxes.size()) - 1;
  }
  // The figure just added rides the platform at box `p`.
  void Rides(int p) {
    const Box& pb = l.boxes[static_cast<std::size_t>(p)];
    for (std::size_t i = l.boxes.size() - 2; i < l.boxes.size(); ++i) {
      l.boxes[i].rides = p;
      l.boxes[i].offset = {l.boxes[i].c.x - pb.c.x, l.boxes[i].c.y - pb.c.y};
    }
  }
  int LastEnemy() const { return l.enemies - 1; }
  void Pillar(float x, float top) {
    float h = top - kFloor;
    Wall("Pillar " + std::to_string(++part), {x, kFloor + h / 2}, {0.5f, h});
  }
};

void Room(Builder& b) {
  b.Wall("Floor", {0, kFloor - 0.4f}, {11.2f, 0.8f});
  b.Wall("Ceiling", {0, kCeiling + 0.4f}, {11.2f, 0.8f});
  b.Wall("Left", {kLeft - 0.4f, 0}, {0.8f, 13.2f});
  b.Wall("Right", {kRight + 0.4f, 0}, {0.8f, 13.2f});
}

// Roughly in order of difficulty: later levels draw from more of the list.
const char* kArchetypes[] = {"straight", "ledge",  "pillar",     "crates",  "steel",    "tnt",   "rope",
                             "spikes",   "two",    "switch_tnt", "bank",    "platform", "glass", "towers",
                             "chain",    "appear", "crossfire",  "tnt_row", "bunker",   "convoy"};
constexpr int kArchetypeCount = sizeof(kArchetypes) / sizeof(kArchetypes[0]);
// Layouts that can need two shots, and those that can need three (three enemies apart, or a switch
// before two of them).
const char* kTwoShot[] = {"bank",   "glass", "appear",   "towers",  "chain",  "crossfire",
                          "spikes", "rope",  "platform", "tnt_row", "bunker", "convoy"};
const char* kThreeShot[] = {"towers", "chain", "crossfire", "tnt_row", "bunker", "convoy", "glass", "appear"};
bool HasHostage(int n) { return n >= 8 && n % 5 == 3; }
template <std::size_t N>
const char* Draw(Builder& b, const char* (&from)[N]) {
  return from[b.I(0, static_cast<int>(N) - 1)];
}

void OnLedge(Builder& b) {
  float x = b.U(1.5f, 4.f), top = b.U(-3.5f, 2.5f);
  b.Ledge(x, top, 1.6f);
  b.Figure(false, {x, top});
}

void BehindPillar(Builder& b, const std::string& a, int tier) {
  b.Pillar(b.U(-1.2f, 0.8f), b.U(-2.f, a == "bank" ? 3.8f : 1.5f));
  b.Figure(false, {b.U(2.f, 4.4f), kFloor});
  if (a == "bank" || tier >= 2) {
    float x = b.U(2.f, 4.f), top = b.U(-1.f, 2.5f);
    b.Ledge(x, top, 1.6f);
    b.Figure(false, {x, top});
  }
}

void OffSteel(Builder& b) {
  b.Pillar(b.U(-0.8f, 0.8f), b.U(0.f, 3.5f));
  b.Steel({b.U(-2.f, 2.f), b.U(3.5f, 4.8f)}, 1.8f, b.U(-25.f, 25.f));
  b.Figure(false, {b.U(2.f, 4.4f), kFloor});
}

void BehindCrates(Builder& b, int tier) {
  float x = b.U(2.6f, 4.4f);
  b.Figure(false, {x, kFloor});
  b.Crate({x - 1.f, kFloor + 0.4f}, false);
  b.Crate({x - 1.f, kFloor + 1.2f}, false);
  if (tier >= 1) b.Crate({x - 1.f, kFloor + 2.0f}, false);
}

void ByTnt(Builder& b, const std::string& a) {
  float x = b.U(1.2f, 2.8f), top = b.U(-3.f, 1.5f);
  b.Ledge(x + 0.6f, top, 3.0f);
  b.Figure(false, {x, top});
  b.Crate({x + 0.8f, top + 0.4f}, true);
  b.Figure(false, {x + 1.6f, top});
  if (a == "chain") {
    b.Pillar(b.U(-1.5f, -0.5f), top + b.U(0.5f, 1.5f));
    b.Figure(false, {b.U(1.f, 4.4f), kFloor});
  }
}

// A weight over an enemy behind a wall: shoot the crate it hangs from.
void UnderWeight(Builder& b, int tier) {
  float x = b.U(1.6f, 3.8f);
  b.Pillar(x - 1.3f, b.U(-2.5f, -1.f));
  b.Figure(false, {x, kFloor});
  b.Rope({x, b.U(4.4f, 4.9f)}, b.U(1.6f, 2.4f));
  b.l.boxes[b.l.boxes.size() - 2].dependents.push_back(b.LastEnemy());
  if (tier >= 1) {
    float x2 = b.U(-1.f, 0.5f), top = b.U(-2.f, 0.5f);
    b.Ledge(x2, top, 1.2f);
    b.Figure(false, {x2, top});
  }
}

// An enemy on a crate over spikes, shielded from the front: shoot the crate away.
void OverSpikes(Builder& b, int tier) {
  float x = b.U(2.2f, 4.2f);
  b.Spikes(x);
  b.Crate({x, kFloor + 0.8f}, false);
  int crate = static_cast<int>(b.l.boxes.size()) - 1;
  b.Figure(false, {x, kFloor + 1.2f});
  b.l.boxes[static_cast<std::size_t>(crate)].dependents.push_back(b.LastEnemy());
  b.Wall("Shield " + std::to_string(++b.part), {x - 1.0f, kFloor + 1.45f + 1.4f}, {0.3f, 2.8f});
  if (tier >= 2) b.Figure(false, {b.U(-1.5f, 0.5f), kFloor});
}

// Enemies in a bunker by a TNT crate that only its switch sets off.
void InBunker(Builder& b, const std::string& a) {
  float x = b.U(2.f, 3.2f), top = b.U(-3.f, 0.5f);
  b.Ledge(x + 0.5f, top, 2.8f);
  b.Wall("Roof " + std::to_string(++b.part), {x + 0.5f, top + 2.4f}, {2.8f, 0.3f});
  b.Wall("Shield " + std::to_string(++b.part), {x - 0.95f, top + 1.1f}, {0.3f, 2.5f});
  b.Figure(false, {x - 0.3f, top});
  std::string tnt;
  int t = b.ButtonTnt({x + 0.5f, top + 0.4f}, tnt);
  b.Figure(false, {x + 1.4f, top});
  if (a == "tnt_row") {
    b.Crate({x + 0.5f, top + 1.2f}, true);
    b.Figure(false, {b.U(-1.f, 0.5f), kFloor});
  }
  int wall = b.I(0, 2);
  if (wall == 0)
    b.Switch({b.U(-2.5f, 1.f), kCeiling}, 180.f, Effect::Explode, t, tnt);
  else if (wall == 1)
    b.Switch({kRight, b.U(top + 3.f, 4.5f)}, 90.f, Effect::Explode, t, tnt);
  else
    b.Switch({b.U(-1.5f, 0.8f), kFloor}, 0.f, Effect::Explode, t, tnt);
}

// A glass box round an enemy: a switch takes the pane away, then a second shot.
void InGlass(Builder& b, int tier) {
  float x = b.U(2.4f, 3.8f), top = b.U(-3.f, 1.f);
  b.Ledge(x, top, 2.0f);
  std::string path;
  int g = b.Glass({x - 0.85f, top + 1.1f}, {0.24f, 2.2f}, path);
  b.Wall("Roof " + std::to_string(++b.part), {x, top + 2.35f}, {2.0f, 0.3f});
  b.Wall("Back " + std::to_string(++b.part), {x + 0.85f, top + 1.1f}, {0.24f, 2.2f});
  b.Figure(false, {x, top});
  if (b.I(0, 1))
    b.Switch({b.U(-2.5f, 0.5f), kCeiling}, 180.f, Effect::Remove, g, path);
  else
    b.Switch({b.U(-1.5f, 0.8f), kFloor}, 0.f, Effect::Remove, g, path);
  if (tier >= 2) b.Figure(false, {b.U(-1.f, 1.f), kFloor});
}

// Behind a tall wall; a switch brings in the steel plate to bank a shot off.
void ByHiddenSteel(Builder& b, int tier) {
  float x = b.U(2.6f, 4.2f);
  b.Pillar(x - 1.4f, b.U(1.5f, 3.5f));
  b.Figure(false, {x, kFloor});
  std::string path, stroke;
  int s = b.HiddenSteel({b.U(-0.5f, 2.f), b.U(4.2f, 5.f)}, 1.8f, b.U(-20.f, 20.f), path, stroke);
  b.Switch({b.U(-2.5f, -0.5f), kFloor}, 0.f, Effect::Show, s, path, stroke);
  if (tier >= 3) {
    float x2 = b.U(-1.f, 0.5f), top = b.U(-3.f, 0.f);
    b.Ledge(x2, top, 1.f);
    b.Figure(false, {x2, top});
  }
}

// Enemies riding platforms across the room.
void OnPlatforms(Builder& b, const std::string& a, int tier) {
  int rows = a == "convoy" ? 2 : 1;
  for (int r = 0; r < rows; ++r) {
    float y = r == 0 ? b.U(-2.5f, -0.5f) : b.U(1.0f, 2.5f);
    float x0 = b.U(-0.5f, 1.f), x1 = x0 + b.U(1.5f, 3.f);
    int p = b.MovingPlatform(x0, x1, y, b.U(0.5f, 0.5f + 0.2f * static_cast<float>(tier)));
    b.Figure(false, {x0, y + 0.15f});
    b.Rides(p);
  }
  if (a == "convoy" || tier >= 2) b.Figure(false, {b.U(2.f, 4.4f), kFloor});
}

void InRows(Builder& b, const std::string& a, int tier) {
  int count = a == "two" ? 2 : a == "towers" ? 3 : std::min(4, 2 + tier / 2 + b.I(0, 1));
  float slots[] = {1.f, 2.2f, 3.4f, 4.4f};
  for (int i = 0; i < count; ++i) {
    float x = slots[i] + b.U(-0.2f, 0.2f);
    if (b.I(0, 1) || a == "towers") {
      float top = b.U(-3.5f, 3.f);
      b.Ledge(x, top, 1.0f);
      b.Figure(false, {x, top});
    } else {
      b.Figure(false, {x, kFloor});
    }
  }
  if (a == "bunker") b.Pillar(-0.3f, b.U(-2.5f, 0.5f));
  if (a == "crossfire") b.Steel({b.U(-2.5f, 0.f), b.U(3.f, 4.8f)}, 1.6f, b.U(-30.f, 30.f));
}

// Places the enemies (and what stands round them) of archetype `a`.
void Furnish(Builder& b, const std::string& a, int tier) {
  if (a == "first") {
    b.Figure(false, {2.5f, kFloor});
  } else if (a == "straight") {
    b.Figure(false, {b.U(0.5f, 4.4f), kFloor});
  } else if (a == "ledge") {
    OnLedge(b);
  } else if (a == "pillar" || a == "bank") {
    BehindPillar(b, a, tier);
  } else if (a == "steel") {
    OffSteel(b);
  } else if (a == "crates") {
    BehindCrates(b, tier);
  } else if (a == "tnt" || a == "chain") {
    ByTnt(b, a);
  } else if (a == "rope") {
    UnderWeight(b, tier);
  } else if (a == "spikes") {
    OverSpikes(b, tier);
  } else if (a == "switch_tnt" || a == "tnt_row") {
    InBunker(b, a);
  } else if (a == "glass") {
    InGlass(b, tier);
  } else if (a == "appear") {
    ByHiddenSteel(b, tier);
  } else if (a == "platform" || a == "convoy") {
    OnPlatforms(b, a, tier);
  } else {
    InRows(b, a, tier);
  }
}

// Level 1's own, then the two first ones by turns, then one drawn from the first of kArchetypes,
// more of them as the levels go on.
std::string PickArchetype(Builder& b, int n, int tier) {
  std::string a;
  if (n == 1)
    a = "first";
  else if (n <= 4)
    a = n % 2 ? "ledge" : "straight";
  else if (TargetFor(n).minShots >= 3)
    a = Draw(b, kThreeShot);
  else if (TargetFor(n).minShots == 2)
    a = Draw(b, kTwoShot);
  else
    a = kArchetypes[b.I(std::min(4, n / 25), std::min(kArchetypeCount - 1, 5 + 3 * tier + n / 15))];
  // SHOOTER_GEN_ARCHETYPE forces one archetype, to look at it.
  if (const char* forced = std::getenv("SHOOTER_GEN_ARCHETYPE"); forced && n > 1) a = forced;
  return a;
}

// A hostage beside one enemy, close enough that a careless shot hits it.
void AddHostage(Builder& b) {
  const Box* e = nullptr;
  for (const Box& bx : b.l.boxes)
    if (bx.kind == Kind::Enemy && bx.rides < 0) e = &bx;
  if (!e) return;
  float feetY = e->c.y - 0.95f;
  float side = e->c.x > 2.5f ? -2.3f : 2.3f;
  bool onLedge = feetY > kFloor + 0.1f;
  float hx = e->c.x + side;
  if (onLedge) b.Ledge(hx, feetY, 1.0f);
  b.Figure(true, {hx, feetY});
}

// The upright rectangle a box covers wherever it goes: turned, and a platform or its rider over the
// whole run.
struct Extent {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Meets(const Extent& o, float gap) const {
    return x0 - gap < o.x1 && o.x0 < x1 + gap && y0 - gap < o.y1 && o.y0 < y1 + gap;
  }
};

Extent ExtentOf(const std::vector<Box>& boxes, const Box& b) {
  const float a = b.deg * 3.14159265f / 180.f, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const float hx = c * b.h.x + s * b.h.y, hy = s * b.h.x + c * b.h.y;
  Extent e{b.c.x - hx, b.c.y - hy, b.c.x + hx, b.c.y + hy};
  const Box* mover = b.speed > 0 ? &b : nullptr;
  if (b.rides >= 0 && b.rides < static_cast<int>(boxes.size())) mover = &boxes[static_cast<std::size_t>(b.rides)];
  if (mover) {
    const float dx = mover->to.x - mover->from.x, dy = mover->to.y - mover->from.y;
    e = {e.x0 + std::min(0.f, dx), e.y0 + std::min(0.f, dy), e.x1 + std::max(0.f, dx), e.y1 + std::max(0.f, dy)};
  }
  return e;
}

// Whether the boxes from index `from` on stay in the room and `gap` clear of the pieces before them
// (the room's own four walls aside) and of the gun's corner.
bool Clear(const Layout& l, std::size_t from, float gap) {
  constexpr float kSlack = 0.02f;
  const Extent gun{kLeft, kFloor, -2.7f, kFloor + 2.6f};
  for (std::size_t i = from; i < l.boxes.size(); ++i) {
    const Extent e = ExtentOf(l.boxes, l.boxes[i]);
    if (e.x0 < kLeft - kSlack || e.x1 > kRight + kSlack || e.y0 < kFloor - kSlack || e.y1 > kCeiling + kSlack)
      return false;
    if (e.Meets(gun, gap)) return false;
    for (std::size_t j = 4; j < from; ++j)
      if (e.Meets(ExtentOf(l.boxes, l.boxes[j]), gap)) return false;
  }
  return true;
}

// A post of the kind `extra` round an enemy of its own at x: behind two crates, under a weight that
// hangs from a crate, on a crate over spikes (maybe shielded from the front), or riding a platform.
// False when the kind cannot stand there.
bool Post(Builder& b, const std::string& extra, float x) {
  const bool high = b.I(0, 1) == 1;
  if (extra == "crates") {
    const float top = high ? b.U(-3.5f, 1.f) : kFloor;
    if (high) b.Ledge(x - 0.35f, top, 1.7f);
    b.Figure(false, {x, top});
    b.Crate({x - 0.75f, top + 0.4f}, false);
    b.Crate({x - 0.75f, top + 1.2f}, false);
  } else if (extra == "rope") {
    const float top = high ? b.U(-3.5f, -1.5f) : kFloor, hook = b.U(4.4f, 4.9f);
    if (high) b.Ledge(x, top, 1.2f);
    b.Figure(false, {x, top});
    // The weight's bottom (its hook less the rope and 0.85) stays 0.3 over the enemy's head.
    const float longest = std::min(2.4f, hook - 0.85f - (top + 1.9f) - 0.3f);
    if (longest < 1.2f) return false;
    const int crate = b.Rope({x, hook}, b.U(1.2f, longest));
    b.l.boxes[static_cast<std::size_t>(crate)].dependents.push_back(b.LastEnemy());
  } else if (extra == "spikes") {
    b.Spikes(x);
    b.Crate({x, kFloor + 0.8f}, false);
    const int crate = static_cast<int>(b.l.boxes.size()) - 1;
    b.Figure(false, {x, kFloor + 1.2f});
    b.l.boxes[static_cast<std::size_t>(crate)].dependents.push_back(b.LastEnemy());
    if (high) b.Wall("Shield " + std::to_string(++b.part), {x - 1.0f, kFloor + 2.85f}, {0.3f, 2.8f});
  } else if (extra == "platform") {
    const float y = b.U(-3.f, 2.5f);
    const int p = b.MovingPlatform(x, x + b.U(1.2f, 2.2f), y, b.U(0.5f, 1.1f));
    b.Figure(false, {x, y + 0.15f});
    b.Rides(p);
  }
  return true;
}

// Adds the post of `extra` where it stands clear of the archetype's pieces; the layout does not fit
// when no place is found.
void AddExtra(Builder& b, const std::string& extra) {
  Layout& l = b.l;
  const std::size_t children = l.children.size(), boxes = l.boxes.size();
  const int enemies = l.enemies;
  for (int attempt = 0; attempt < 40; ++attempt) {
    if (Post(b, extra, b.U(-2.4f, 4.6f)) && Clear(l, boxes, 0.3f)) return;
    l.children.erase(l.children.begin() + static_cast<std::ptrdiff_t>(children), l.children.end());
    l.boxes.resize(boxes);
    l.enemies = enemies;
  }
  l.fits = false;
}
}  // namespace

Target TargetFor(int n) {
  if (n <= 30) return {1, 2, 360.f, false};
  if (n <= 60) return {1, 5, 360.f, false};
  // Three-shot levels spare the hostage levels, whose careless shot is hard enough; a third shot
  // may take a wider window than the last band's other levels.
  const bool hostage = HasHostage(n);
  if (n <= 90) return {n % 10 == 1 ? 3 : 1, 5, 10.f, true};
  if (n <= 120) return {n % 5 == 1 ? 3 : 1, n <= 100 ? 5 : 6, 7.f, true};
  if (n % 2 == 0 && !hostage) return {3, 6, 8.f, true};
  return {2, 6, 4.f, true};
}

std::string ExtraFor(int n) {
  // Every other level past 100, the four kinds by turns.
  static const char* const kExtras[] = {"crates", "rope", "spikes", "platform"};
  if (n <= 100 || n % 2 == 0) return "";
  return kExtras[(n - 101) / 2 % 4];
}

Layout MakeLayout(int n, unsigned seed) {
  Layout l;
  l.seed = seed;
  std::mt19937 rng(seed);
  Builder b{l, rng};
  Room(b);
  l.background = 1 + (n - 1) / 10 % 3;
  int tier = std::min(4, (n - 1) / 30);  // 0..4
  const std::string a = PickArchetype(b, n, tier);
  l.archetype = a;
  float px = -3.8f;
  l.children.push_back(
      {{"name", "Player"}, {"template", "Gunwick/Parts/Player"}, {"transform", {{"position", {px, kFloor + 0.9f}}}}});
  l.pivot = {px, kFloor + 0.9f + 0.3f};
  bool hostage = HasHostage(n);
  Furnish(b, a, tier);
  if (const std::string extra = ExtraFor(n); !extra.empty()) {
    AddExtra(b, extra);
    l.archetype += "+" + extra;
  }
  if (hostage) AddHostage(b);
  return l;
}

Json LevelJson(int n, const Layout& l) {
  Json j;
  j["name"] = "Level " + std::to_string(n);
  j["_generator"] = {{"seed", l.seed}, {"archetype", l.archetype}};
  j["components"] =
      Json::array({{{"type", "Gunwick.LevelManager"}, {"gameController", "."}}, {{"type", "Gunwick.GameController"}}});
  j["children"] = l.children;
  return j;
}

}  // namespace Gunwick::Design
