#include "tools/shooter_gen/LevelDesign.hpp"

#include <algorithm>
#include <cmath>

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

const char* kArchetypes[] = {"straight", "ledge",  "pillar", "steel",     "crates", "tnt",
                             "two",      "towers", "bank",   "crossfire", "bunker", "chain"};
}  // namespace

Layout MakeLayout(int n, unsigned seed) {
  Layout l;
  l.seed = seed;
  std::mt19937 rng(seed);
  Builder b{l, rng};
  Room(b);
  l.background = 1 + (n - 1) / 10 % 3;
  int tier = std::min(4, (n - 1) / 30);  // 0..4
  std::string a;
  if (n == 1)
    a = "first";
  else if (n <= 4)
    a = n % 2 ? "ledge" : "straight";
  else
    a = kArchetypes[b.I(0, std::min(11, 3 + 2 * tier + n / 20))];
  l.archetype = a;
  float px = -3.8f;
  l.children.push_back(
      {{"name", "Player"}, {"template", "Gunwick/Parts/Player"}, {"transform", {{"position", {px, kFloor + 0.9f}}}}});
  l.pivot = {px, kFloor + 0.9f + 0.3f};
  bool hostage = n >= 8 && n % 5 == 3;
  auto floorX = [&] { return b.U(0.5f, 4.4f); };
  if (a == "first") {
    b.Figure(false, {2.5f, kFloor});
  } else if (a == "straight") {
    b.Figure(false, {floorX(), kFloor});
  } else if (a == "ledge") {
    float x = b.U(1.5f, 4.f), top = b.U(-3.5f, 2.5f);
    b.Ledge(x, top, 1.6f);
    b.Figure(false, {x, top});
  } else if (a == "pillar" || a == "bank") {
    b.Pillar(b.U(-1.2f, 0.8f), b.U(-2.f, a == "bank" ? 3.8f : 1.5f));
    b.Figure(false, {b.U(2.f, 4.4f), kFloor});
    if (a == "bank" || tier >= 2) {
      float x = b.U(2.f, 4.f), top = b.U(-1.f, 2.5f);
      b.Ledge(x, top, 1.6f);
      b.Figure(false, {x, top});
    }
  } else if (a == "steel") {
    b.Pillar(b.U(-0.8f, 0.8f), b.U(0.f, 3.5f));
    b.Steel({b.U(-2.f, 2.f), b.U(3.5f, 4.8f)}, 1.8f, b.U(-25.f, 25.f));
    b.Figure(false, {b.U(2.f, 4.4f), kFloor});
  } else if (a == "crates") {
    float x = b.U(2.6f, 4.4f);
    b.Figure(false, {x, kFloor});
    b.Crate({x - 1.f, kFloor + 0.4f}, false);
    b.Crate({x - 1.f, kFloor + 1.2f}, false);
    if (tier >= 1) b.Crate({x - 1.f, kFloor + 2.0f}, false);
  } else if (a == "tnt" || a == "chain") {
    float x = b.U(1.2f, 2.8f), top = b.U(-3.f, 1.5f);
    b.Ledge(x + 0.6f, top, 3.0f);
    b.Figure(false, {x, top});
    b.Crate({x + 0.8f, top + 0.4f}, true);
    b.Figure(false, {x + 1.6f, top});
    if (a == "chain") {
      b.Pillar(b.U(-1.5f, -0.5f), top + b.U(0.5f, 1.5f));
      b.Figure(false, {b.U(1.f, 4.4f), kFloor});
    }
  } else {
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
  if (hostage) {
    // Beside one enemy, close enough that a careless shot hits it.
    const Box* e = nullptr;
    for (const Box& bx : l.boxes)
      if (bx.kind == Kind::Enemy) e = &bx;
    if (e) {
      float feetY = e->c.y - 0.95f;
      float side = e->c.x > 3.f ? -1.9f : 1.9f;
      bool onLedge = feetY > kFloor + 0.1f;
      float hx = e->c.x + side;
      if (onLedge) b.Ledge(hx, feetY, 1.0f);
      b.Figure(true, {hx, feetY});
    }
  }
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
