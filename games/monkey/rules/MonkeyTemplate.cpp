/*
 * Turns a level's Layout into the engine's JSON object tree, and tells such text from the flat
 * layout. WriteTemplate passes one children array through FrameNodes, PartNodes and HazardNodes,
 * which append to it in that order, and hangs it on the root at the end. Small builders make a
 * node with its name, transform, collider and tag, and the HazardNode overloads add their
 * components on top. Components refer to other objects by path strings such as "StartBar/Left", so
 * a node's name, its group's name and the paths naming them have to change together.
 */
#include "games/monkey/rules/MonkeyTemplate.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/json/JsonText.hpp"

namespace Quorvale::Monkey {
namespace {

using J = nlohmann::ordered_json;

J Pt(P2 p) { return J::array({p.x, p.y}); }

// ordered_json keeps keys in the order they are set, so a node's name comes first in the text.
J Node(const std::string& name) { return J{{"name", name}}; }

// A node that starts switched off: the part its hazard shows when it fires.
J Hidden(const std::string& name) {
  J o = Node(name);
  o["active"] = false;
  return o;
}

// The position is local to the parent. It equals the world point only where the parents are
// unturned, unscaled and at the origin, as the groups are.
J At(const std::string& name, P2 p) {
  J o = Node(name);
  o["transform"] = {{"position", Pt(p)}};
  return o;
}

// The angle is in degrees: the rotor spaces its arms by 360 / arms through this.
J Turned(const std::string& name, P2 p, float angle) {
  J o = Node(name);
  o["transform"] = {{"position", Pt(p)}, {"rotation", angle}};
  return o;
}

// Sensors are the default. Pegs, the rope's end and the cannon's ball pass false to get a solid
// collider.
J Circle(float radius, bool trigger = true) { return {{"type", "Circle"}, {"radius", radius}, {"isTrigger", trigger}}; }

// A bar of `length` along the object's x axis from its pivot.
J Bar(float length, float width) {
  // The box is centred half its length along x, so it starts at the pivot: length 2 gives offset 1
  // and covers x from 0 to 2. Turning the node then swings the bar about its end, not its middle.
  return {{"type", "Box"},
          {"size", J::array({length, width})},
          {"offset", J::array({length / 2, 0.f})},
          {"isTrigger", true}};
}

J Component(const std::string& type) { return J{{"type", type}}; }

// The node tagged (its tag tells what it does to a monkey it touches) with its one collider.
J Tagged(J node, const std::string& tag, J collider) {
  node["tag"] = tag;
  // This replaces the whole colliders array, so a second collider has to be added after the call.
  node["colliders"] = J::array({std::move(collider)});
  return node;
}

// The obstacle's centre on a 1/64 grid: points of a level's size minus it, and plus it again, are
// the same floats.
P2 GridCentre(const Obstacle& o) {
  P2 c;
  for (P2 p : o.points) {
    c.x += p.x / static_cast<float>(o.points.size());
    c.y += p.y / static_cast<float>(o.points.size());
  }
  // A mean of 1.23 becomes 78.72 in 64ths, rounds to 79 and gives 1.234375. The centre need not be
  // the true mean, since the points are written relative to whatever comes out here.
  return {std::round(c.x * 64.f) / 64.f, std::round(c.y * 64.f) / 64.f};
}

J ObstacleNode(const Obstacle& o, int n) {
  P2 c = GridCentre(o);
  J pts = J::array();
  bool exact = true;
  for (P2 p : o.points) {
    const P2 local{p.x - c.x, p.y - c.y};
    // Repeats the addition that turns a local point back into a world point and demands the very
    // same float. With a centre at 1.25, a point at 1.5 passes (0.25 + 1.25), while one at 1e-9
    // fails because the subtraction rounds it away.
    exact = exact && local.x + c.x == p.x && local.y + c.y == p.y;
  }
  // A single inexact point moves the whole obstacle's node to the origin. The points below are
  // then the world points themselves, with nothing to round.
  if (!exact) c = {};
  for (P2 p : o.points) pts.push_back(Pt({p.x - c.x, p.y - c.y}));
  J node = At("Obstacle " + std::to_string(n), c);
  node["layer"] = "Obstacle";
  node["body"] = {{"bodyType", "Static"}};
  node["colliders"] = J::array({{{"type", "Polygon"}, {"points", pts}}});
  return node;
}

// Used for trapped monkeys, free or under a balloon. The layer is "Enemy", not the "Rescue" that
// the hazards' masks name for monkeys on the rope.
J Monkey(const std::string& name, P2 at) {
  J m = At(name, at);
  m["layer"] = "Enemy";
  m["body"] = {{"bodyType", "Kinematic"}};
  m["colliders"] = J::array({{{"type", "Box"}, {"size", J::array({0.5f, 0.7f})}, {"isTrigger", true}}});
  m["components"] = J::array({Component("RescueMovement")});
  return m;
}

template <class Fn>
void Group(J& children, const std::string& name, size_t count, Fn&& make) {
  // An empty list leaves no group node at all, so a level without saws has no "Saws" object.
  if (count == 0) return;
  // The group is built aside and appended last, because make may itself append to children (the
  // hole's marker does) and a reference into that array could dangle when it grows. Such a marker
  // therefore stands ahead of its group. The index given to make counts from 0 and the text from
  // 1, so item 0 is "Saw 1".
  J g = Node(name);
  g["children"] = J::array();
  for (size_t i = 0; i < count; ++i) g["children"].push_back(make(i, std::to_string(i + 1)));
  children.push_back(g);
}

// The collider's radius and the blast radius are separate values. The unnamed last parameter is
// the level's children array: the overloads share one signature so that HazardNodes can call them
// alike, and only the hole's uses it.
J HazardNode(const Bomb& b, const std::string& n, J&) {
  J o = Tagged(At("Bomb " + n, b.at), "Bomb", Circle(b.radius));
  J c = Component("Boomb");
  c["radiusEffectBomb"] = b.radiusEffectBomb;
  c["whatIsRescue"] = J::array({"Rescue"});
  o["components"] = J::array({c});
  return o;
}

J HazardNode(const Laser& l, const std::string& n, J&) {
  J o = Turned("Laser " + n, l.at, l.angle);
  J c = Component("LazerGun");
  c["whatIsObject"] = J::array({"Obstacle", "Rescue"});
  o["components"] = J::array({c});
  return o;
}

J HazardNode(const FlameThrower& f, const std::string& n, J&) {
  J o = Turned("FlameThrower " + n, f.at, f.angle);
  J c = Component("Pikalong");
  c["indexShoot"] = f.indexShoot;
  c["durationShoot"] = f.durationShoot;
  c["durationRest"] = f.durationRest;
  c["flame"] = "FlameThrowers/FlameThrower " + n + "/Flame";
  o["components"] = J::array({c});
  // The flame has no transform of its own, so its bar starts at the thrower's pivot and follows
  // the thrower's angle. Its path above spells out group, thrower and child, and must match this
  // name.
  J flame = Hidden("Flame");
  flame["colliders"] = J::array({Bar(f.length, f.width)});
  flame["components"] = J::array({Component("Flame")});
  o["children"] = J::array({flame});
  return o;
}

J HazardNode(const Bowl& b, const std::string& n, J&) {
  J o = Turned("Bowl " + n, b.at, b.angle);
  J c = Component("Bowl");
  c["timeBtwShoot"] = b.timeBtwShoot;
  c["index"] = b.index;
  c["posShoot"] = "Bowls/Bowl " + n + "/Muzzle";
  c["arrow"] = "Bowls/Bowl " + n + "/Arrow";
  o["components"] = J::array({c});
  // The arrow starts switched off at the bowl's own place and angle, as does the muzzle. Its speed
  // sits on the arrow's component, while the timing sits on the bowl's.
  J arrow = Tagged(Hidden("Arrow"), "Arrow", {{"type", "Box"}, {"size", J::array({0.5f, 0.1f})}, {"isTrigger", true}});
  J a = Component("Arrow");
  a["speed"] = b.speed;
  arrow["components"] = J::array({a});
  o["children"] = J::array({Node("Muzzle"), arrow});
  return o;
}

// The settings are spread over three nodes: the cannon holds the firing interval and points to its
// muzzle, the muzzle holds the force and points to the ball, and the ball holds the blast radius.
J HazardNode(const Cannon& c, const std::string& n, J&) {
  J o = Turned("Cannon " + n, c.at, c.angle);
  J phao = Component("Phao");
  phao["durationBtwShoot"] = c.durationBtwShoot;
  phao["phao"] = "Cannons/Cannon " + n + "/Muzzle";
  o["components"] = J::array({phao});
  J muzzle = Node("Muzzle");
  J shoot = Component("ShootPhao");
  shoot["force"] = c.force;
  shoot["pos"] = "Cannons/Cannon " + n + "/Muzzle";
  shoot["phaoBomb"] = "Cannons/Cannon " + n + "/Ball";
  muzzle["components"] = J::array({shoot});
  // The ball shares the "Bomb" tag with standing bombs, but its collider is solid, of a fixed
  // size, and its component is marked isBombCanon.
  J ball = Tagged(Hidden("Ball"), "Bomb", Circle(0.25f, false));
  J boomb = Component("Boomb");
  boomb["radiusEffectBomb"] = c.radiusEffectBomb;
  boomb["whatIsRescue"] = J::array({"Rescue"});
  boomb["isBombCanon"] = true;
  J bp = Component("BoombPhao");
  bp["boomb"] = "Cannons/Cannon " + n + "/Ball";
  ball["components"] = J::array({boomb, bp});
  o["children"] = J::array({muzzle, ball});
  return o;
}

J HazardNode(const Tornado& t, const std::string& n, J&) {
  J o = At("Tornado " + n, t.at);
  o["colliders"] = J::array({Circle(t.radius)});
  J c = Component("TornadoMovement");
  c["movementSpeed"] = t.movementSpeed;
  c["timeStay"] = t.timeStay;
  o["components"] = J::array({c});
  return o;
}

J HazardNode(const Hole& hole, const std::string& n, J& children) {
  J o = At("Hole " + n, hole.at);
  o["colliders"] = J::array({Circle(hole.radius)});
  J c = Component("TheHole");
  c["hole"] = "Holes/Hole " + n + "/Centre";
  // The swallowing point: its child when the offset from the hole gives the point back exactly,
  // else a marker of its own at the world point.
  const P2 off{hole.hole.x - hole.at.x, hole.hole.y - hole.at.y};
  if (off.x + hole.at.x == hole.hole.x && off.y + hole.at.y == hole.hole.y) {
    o["children"] = J::array({At("Centre", off)});
  } else {
    // Replaces the child's path set above. The marker goes straight under the root, so its path
    // has no group in front.
    c["hole"] = "HoleCentre " + n;
    children.push_back(At("HoleCentre " + n, hole.hole));
  }
  o["components"] = J::array({c});
  return o;
}

J HazardNode(const BlackHole& b, const std::string& n, J&) {
  J o = At("Black Hole " + n, b.at);
  o["colliders"] = J::array({Circle(b.radius)});
  J c = Component("BlackHole");
  // The same radius goes to the collider and to the component; keep the two equal.
  c["radius"] = b.radius;
  c["monkey"] = J::array({"Rescue"});  // the monkeys on the rope
  o["components"] = J::array({c});
  return o;
}

J HazardNode(const MoveSaw& m, const std::string& n, J&) {
  // The holder has no transform and stays at the origin, so the saw's start point can be written
  // as its local position and still be a world point, like the left and right ends given to the
  // component.
  J o = Node("MoveSaw " + n);
  J c = Component("MoveSaw");
  c["leftPosition"] = Pt(m.left);
  c["rightPosition"] = Pt(m.right);
  c["startPosition"] = Pt(m.start);
  c["speed"] = m.speed;
  c["TYPE"] = m.type == 0 ? "LEFT" : "RIGHT";
  c["rotate"] = m.rotate;
  c["Saw"] = "MoveSaws/MoveSaw " + n + "/Saw";
  o["components"] = J::array({c});
  J saw = Tagged(At("Saw", m.start), "Saw", Circle(m.radius));
  o["children"] = J::array({saw});
  return o;
}

J HazardNode(const SawBar& s, const std::string& n, J&) {
  J o = Tagged(Turned("SawBar " + n, s.at, s.angle), "Saw", Bar(s.length, s.width));
  J c = Component("SawBar");
  c["isClockWise"] = s.isClockWise;
  c["speedRotate"] = s.speedRotate;
  c["isHalf"] = s.isHalf;
  o["components"] = J::array({c});
  return o;
}

J HazardNode(const Rotor& r, const std::string& n, J&) {
  static const char* const kTypes[] = {"CLOCKWISE", "NOT_CLOCKWISE", "NONE", "MOVE"};
  J o = Turned("Rotor " + n, r.at, r.angle);
  J c = Component("Rotate");
  // Values 0 to 3 are written by name. Others are written as the bare number, which keeps the
  // value and avoids reading past the table.
  c["rotateType"] = r.rotateType >= 0 && r.rotateType < 4 ? J(kTypes[r.rotateType]) : J(r.rotateType);
  c["speed"] = r.speed;
  o["components"] = J::array({c});
  o["children"] = J::array();
  // Arms share the rotor's pivot and are spread evenly: 3 arms stand at 0, 120 and 240 degrees.
  // With no arms the loop is skipped, so the division by arms never sees zero.
  for (int a = 0; a < r.arms; ++a) {
    J arm =
        Tagged(Turned("Arm " + std::to_string(a + 1), {}, 360.f * static_cast<float>(a) / static_cast<float>(r.arms)),
               "Saw", Bar(r.length, r.width));
    o["children"].push_back(arm);
  }
  return o;
}

J HazardNode(const EllipseSaw& e, const std::string& n, J&) {
  J o = Node("ElipCycle " + n);
  J c = Component("ElipCycle");
  const std::string self = "ElipCycles/ElipCycle " + n + "/";
  c["saw"] = self + "Saw";
  c["Left"] = self + "Left";
  c["Right"] = self + "Right";
  c["Up"] = self + "Up";
  c["Down"] = self + "Down";
  c["speedCycle"] = e.speedCycle;
  c["TYPE"] = e.type == 0 ? "LEFT" : "RIGHT";  // "type" names the component
  o["components"] = J::array({c});
  J saw = Tagged(At("Saw", e.start), "Saw", Circle(e.radius));
  // Left and right are signed x coordinates used as they are, while the bottom mirrors the top.
  // Left -2, right 2 and up 1 give (-2, 0), (2, 0), (0, 1) and (0, -1).
  o["children"] =
      J::array({At("Left", {e.left, 0}), At("Right", {e.right, 0}), At("Up", {0, e.up}), At("Down", {0, -e.up}), saw});
  return o;
}

J HazardNode(const Pendulum& p, const std::string& n, J&) {
  J o = Turned("Pendulum " + n, p.at, p.angle);
  o["body"] = {{"bodyType", "Kinematic"}};
  J c = Component("Pendulum");
  c["moveSpeed"] = p.moveSpeed;
  c["leftAngle"] = p.leftAngle;
  c["rightAngle"] = p.rightAngle;
  o["components"] = J::array({c});
  // The blade hangs its length straight down in the pendulum's own axes, so turning the parent
  // carries it round the pivot.
  J blade = Tagged(At("Blade", {0, -p.length}), "Saw", Circle(p.radius));
  o["children"] = J::array({blade});
  return o;
}

J HazardNode(const Spring& s, const std::string& n, J&) {
  J o = Turned("Spring " + n, s.at, s.angle);
  o["transform"]["scale"] = J::array({s.length, 1.f});
  J c = Component("SpringSwing");
  c["indexShoot"] = s.indexShoot;
  c["durationRest"] = s.durationRest;
  c["distance"] = s.distance;
  o["components"] = J::array({c});
  // The fist stands at 1 in the parent's axes, and the parent's x scale is the spring's length, so
  // a length of 3 puts it 3 units from the pivot.
  J fist = Tagged(At("Fist", {1, 0}), "Saw", Circle(s.radius));
  o["children"] = J::array({fist});
  return o;
}

J HazardNode(const LightningGun& g, const std::string& n, J&) {
  J o = Turned("StormGun " + n, g.at, g.angle);
  J c = Component("StormGun");
  c["TYPE"] = g.type == 0 ? J("INDEX") : g.type == 1 ? J("TIME") : J(g.type);
  c["indexShoot"] = g.indexShoot;
  c["timeDelay"] = g.timeDelay;
  c["durationShoot"] = g.durationShoot;
  c["durationRest"] = g.durationRest;
  c["fps"] = g.fps;
  J frames = J::array();
  // Three pictures are repeated to fill the count: 5 frames give lightning 1, 2, 3, 1, 2.
  for (int f = 0; f < g.frames; ++f) frames.push_back("monkey/art/lightning_" + std::to_string(f % 3 + 1));
  c["frames"] = frames;
  c["objectLayer"] = J::array({"Obstacle", "Rescue"});
  o["components"] = J::array({c});
  return o;
}

J HazardNode(const ClawSet& s, const std::string& n, J&) {
  J o = Node("TalonGun " + n);
  J c = Component("TalonGun");
  c["durationRest"] = s.durationRest;
  c["listRotate"] = J::array();
  o["children"] = J::array();
  for (size_t k = 0; k < s.claws.size(); ++k) {
    // One string names both the node and its path in listRotate, so the two cannot drift apart.
    const std::string claw = "Claw " + std::to_string(k + 1);
    c["listRotate"].push_back("TalonGuns/TalonGun " + n + "/" + claw);
    J co = Tagged(Turned(claw, s.claws[k].at, s.claws[k].angle), "Saw", Circle(s.radius));
    o["children"].push_back(co);
  }
  o["components"] = J::array({c});
  return o;
}
// Every registered kind with a group placed as that group of nodes, in the registration's order; a
// kind without one (a balloon) is written with the part it belongs to.
void HazardNodes(const HazardLayout& h, J& children) {
  EachHazardKind(h, [&](const HazardKind& k, const auto& list) {
    // Checked at compile time, without evaluating list[0], so an empty list does no harm. A new
    // kind needs its HazardNode overload above this function: without one it is dropped silently,
    // with no compile error.
    if constexpr (requires { HazardNode(list[0], std::string(), children); })
      if (k.group)
        Group(children, k.group, list.size(),
              [&](size_t i, const std::string& n) { return HazardNode(list[i], n, children); });
  });
}

// The paths here name nodes that FrameNodes makes; renaming one there means renaming it here too.
J GameControllerComponent(const Tuning& tuning) {
  J gc = Component("GameController");
  gc["timeBtwClick"] = tuning.timeBtwClick;
  gc["rope"] = "Rope";
  gc["movementRink"] = "RopeEnd";
  gc["startPos"] = "Post";
  gc["spawnPos"] = "Post";
  gc["barBeginMonkeyLeft"] = "StartBar/Left";
  gc["barBeginMonkeyRight"] = "StartBar/Right";
  gc["barEndMonkeyLeft"] = "EndBar/Left";
  gc["barEndMonkeyRight"] = "EndBar/Right";
  gc["car"] = "CarHolder/Car";
  return gc;
}

// The level's frame: the post, the bars, the rope and its end, the target with its car and hint.
void FrameNodes(const Layout& l, const Tuning& tuning, J& children) {
  children.push_back(At("Post", l.post));
  // The bar's node stays at the origin and its two ends carry the full world coordinates.
  auto bar = [&](const char* name, float left, float right, float y) {
    J b = Node(name);
    b["children"] = J::array({At("Left", {left, y}), At("Right", {right, y})});
    return b;
  };
  children.push_back(bar("StartBar", l.startBarLeft, l.startBarRight, l.startBarY));
  children.push_back(bar("EndBar", l.endBarLeft, l.endBarRight, l.endBarY));
  {
    J rope = Node("Rope");
    rope["layer"] = "Rope";
    rope["colliders"] = J::array({{{"type", "Edge"}, {"isTrigger", true}}});
    J rs = Component("RopeSystem");
    // Obstacles and pegs are both put on the "Obstacle" layer, so this one mask covers both. The
    // pegs in turn name the "Rope" layer set here.
    rs["ObjectMask"] = J::array({"Obstacle"});
    rs["startPos"] = "Post";
    rs["rinkMovement"] = "RopeEnd";
    rope["components"] = J::array({rs});
    children.push_back(rope);
  }
  {
    J end = At("RopeEnd", l.ropeEnd);
    end["layer"] = "RopeEnd";
    end["body"] = {{"bodyType", "Dynamic"}, {"gravityScale", 0}, {"freezeRotation", true}};
    // The solid collider's size is fixed. Changing the tuning's endRadius changes only the
    // component's radius below, not this circle.
    end["colliders"] = J::array({Circle(0.3f, false)});
    J rm = Component("RinkMovement");
    rm["speed"] = tuning.endSpeed;
    rm["radius"] = tuning.endRadius;
    rm["targetLayer"] = J::array({"Target"});
    end["components"] = J::array({rm});
    children.push_back(end);
  }
  {
    J target = At("Target", l.target);
    target["layer"] = "Target";
    target["colliders"] = J::array({Circle(l.targetRadius)});
    children.push_back(target);
  }
  {
    // The car's direction is its holder's x scale (a mirrored holder faces left).
    J holder = At("CarHolder", {l.target.x, l.target.y - 0.45f});
    holder["transform"]["scale"] = J::array({static_cast<float>(l.carDirection), 1.f});
    // The offset is mirrored by the holder's scale: with the target at (3, 1) and direction -1,
    // the holder is at (3, 0.55) and the car at (2.6, 0.55).
    J car = At("Car", {0.4f, 0});
    J c = Component("Car");
    c["timeBtw"] = 5.f;
    car["components"] = J::array({c});
    holder["children"] = J::array({car});
    children.push_back(holder);
  }
  {
    J hint = At("Hint", l.target);
    hint["components"] = J::array({Component("Scale")});
    children.push_back(hint);
  }
}

// The obstacles, pegs, saws and trapped monkeys.
void PartNodes(const Layout& l, J& children) {
  Group(children, "Obstacles", l.obstacles.size(),
        [&](size_t i, const std::string&) { return ObstacleNode(l.obstacles[i], static_cast<int>(i + 1)); });
  Group(children, "Pegs", l.pegs.size(), [&](size_t i, const std::string& n) {
    J o = At("Peg " + n, l.pegs[i].center);
    o["layer"] = "Obstacle";
    o["colliders"] = J::array({Circle(l.pegs[i].radius, false)});
    J hock = Component("Hock");
    hock["ropeLayer"] = J::array({"Rope"});
    o["components"] = J::array({hock});
    return o;
  });
  Group(children, "Saws", l.saws.size(), [&](size_t i, const std::string& n) {
    const Saw& s = l.saws[i];
    // The node stands at one end of the saw's path; the other end is left to the component as a
    // world point.
    J o = Tagged(At("Saw " + n, s.a), "Saw", Circle(s.radius));
    J c = Component("SlideSaw");
    c["to"] = Pt(s.b);
    c["period"] = s.period;
    c["phase"] = s.phase;
    o["components"] = J::array({c});
    return o;
  });
  // Trapped monkeys in their order; one held by a balloon hangs from it as its child.
  Group(children, "Trapped", l.trapped.size(), [&](size_t i, const std::string& n) {
    // Balloons refer to monkeys by 0-based index, and the first one that matches is used. A
    // balloon with trapped 2 becomes "Balloon 3" and takes that monkey's point, with the monkey at
    // its local origin. Balloons and free monkeys share one numbering, so the order of l.trapped
    // is kept.
    for (const Balloon& b : l.hazards.balloons)
      if (b.trapped == static_cast<int>(i)) {
        J balloon = At("Balloon " + n, l.trapped[i]);
        J c = Component("BongBayKhi");
        c["rescuePerson"] = "Trapped/Balloon " + n + "/Monkey";
        balloon["components"] = J::array({c});
        balloon["children"] = J::array({Monkey("Monkey", {})});
        return balloon;
      }
    return Monkey("Monkey " + n, l.trapped[i]);
  });
}

}  // namespace

std::string WriteTemplate(const Layout& l, const Tuning& tuning) {
  J root = J::object();
  root["_about"] = "A monkey level: written by tools/monkey_gen from its layout; see games/monkey/LevelTemplate.hpp.";
  root["components"] = J::array({Component("LevelManager"), GameControllerComponent(tuning)});
  J children = J::array();
  FrameNodes(l, tuning, children);
  PartNodes(l, children);
  HazardNodes(l.hazards, children);
  root["children"] = children;
  return engine::DumpJson(root, 1) + "\n";
}

bool IsTemplateText(const std::string& text) {
  // A discarded parse result is not an object, so it yields false. Only the top-level keys are
  // looked at, and one of the three is enough.
  const auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  return j.is_object() && (j.contains("children") || j.contains("components") || j.contains("template"));
}

// A field that WriteLayout does not write can differ without being noticed here.
bool SameLayout(const Layout& a, const Layout& b) { return WriteLayout(a) == WriteLayout(b); }

}  // namespace Quorvale::Monkey
