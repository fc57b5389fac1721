/*
 * Fits one hazard at a time into a layout by drawing random positions and settings and testing
 * them against the ropes, the blocks and the ends of the play. PlaceHazard picks the placer for a
 * kind. Timed kinds mostly start from Crossing, which finds a point on the intended rope and a
 * direction away from it, while standing ones take their spot or their beam from the guarded way.
 * The placers share one Rng, so adding, removing or reordering a draw changes the later choices
 * for the same seed. HazardPeriods then reads the placed settings back as cycle times.
 */
#include "tools/monkey_gen/MonkeyHazardPlacer.hpp"

#include <algorithm>
#include <cmath>

#include "games/monkey/rules/MonkeyGeometry.hpp"
#include "games/monkey/rules/MonkeyRope.hpp"
#include "tools/monkey_gen/MonkeyToolGeometry.hpp"

namespace Quorvale::Monkey {

using namespace geo;
using namespace gen;

namespace {

constexpr float kReach = 0.3f;  // a sliding monkey's radius

// The least distance between the segment a-b and a polyline (sampled along the segment).
float SegPolyDist(P2 a, P2 b, const std::vector<P2>& line) {
  // Checks 41 points, both ends included, so the result is never less than the true distance. An
  // empty line would depend on what PolyDist gives for it.
  float d = 1e9f;
  for (int i = 0; i <= 40; ++i) d = std::fmin(d, PolyDist(Lerp(a, b, static_cast<float>(i) / 40.f), line));
  return d;
}

// The angle lies between -180 and 180, measured from +x towards +y: (0, 1) gives 90 and (-1, 0)
// gives 180.
float Degrees(P2 d) { return std::atan2(d.y, d.x) / kDeg; }

// A point on a long segment of the rope, away from its ends, with the segment's normal.
bool Crossing(const Layout& l, Rng& r, const std::vector<P2>& rope, P2& c, P2& nrm) {
  // The rope needs at least two points, as the draw runs to size - 2 so that rope[seg + 1] exists.
  // c and nrm may hold leftovers of a rejected try when this returns false, so callers use them
  // only on true.
  for (int tries = 0; tries < 20; ++tries) {
    const size_t seg = static_cast<size_t>(r.I(0, static_cast<int>(rope.size()) - 2));
    const P2 p = rope[seg], q = rope[seg + 1];
    const float len = Dist(p, q);
    // Besides leaving room for a hazard, this keeps the division by len below away from zero.
    if (len < 2.f) continue;
    c = Lerp(p, q, r.F(0.3f, 0.7f));
    if (!AwayFromEnds(l, c, 1.6f)) continue;
    // The direction turned a quarter counterclockwise, at unit length: from (0, 0) to (0, 4) it is
    // (-1, 0). The coin toss below then chooses which side of the rope the hazard stands on.
    nrm = {-(q.y - p.y) / len, (q.x - p.x) / len};
    if (r.B()) nrm = Mul(nrm, -1);
    return true;
  }
  return false;
}

// Where a beam from `at` along `dir` ends: the first obstacle or peg, else far off.
P2 BeamEnd(const Layout& l, P2 at, P2 dir) {
  // The nearest hit wins: with a block at 6 and a peg at 4 the beam ends at 4, and with neither it
  // runs the full 30 units. dir has to be of unit length, since the ray's t is compared with
  // distances.
  P2 hit;
  float best = 30.f;
  if (RayHit(l.obstacles, at, Add(at, Mul(dir, 30.f)), 30.f, hit) >= 0) best = Dist(at, hit);
  for (const Peg& g : l.pegs) {
    const float t = RayCircle(at, dir, g.center, g.radius);
    if (t >= 0 && t < best) best = t;
  }
  return Add(at, Mul(dir, best));
}

// A standing hazard's spot on the guarded way that the intended rope keeps clear of.
bool OnGuard(const Layout& l, Rng& r, const std::vector<P2>& guard, const std::vector<P2>& intended, float reach,
             P2& at) {
  for (int tries = 0; tries < 30; ++tries) {
    at = Along(guard, r.F(0.3f, 0.7f));
    // The gap counts the hazard's own reach, the sliding monkey's radius and a margin: a hole of
    // radius 0.5 must be more than 0.5 + 0.3 + 0.35 = 1.15 from the intended rope. Where the
    // guarded way runs closer than that throughout, all 30 tries fail.
    if (AwayFromEnds(l, at, 1.4f) && Free(l, at, 0.1f) && PolyDist(at, intended) > reach + kReach + 0.35f) return true;
  }
  return false;
}

// Whether the disc a blade of `length` sweeps from `at` between two angles (degrees) stays clear of
// the obstacles and pegs and on screen.
bool SweepClear(const Layout& l, P2 at, float length, float from, float to) {
  // Tests 13 angles, each at half length and at the tip: every 30 degrees for a full turn, every
  // 7.5 for a quarter. `to` may be smaller than `from`, which the swinging bar uses.
  for (int i = 0; i <= 12; ++i)
    for (float f : {0.5f, 1.f}) {
      const float a = from + (to - from) * static_cast<float>(i) / 12.f;
      if (!Free(l, Add(at, Mul(Dir(a), length * f)), 0.1f)) return false;
    }
  return true;
}

bool PlaceBomb(Layout& l, Rng& r, const std::vector<P2>& intended, const std::vector<P2>& guard) {
  HazardLayout& h = l.hazards;
  Bomb b;
  b.radiusEffectBomb = r.F(1.f, 1.4f);
  // The clearance is taken from the bomb's body radius; radiusEffectBomb has no part in it.
  if (!OnGuard(l, r, guard, intended, b.radius, b.at)) return false;
  h.bombs.push_back(b);
  return true;
}

bool PlaceHole(Layout& l, Rng& r, const std::vector<P2>& intended, const std::vector<P2>& guard) {
  HazardLayout& h = l.hazards;
  Hole o;
  o.radius = r.F(0.45f, 0.6f);
  if (!OnGuard(l, r, guard, intended, o.radius, o.at)) return false;
  // Keep the two points equal: MakeBlackHoles picks out holes that swallow into their own centre,
  // and the level form leaves out a "hole" point that matches "at".
  o.hole = o.at;
  h.holes.push_back(o);
  return true;
}

// From a side, through the guarded way, stopped by a block before the intended rope.
bool PlaceLaser(Layout& l, Rng& r, const std::vector<P2>& intended, const std::vector<P2>& guard) {
  HazardLayout& h = l.hazards;
  for (int tries = 0; tries < 40; ++tries) {
    const float side = r.B() ? 1.f : -1.f;
    Laser z;
    // The laser stands near a side edge and fires level across the screen, so only its height and
    // side are drawn.
    z.at = {4.9f * side, r.F(-4.5f, 4.f)};
    z.angle = side > 0 ? 180.f : 0.f;
    const P2 end = BeamEnd(l, z.at, Dir(z.angle));
    // Both must hold: the beam stays at least 0.45 from the intended rope, and one of its sampled
    // points comes within 0.05 of the guarded way. A beam that misses the guarded way would punish
    // nobody.
    if (SegPolyDist(z.at, end, intended) < kReach + 0.15f || SegPolyDist(z.at, end, guard) > 0.05f) continue;
    if (Dist(z.at, l.post) < 1.f || std::fabs(z.at.y - l.startBarY) < 0.8f || std::fabs(z.at.y - l.endBarY) < 0.8f)
      continue;
    h.lasers.push_back(z);
    return true;
  }
  return false;
}

bool PlaceBowl(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  if (!Crossing(l, r, intended, c, nrm)) return false;
  Bowl b;
  b.at = Add(c, Mul(nrm, r.F(2.f, 3.f)));
  // Aimed from the bowl back at the crossing point, so its shots head for the rope.
  b.angle = Degrees(Sub(c, b.at));
  b.timeBtwShoot = r.F(1.8f, 3.f);
  b.speed = r.F(4.f, 6.f);
  // The bowl is already 2 to 3 units off the segment it aims at; the distance test catches another
  // stretch of a winding rope passing close by.
  if (!Free(l, b.at, 0.4f) || PolyDist(b.at, intended) < 1.2f || !AwayFromEnds(l, b.at, 1.2f)) return false;
  h.bowls.push_back(b);
  return true;
}

bool PlaceFlame(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  if (!Crossing(l, r, intended, c, nrm)) return false;
  FlameThrower f;
  const float off = r.F(1.f, 1.6f);
  f.at = Add(c, Mul(nrm, off));
  f.angle = Degrees(Mul(nrm, -1));
  // Reaches 0.6 to 1 past the rope whatever the offset: off 1.2 with 0.8 added gives a length of
  // 2.
  f.length = off + r.F(0.6f, 1.f);
  f.durationShoot = r.F(0.8f, 1.4f);
  f.durationRest = r.F(1.5f, 2.5f);
  f.indexShoot = r.I(0, 2);
  if (!Free(l, f.at, 0.3f) || PolyDist(f.at, intended) < 0.9f) return false;
  h.flameThrowers.push_back(f);
  return true;
}

bool PlaceLightning(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  for (int tries = 0; tries < 20; ++tries) {
    // Crossing has already made 20 tries of its own, so its failure ends the search, while a bad
    // beam or height below only costs one try.
    if (!Crossing(l, r, intended, c, nrm)) return false;
    const float side = c.x < 0 ? -1.f : 1.f;
    LightningGun g;
    g.at = {4.9f * side, c.y};
    g.angle = side > 0 ? 180.f : 0.f;
    g.durationShoot = r.F(0.6f, 1.f);
    g.durationRest = r.F(1.6f, 2.6f);
    g.indexShoot = r.I(0, 2);
    // The beam must get at least 0.3 past the crossing before anything stops it. With c.x = 2 the
    // gun is at 4.9, so a beam shorter than 3.2 is dropped.
    if (Dist(BeamEnd(l, g.at, Dir(g.angle)), g.at) < std::fabs(g.at.x - c.x) + 0.3f) continue;
    if (std::fabs(g.at.y - l.startBarY) < 0.8f || std::fabs(g.at.y - l.endBarY) < 0.8f) continue;
    h.lightningGuns.push_back(g);
    return true;
  }
  return false;
}

bool PlaceCannon(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  if (!Crossing(l, r, intended, c, nrm)) return false;
  Cannon z;
  const float side = c.x < 0 ? -1.f : 1.f;
  // Stands 1 to 2 units below the crossing, but never under y = -5, on the side the crossing is
  // nearer to. The angles then point up and inwards: 110 to 140 from the right, 40 to 70 from the
  // left.
  z.at = {4.6f * side, std::fmax(-5.f, c.y - r.F(1.f, 2.f))};
  z.angle = side > 0 ? r.F(110.f, 140.f) : r.F(40.f, 70.f);
  z.durationBtwShoot = r.F(2.5f, 4.f);
  z.force = r.F(200.f, 320.f);
  z.radiusEffectBomb = r.F(0.8f, 1.1f);
  if (!Free(l, z.at, 0.5f) || PolyDist(z.at, intended) < 1.5f) return false;
  h.cannons.push_back(z);
  return true;
}

bool PlaceTornado(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  for (int tries = 0; tries < 20; ++tries) {
    Tornado t;
    t.at = {r.F(3.6f, 4.4f) * (r.B() ? 1.f : -1.f), r.F(-3.f, 1.5f)};
    t.radius = r.F(0.5f, 0.65f);
    t.movementSpeed = r.F(0.6f, 1.2f);
    t.timeStay = r.F(4.f, 7.f);
    // For a radius of 0.6 the starting spot must be at least 0.6 + 0.3 + 0.4 = 1.3 from the
    // intended rope.
    if (PolyDist(t.at, intended) < t.radius + kReach + 0.4f || !Free(l, t.at, 0.6f)) continue;
    h.tornadoes.push_back(t);
    return true;
  }
  return false;
}

bool PlaceSawBar(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  if (!Crossing(l, r, intended, c, nrm)) return false;
  SawBar s;
  s.length = r.F(1.6f, 2.3f);
  // The hub is at most length - 0.5 from the rope, so the turning bar always reaches at least half
  // a unit across it: a bar of 2 has its hub 0.8 to 1.5 away.
  s.at = Add(c, Mul(nrm, r.F(0.8f, s.length - 0.5f)));
  s.angle = r.F(0, 360);
  s.speedRotate = r.F(60.f, 110.f);
  s.isClockWise = r.B();
  if (!Free(l, s.at, 0.3f) || PolyDist(s.at, intended) < 0.75f || !AwayFromEnds(l, s.at, s.length + 0.4f)) return false;
  h.sawBars.push_back(s);
  return true;
}

bool PlaceEllipseSaw(Layout& l, Rng& r) {
  HazardLayout& h = l.hazards;
  EllipseSaw e;
  e.right = r.F(1.5f, 2.8f);
  e.left = -e.right;
  e.up = r.F(1.f, 2.2f);
  e.start = {0, r.B() ? e.up : -e.up};
  e.speedCycle = r.F(0.8f, 1.4f);
  e.type = r.I(0, 1);
  e.radius = r.F(0.4f, 0.5f);
  // Tests a point against the saw's ellipse about the origin with both half-axes grown by m. With
  // right 2, up 1.5 and m 0.8, a post at (0, -2) gives 4 / 5.29, below 1, so the saw is refused.
  auto inside = [&](P2 p, float m) {
    const float a = e.right + m, b = e.up + m;
    return p.x * p.x / (a * a) + p.y * p.y / (b * b) < 1;
  };
  if (inside(l.post, 0.8f) || inside(l.target, 0.8f) || inside(l.ropeEnd, 0.8f)) return false;
  h.ellipseSaws.push_back(e);
  return true;
}

bool PlacePendulum(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  if (!Crossing(l, r, intended, c, nrm)) return false;
  Pendulum p;
  p.length = r.F(1.4f, 2.f);
  // The pivot is straight above the crossing by the full length, so the lowest point of the swing
  // falls on the rope. The normal from Crossing is not needed.
  p.at = {c.x, c.y + p.length};
  p.radius = r.F(0.4f, 0.5f);
  p.moveSpeed = r.F(50.f, 90.f);
  if (!OnScreen(p.at) || !AwayFromEnds(l, c, p.length + 0.3f)) return false;
  h.pendulums.push_back(p);
  return true;
}

bool PlaceSpring(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  if (!Crossing(l, r, intended, c, nrm)) return false;
  Spring s;
  const float off = r.F(1.1f, 1.5f);
  s.at = Add(c, Mul(nrm, off));
  s.angle = Degrees(Mul(nrm, -1));
  // Less than half the way to the rope: off 1.2 gives 0.54.
  s.length = off * 0.45f;
  s.distance = r.F(2.4f, 2.8f);
  s.durationRest = r.F(1.5f, 2.5f);
  s.indexShoot = r.I(0, 3);
  if (!Free(l, s.at, 0.3f) || PolyDist(s.at, intended) < 0.9f) return false;
  h.springs.push_back(s);
  return true;
}

bool PlaceClaws(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  if (!Crossing(l, r, intended, c, nrm)) return false;
  ClawSet cs;
  const P2 at = Add(c, Mul(nrm, r.F(1.4f, 2.f)));
  const float toward = Degrees(Mul(nrm, -1));
  const int count = r.I(1, 3);
  // All claws share one point and fan out by 120 degrees; the first always faces the rope. Facing
  // 90, three claws point to 90, 210 and 330.
  for (int i = 0; i < count; ++i) cs.claws.push_back({at, toward + 120.f * static_cast<float>(i)});
  cs.durationRest = r.F(1.5f, 2.5f);
  if (!Free(l, at, 0.4f) || PolyDist(at, intended) < 1.1f) return false;
  h.clawSets.push_back(cs);
  return true;
}

// A blade shuttling across a long segment of the intended rope, its whole track in the clear.
bool PlaceMoveSaw(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  for (int tries = 0; tries < 20; ++tries) {
    if (!Crossing(l, r, intended, c, nrm)) return false;
    const float turn = r.F(-0.4f, 0.4f);
    // The normal turned by up to 0.4 radians (about 23 degrees) either way, so tracks do not all
    // cross the rope squarely.
    const P2 dir{nrm.x * std::cos(turn) - nrm.y * std::sin(turn), nrm.x * std::sin(turn) + nrm.y * std::cos(turn)};
    MoveSaw m;
    m.radius = r.F(0.4f, 0.5f);
    const float half = r.F(1.3f, 2.f);
    m.left = Sub(c, Mul(dir, half));
    m.right = Add(c, Mul(dir, half));
    if (m.left.x > m.right.x) std::swap(m.left, m.right);
    m.start = Lerp(m.left, m.right, r.F(0, 1));
    m.speed = r.F(1.2f, 2.f);
    m.type = r.I(0, 1);
    m.rotate = r.I(0, 3) != 0;
    // Both ends of the track must be clear of the rope by half a unit beyond the blade, which
    // leaves the rope open for part of each trip.
    if (PolyDist(m.left, intended) < m.radius + 0.5f || PolyDist(m.right, intended) < m.radius + 0.5f) continue;
    bool clear = true;
    for (int i = 0; i <= 10 && clear; ++i) {
      const P2 p = Lerp(m.left, m.right, static_cast<float>(i) / 10.f);
      clear = Free(l, p, m.radius * 0.5f) && AwayFromEnds(l, p, m.radius + 1.f);
    }
    if (!clear) continue;
    h.moveSaws.push_back(m);
    return true;
  }
  return false;
}

// Arms spinning about a hub beside the rope, their ends sweeping across it.
bool PlaceRotor(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  if (!Crossing(l, r, intended, c, nrm)) return false;
  Rotor z;
  z.length = r.F(1.2f, 1.8f);
  // With length 1.2 the hub is 0.66 to 0.85 from the rope. The upper limit leaves at least 0.35 of
  // each arm to pass over it.
  z.at = Add(c, Mul(nrm, r.F(0.55f * z.length, z.length - 0.35f)));
  z.angle = r.F(0, 360);
  z.arms = r.I(0, 3) == 0 ? 3 : 2;
  z.speed = r.F(45.f, 80.f);
  // Type 2 is left out of the draw; HazardPeriods gives a rotor of that type no period.
  const int spins[] = {0, 1, 3};
  z.rotateType = spins[r.I(0, 2)];
  if (PolyDist(z.at, intended) < 0.6f || !AwayFromEnds(l, z.at, z.length + 0.5f) ||
      !SweepClear(l, z.at, z.length, 0, 360))
    return false;
  h.rotors.push_back(z);
  return true;
}

// A bar swinging through 90 degrees from its placed angle, across the rope on the way.
bool PlaceSwingBar(Layout& l, Rng& r, const std::vector<P2>& intended) {
  HazardLayout& h = l.hazards;
  P2 c, nrm;
  if (!Crossing(l, r, intended, c, nrm)) return false;
  SawBar s;
  s.isHalf = true;
  s.length = r.F(1.6f, 2.3f);
  s.at = Add(c, Mul(nrm, r.F(0.8f, s.length - 0.5f)));
  s.speedRotate = r.F(50.f, 90.f);
  s.isClockWise = r.B();
  const float toward = Degrees(Mul(nrm, -1)), sign = s.isClockWise ? 1.f : -1.f;
  // Starts 15 to 75 degrees to one side of the rope's direction, so the 90 degree swing must pass
  // it. Clockwise with toward 90 and a draw of 30, it goes from 120 down to 30.
  s.angle = toward + sign * r.F(15.f, 75.f);
  if (!Free(l, s.at, 0.3f) || PolyDist(s.at, intended) < 0.75f || !AwayFromEnds(l, s.at, s.length + 0.4f) ||
      !SweepClear(l, s.at, s.length, s.angle, s.angle - sign * 90.f))
    return false;
  h.sawBars.push_back(s);
  return true;
}

// Holds a trapped monkey already placed (a little under the rope, as it bobs up).
bool PlaceBalloon(Layout& l) {
  HazardLayout& h = l.hazards;
  for (size_t i = 0; i < l.trapped.size(); ++i) {
    bool held = false;
    // Balloons name their monkey by its index in l.trapped, so that list must keep its order
    // afterwards. The search keeps a monkey from getting two balloons.
    for (const Balloon& b : h.balloons) held = held || b.trapped == static_cast<int>(i);
    if (held) continue;
    l.trapped[i].y -= 0.15f;
    h.balloons.push_back({static_cast<int>(i)});
    return true;
  }
  return false;
}

}  // namespace

// On false the layout is as it was, since each placer changes it only once its tests have passed,
// but r may have moved on. A second call with the same arguments can therefore succeed.
bool PlaceHazard(Kind k, Layout& l, Rng& r, const std::vector<P2>& intended, const std::vector<P2>& guard) {
  switch (k) {
    case Kind::Bomb:
      return PlaceBomb(l, r, intended, guard);
    case Kind::Hole:
      return PlaceHole(l, r, intended, guard);
    case Kind::Laser:
      return PlaceLaser(l, r, intended, guard);
    case Kind::Bowl:
      return PlaceBowl(l, r, intended);
    case Kind::Flame:
      return PlaceFlame(l, r, intended);
    case Kind::Lightning:
      return PlaceLightning(l, r, intended);
    case Kind::Cannon:
      return PlaceCannon(l, r, intended);
    case Kind::Tornado:
      return PlaceTornado(l, r, intended);
    case Kind::SawBar:
      return PlaceSawBar(l, r, intended);
    case Kind::EllipseSaw:
      return PlaceEllipseSaw(l, r);
    case Kind::Pendulum:
      return PlacePendulum(l, r, intended);
    case Kind::Spring:
      return PlaceSpring(l, r, intended);
    case Kind::Claws:
      return PlaceClaws(l, r, intended);
    case Kind::MoveSaw:
      return PlaceMoveSaw(l, r, intended);
    case Kind::Rotor:
      return PlaceRotor(l, r, intended);
    case Kind::SwingBar:
      return PlaceSwingBar(l, r, intended);
    case Kind::Balloon:
      return PlaceBalloon(l);
    // Kinds with no placer here report the same false as a hazard that found no room.
    default:
      return false;
  }
}

// One entry per hazard, in no sorted order and with equal periods repeated; empty when nothing in
// the layout is timed.
std::vector<float> HazardPeriods(const Layout& l) {
  std::vector<float> p;
  for (const Saw& s : l.saws)
    if (s.period > 0) p.push_back(s.period);
  const HazardLayout& h = l.hazards;
  for (const Bowl& b : h.bowls) p.push_back(b.timeBtwShoot);
  for (const FlameThrower& f : h.flameThrowers) p.push_back(f.durationShoot + f.durationRest);
  for (const LightningGun& g : h.lightningGuns) p.push_back(g.durationShoot + g.durationRest);
  for (const Cannon& c : h.cannons) p.push_back(c.durationBtwShoot);
  // There and back along the track: 3 units at speed 1.5 take 4 seconds. The lower limit on speed
  // here and below prevents a division by zero.
  for (const MoveSaw& m : h.moveSaws) p.push_back(2 * Len(Sub(m.right, m.left)) / std::fmax(0.1f, m.speed));
  // The pattern repeats when the next arm arrives, not after a full turn: three arms at 60 degrees
  // a second give 2 seconds.
  for (const Rotor& z : h.rotors)
    if (z.rotateType != 2) p.push_back(360.f / std::fmax(1.f, std::fabs(z.speed) * static_cast<float>(z.arms)));
  // A half bar swings 90 degrees out and 90 back, so its cycle is 180 degrees: 3 seconds at 60 a
  // second, against 6 for a full turn.
  for (const SawBar& s : h.sawBars) p.push_back((s.isHalf ? 180.f : 360.f) / std::fmax(1.f, std::fabs(s.speedRotate)));
  for (const EllipseSaw& e : h.ellipseSaws) p.push_back(2 * (e.right - e.left) / std::fmax(0.1f, e.speedCycle));
  for (const Pendulum& q : h.pendulums) p.push_back(2 * 90.f / std::fmax(1.f, std::fabs(q.moveSpeed)));
  for (const Spring& s : h.springs) p.push_back(s.durationRest + 0.4f);
  for (const ClawSet& c : h.clawSets) p.push_back(c.durationRest + 0.6f);
  return p;
}

}  // namespace Quorvale::Monkey
