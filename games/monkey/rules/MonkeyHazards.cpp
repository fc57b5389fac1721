/*
 * Runs a level's hazards over time and tells the world which monkeys die or are swallowed. The
 * constructor lets each kind that has a Start build one state per record; afterwards Step clears
 * the events, moves the clock on and calls the StepKind overloads phase by phase. States are
 * matched to their records in h_ by index, so neither list may be reordered or shortened. Timers
 * are mostly moments on the shared clock_, compared with >=, which makes changes fall on the first
 * step at or after their time. Harm goes out through the world's die and swallow.
 */
#include "games/monkey/rules/MonkeyHazards.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "games/monkey/rules/MonkeyGeometry.hpp"
#include "games/monkey/rules/MonkeyRope.hpp"

namespace Quorvale::Monkey {
using namespace geo;

namespace {
constexpr float kGravity = -9.81f;
// Turns a cannon's force into a starting speed; the steps themselves use the dt they are given.
constexpr float kPhysicsStep = 0.02f;
// How long a spent bomb or ball stays, on the clock's scale, before it is marked gone.
constexpr float kBombGone = 2.f;
constexpr float kLaserRange = 1000.f, kStormRange = 10000.f;

// On the layer "Rescue": the level's own monkeys and collected ones, while their collider is on.
bool Free(const MonkeyBody& m) {
  return m.state == MonkeyState::Waiting || m.state == MonkeyState::Sliding || m.state == MonkeyState::Arrived;
}
// Wider than Free: a trapped monkey is solid, so it can stop an arrow without being killed by it.
bool Solid(const MonkeyBody& m) { return m.state != MonkeyState::Dead; }

// Both are negative so that any result from 0 up is a monkey's index.
constexpr int kHitNothing = -2, kHitWall = -1;

// The first thing a ray meets: a monkey's index, kHitWall (an obstacle or a peg) or kHitNothing;
// `point` gets where.
int FirstHit(P2 from, P2 dir, float range, const HazardWorld& w, bool trappedToo, P2& point) {
  // Shrinks with each nearer hit. The comparisons are strict, so at equal distance a wall beats a
  // monkey and a lower index beats a higher one.
  float best = range;
  int what = kHitNothing;
  P2 hit;
  if (w.obstacles && RayHit(*w.obstacles, from, Add(from, dir), range, hit) >= 0) {
    best = Len(Sub(hit, from));
    what = kHitWall;
  }
  if (w.pegs)
    for (const Peg& g : *w.pegs) {
      const float t = RayCircle(from, dir, g.center, g.radius);
      if (t >= 0 && t < best) best = t, what = kHitWall;
    }
  for (size_t i = 0; i < w.monkeys->size(); ++i) {
    const MonkeyBody& m = (*w.monkeys)[i];
    // Without `trappedToo` the ray passes through trapped monkeys and can hit what is behind them.
    if (!Solid(m) || (!trappedToo && m.state == MonkeyState::Trapped)) continue;
    const float t = RayCircle(from, dir, m.pos, w.monkeyRadius);
    if (t >= 0 && t < best) best = t, what = static_cast<int>(i);
  }
  // With nothing hit, this is the far end of the range.
  point = Add(from, Mul(dir, best));
  return what;
}

// `margin` is the radius of the thing being tested: 0 for an arrow's point, kBallRadius for a
// ball. Missing obstacle or peg lists count as empty.
bool InsideAnyObstacle(P2 p, float margin, const HazardWorld& w) {
  if (w.obstacles)
    for (const Obstacle& o : *w.obstacles)
      if (InsideObstacle(o, p, margin)) return true;
  if (w.pegs)
    for (const Peg& g : *w.pegs)
      if (Dist(p, g.center) < g.radius + margin) return true;
  return false;
}
}  // namespace

float OutQuad(float t) {
  // Clamped so that a late step can't run past the end. Halfway in time is three quarters of the
  // way: 1 - 0.5 * 0.5 = 0.75.
  t = std::fmax(0.f, std::fmin(1.f, t));
  return 1.f - (1.f - t) * (1.f - t);
}

Hazards::Hazards(const Layout& layout, uint32_t seed, int tornadoBranch)
    : h_(layout.hazards),
      trapped_(layout.trapped),
      rng_(seed * 0x9E3779B97F4A7C15ull + 0x1490),
      tornadoBranch_(tornadoBranch) {
  EachHazardKind(h_, [&](const HazardKind&, const auto& list) {
    // A kind with no Start overload is skipped without an error. One that does need state must
    // have its Start, or its state list stays empty and there is nothing to step.
    if constexpr (requires { Start(list); }) Start(list);
  });
}

void Hazards::Start(const std::vector<Bomb>& list) {
  for (const Bomb& b : list) bombs_.push_back({b.at});
}

void Hazards::Start(const std::vector<Laser>& list) { lasers_.resize(list.size()); }

void Hazards::Start(const std::vector<FlameThrower>& list) {
  for (const FlameThrower& f : list) {
    FlameState s;
    // Throwers take turns by index: with a shooting time of 2 and an index of 3, this one starts 6
    // after the level does.
    s.startAt = clock_ + f.durationShoot * static_cast<float>(f.indexShoot);
    flames_.push_back(s);
  }
}

void Hazards::Start(const std::vector<Bowl>& list) {
  for (const Bowl& b : list) {
    BowlState s;
    // Staggered bowls wait their turn; one with no index shoots at once.
    s.staggerAt = b.index <= 0 ? clock_ : clock_ + b.timeBtwShoot * static_cast<float>(b.index);
    s.anim = "Idle";
    bowls_.push_back(s);
  }
}

void Hazards::Start(const std::vector<Cannon>& list) {
  for (size_t i = 0; i < list.size(); ++i) cannons_.push_back({clock_});
}

void Hazards::Start(const std::vector<Tornado>& list) {
  for (const Tornado& t : list) {
    TornadoState s;
    s.pos = t.at;
    // Points from the starting side towards the middle, and is also the way it leaves in the end.
    s.DX = t.at.x > 0 ? -1 : 1;
    // A negative branch leaves it to chance, 3 in 10; otherwise 1 enters and any other value does
    // not. The forced choices draw no random number.
    s.enters = tornadoBranch_ < 0 ? Random() < 0.3f : tornadoBranch_ == 1;
    s.fromX = t.at.x;
    tornadoes_.push_back(s);
  }
}

void Hazards::Start(const std::vector<LightningGun>& list) {
  for (const LightningGun& g : list) {
    StormState s;
    // Type 0 takes turns by index, as the flame-throwers do; the other type waits its own
    // timeDelay.
    s.startAt = clock_ + (g.type == 0 ? g.durationShoot * static_cast<float>(g.indexShoot) : g.timeDelay);
    s.beam = {g.at, g.at, false, 0};
    storms_.push_back(s);
  }
}

// Steps a linear congruential generator and uses bits 40 to 63, as the low bits of such a
// generator repeat quickly. 24 bits fit a float exactly, so the result is at least 0 and stays
// below 1. The same seed and steps give the same draws.
float Hazards::Random() {
  rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
  return static_cast<float>((rng_ >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void Hazards::Step(float dt, bool holdCannon, HazardWorld& w) {
  // Events cover a single step, so they have to be read before the next one.
  events_ = {};
  clock_ += dt;
  const Tick tick{dt, holdCannon};
  // Phases are the outer loop: all kinds of one phase are stepped before any of the next, whatever
  // their order in the layout.
  for (const StepPhase phase : kStepPhases)
    EachHazardKind(h_, [&](const HazardKind& k, const auto& list) {
      if (k.phase != phase || list.empty()) return;
      if constexpr (kStepped<std::decay_t<decltype(list)>>) {
        StepKind(list, tick, w);
      } else if (!warnedUnstepped_) {
        // Logged once for the whole level, naming the first such kind met.
        warnedUnstepped_ = true;
        if (w.log) w.log(std::string("Hazards: nothing steps ") + k.key);
      }
    });
}

// False for an unknown key as well as for a kind without a step. The string_view makes this
// compare the text and not the pointers.
bool Hazards::Steps(const char* key) {
  const HazardLayout none;
  bool steps = false;
  EachHazardKind(none, [&](const HazardKind& k, const auto& list) {
    steps = steps || (std::string_view(k.key) == key && kStepped<std::decay_t<decltype(list)>>);
  });
  return steps;
}

void Hazards::Explode(BombState& b, float radius, HazardWorld& w) {
  if (b.dead) return;  // a second call during the smoke does nothing
  b.dead = true;
  b.deadAt = clock_;
  ++events_.explosions;
  int count = 0;
  for (size_t i = 0; i < w.monkeys->size(); ++i) {
    const MonkeyBody& m = (*w.monkeys)[i];
    // Measured to the monkey's edge: a blast of 1 and a monkey radius of 0.25 reach a centre up to
    // 1.25 away. Other bombs are not set off.
    if (Free(m) && Dist(m.pos, b.at) <= radius + w.monkeyRadius) {
      ++count;
      w.die(i);
    }
  }
  if (w.log) w.log("Bomb: " + std::to_string(count));
}

void Hazards::StepKind(const std::vector<Bomb>&, Tick, HazardWorld& w) {
  for (size_t k = 0; k < bombs_.size(); ++k) {
    BombState& b = bombs_[k];
    if (b.dead) {
      if (clock_ - b.deadAt >= kBombGone) b.gone = true;
      continue;
    }
    // Any monkey that is not trapped or dead sets it off by touching it.
    for (const MonkeyBody& m : *w.monkeys)
      if (Free(m) && Dist(m.pos, b.at) < h_.bombs[k].radius + w.monkeyRadius) {
        // The blast has a radius of its own and covers all the free monkeys in reach, so one touch
        // is enough.
        Explode(b, h_.bombs[k].radiusEffectBomb, w);
        break;
      }
  }
}

void Hazards::StepKind(const std::vector<Laser>&, Tick, HazardWorld& w) {
  for (size_t k = 0; k < lasers_.size(); ++k) {
    const Laser& l = h_.lasers[k];
    const P2 dir = Dir(l.angle);
    Beam& beam = lasers_[k];
    beam.from = l.at;
    P2 point;
    // One monkey at most dies per beam and step; another behind it can be met once the first is no
    // longer solid.
    const int hit = FirstHit(l.at, dir, kLaserRange, w, false, point);
    if (hit >= 0) {
      w.die(static_cast<size_t>(hit));
      beam.to = Add(l.at, Mul(dir, kLaserRange));  // through the monkey
    } else {
      beam.to = point;  // a wall shields what lies behind it
    }
  }
}

void Hazards::StepKind(const std::vector<FlameThrower>&, Tick, HazardWorld& w) {
  for (size_t k = 0; k < flames_.size(); ++k) {
    const FlameThrower& f = h_.flameThrowers[k];
    FlameState& s = flames_[k];
    auto open = [&] {
      s.anim = "OpenPikalong";
      // Needed because the rest check below stays true while the clip opens and calls this each
      // step; without the guard openAt would keep moving away and the flame would never come.
      if (!s.opening) {
        s.opening = true;
        s.openAt = clock_ + kFlameOpenAt;
      }
    };
    if (!s.isStart && clock_ >= s.startAt) {
      s.isStart = true;
      s.timeControl = clock_;
      open();
    }
    if (s.opening && clock_ >= s.openAt) {  // the clip's flame-on event
      s.opening = false;
      s.isShoot = true;
      // The shooting time counts from the flame and not from the clip. With 2 of shooting and 3 of
      // rest, the flame goes out just after 2 and returns about 3 plus kFlameOpenAt later.
      s.timeControl = clock_;
      s.shown = true;
      ++events_.flamesOn;
    }
    if (s.isStart) {
      if (s.isShoot && !s.opening && s.shown && clock_ - s.timeControl > f.durationShoot) {
        s.anim = "ClosePikalong";
        s.isShoot = false;
        s.shown = false;
        s.timeControl = clock_;
        ++events_.flamesOff;
      } else if (!s.isShoot && f.durationRest < clock_ - s.timeControl) {
        open();
      }
    }
    // Comes after the changes above, so a flame kills in the very step it appears.
    if (s.shown) KillTouching(f.at, Add(f.at, Mul(Dir(f.angle), f.length)), f.width / 2, w);
  }
}

void Hazards::KillTouching(P2 a, P2 b, float radius, HazardWorld& w) {
  for (size_t i = 0; i < w.monkeys->size(); ++i) {
    const MonkeyBody& m = (*w.monkeys)[i];
    // The reach is the same around the ends of the segment, so the shape is a bar with round ends.
    if (Free(m) && SegmentDistance(m.pos, a, b) < radius + w.monkeyRadius) w.die(i);
  }
}

void Hazards::StepKind(const std::vector<Bowl>&, Tick tick, HazardWorld& w) {
  const float dt = tick.dt;
  for (size_t k = 0; k < bowls_.size(); ++k) {
    const Bowl& b = h_.bowls[k];
    BowlState& s = bowls_[k];
    auto shoot = [&] {
      s.timeControl = clock_;
      s.anim = "Shoot";
      // A shot already on its way keeps its moment, even if the interval runs out again before the
      // arrow leaves.
      if (s.shotAt < 0) s.shotAt = clock_ + kBowlShotAt;
    };
    if (s.staggerAt >= 0 && clock_ >= s.staggerAt) {
      s.staggerAt = -1;
      shoot();
    }
    // The last shot's time starts at 0 on the app's clock, so this may fire on the first frame.
    if (b.timeBtwShoot < clock_ - s.timeControl) shoot();
    if (s.shotAt >= 0 && clock_ >= s.shotAt) {  // the arrow leaves
      s.shotAt = -1;
      s.endAt = clock_ + (kBowlClipLength - kBowlShotAt);
      // The interval restarts as the arrow leaves, so two arrows are timeBtwShoot plus kBowlShotAt
      // apart, and up to a step or so more.
      s.timeControl = clock_;
      arrows_.push_back({b.at, Dir(b.angle), b.speed, true});
      ++events_.arrowsShot;
    }
    if (s.endAt >= 0 && clock_ >= s.endAt) {
      s.endAt = -1;
      s.anim = "Idle";
    }
  }
  // Runs after the bowls, so a new arrow already moves in the step it is shot.
  for (Arrow& a : arrows_) {
    if (!a.active) continue;
    a.pos = Add(a.pos, Mul(a.dir, a.speed * dt));
    // Through the rope and other arrows; hidden by anything else, killing a free monkey it meets.
    if (InsideAnyObstacle(a.pos, 0, w) || std::fabs(a.pos.x) > 30 || std::fabs(a.pos.y) > 30) {
      a.active = false;
      continue;
    }
    for (size_t i = 0; i < w.monkeys->size(); ++i) {
      const MonkeyBody& m = (*w.monkeys)[i];
      if (!Solid(m) || Dist(m.pos, a.pos) > w.monkeyRadius) continue;
      // Spent on the first solid monkey, free or not.
      a.active = false;
      if (Free(m)) w.die(i);
      break;
    }
  }
}

void Hazards::StepKind(const std::vector<Cannon>&, Tick tick, HazardWorld& w) {
  const float dt = tick.dt;
  const bool hold = tick.holdCannon;
  for (size_t k = 0; k < cannons_.size(); ++k) {
    const Cannon& c = h_.cannons[k];
    CannonState& s = cannons_[k];
    // The only hazard that holds still while the level is paused or ended.
    if (!hold && c.durationBtwShoot < clock_ - s.time) {
      // While the clip still plays no new shot is set up, but the time below restarts anyway, so
      // that turn is lost.
      if (s.clipAt < 0) {
        s.clipAt = clock_;
        s.shotAt = clock_ + kCannonShotAt;
      }
      s.time = clock_;
    }
    // Outside the hold: a shot already begun still leaves, and balls in the air keep flying.
    if (s.shotAt >= 0 && clock_ >= s.shotAt) {
      s.shotAt = -1;
      Ball ball;
      ball.pos = c.at;
      // A force of 500 gives a speed of 10.
      ball.vel = Mul(Dir(c.angle), c.force * kPhysicsStep);  // one step's force on a mass of 1
      ball.blast = c.radiusEffectBomb;
      balls_.push_back(ball);
      ++s.shots;
      ++events_.ballsShot;
    }
    if (s.clipAt >= 0 && clock_ - s.clipAt >= kCannonClipLength) s.clipAt = -1;
  }
  for (Ball& b : balls_) {
    if (b.gone || b.lost) continue;
    if (b.exploded) {
      if (clock_ - b.explodedAt >= kBombGone) b.gone = true;
      continue;
    }
    // Speed first, then place, so gravity already counts in the ball's first move.
    b.vel.y += kGravity * dt;
    b.pos = Add(b.pos, Mul(b.vel, dt));
    bool hit = InsideAnyObstacle(b.pos, kBallRadius, w);
    for (const MonkeyBody& m : *w.monkeys)
      if (Free(m) && Dist(m.pos, b.pos) < kBallRadius + w.monkeyRadius) hit = true;
    if (hit) {
      // Explode wants a bomb, so the ball lends its place to a passing one. The ball's own
      // `exploded` is what keeps it from going off twice.
      BombState as{b.pos};
      Explode(as, b.blast, w);
      b.exploded = true;
      b.explodedAt = clock_;
    } else if (b.pos.y < -30) {
      b.lost = true;  // never touched anything: it stays, out of sight, until the level goes
    }
  }
}

void Hazards::StepKind(const std::vector<Tornado>&, Tick tick, HazardWorld& w) {
  const float dt = tick.dt;
  for (size_t k = 0; k < tornadoes_.size(); ++k) {
    const Tornado& t = h_.tornadoes[k];
    TornadoState& s = tornadoes_[k];
    const float since = clock_ - kAppClockAtStart;
    // Waits 5 after the start, then glides for 3.
    if (s.enters && !s.isStart && since >= 5.f) {
      const float f = OutQuad((since - 5.f) / 3.f);
      // Always from fromX and not from the last place, so errors don't add up. From -6 with DX 1
      // the goal is 2; at 6.5 the eased share is 0.75, which gives -6 + 8 * 0.75 = 0.
      s.pos.x = s.fromX + (2.f * static_cast<float>(s.DX) - s.fromX) * f;
      if (since >= 8.f) {
        s.timeStayTmp = s.timeMove = clock_;
        s.isStart = true;
      }
    } else if (s.isStart) {
      if (s.forceGo) {
        s.pos.x += t.movementSpeed * static_cast<float>(s.DX) * dt;
      } else if (t.timeStay >= clock_ - s.timeStayTmp) {
        s.pos.x += t.movementSpeed * static_cast<float>(s.direction) * dt;
        const float moved = clock_ - s.timeMove;
        // A turn is certain after 4. Between 2 and 4 a coin is tossed each step, so with short
        // steps it mostly comes soon after 2, and the number of steps changes the draws.
        if (moved > 4.f || (moved > 2.f && Random() < 0.5f)) {
          s.direction = -s.direction;
          s.timeMove = clock_;
        }
      } else {
        // Not taken back here: from the next step on it moves along DX for good.
        s.forceGo = true;
      }
    }
    // Outside the branches above, so a tornado that waits or never enters still swallows what
    // touches it.
    for (size_t i = 0; i < w.monkeys->size(); ++i)
      if (Free((*w.monkeys)[i]) && Dist((*w.monkeys)[i].pos, s.pos) < t.radius + w.monkeyRadius) w.swallow(i, s.pos);
  }
}

namespace {
// Every free monkey within `radius` of `at` is drawn into `into`.
void SwallowNear(P2 at, float radius, P2 into, HazardWorld& w) {
  for (size_t i = 0; i < w.monkeys->size(); ++i)
    if (Free((*w.monkeys)[i]) && Dist((*w.monkeys)[i].pos, at) < radius + w.monkeyRadius) w.swallow(i, into);
}
}  // namespace

void Hazards::StepKind(const std::vector<Hole>& list, Tick, HazardWorld& w) {
  // Holes keep no state, so the list itself is used. The monkey is caught at `at` but drawn into
  // `hole`, which may lie elsewhere.
  for (const Hole& o : list) SwallowNear(o.at, o.radius, o.hole, w);
}

void Hazards::StepKind(const std::vector<BlackHole>& list, Tick, HazardWorld& w) {
  for (const BlackHole& o : list) SwallowNear(o.at, o.radius, o.at, w);  // into its own centre
}

void Hazards::StepKind(const std::vector<LightningGun>&, Tick tick, HazardWorld& w) {
  const float dt = tick.dt;
  for (size_t k = 0; k < storms_.size(); ++k) {
    const LightningGun& g = h_.lightningGuns[k];
    StormState& s = storms_[k];
    if (!s.isStart) {
      if (clock_ < s.startAt) continue;
      s.isStart = true;
      s.isShooting = true;
      s.timeCurrent = 0;
    }
    s.beam.from = g.at;
    // The picture runs on through the rests. What is left over is dropped, so at most one frame
    // passes per step; 10 a second with 4 frames goes 0, 1, 2, 3, 0 at 0.1 each.
    s.current += dt;
    if (g.fps > 0 && s.current >= 1.f / g.fps) {
      s.beam.frame = (s.beam.frame + 1) % std::max(1, g.frames);
      s.current = 0;
    }
    if (s.isShooting) {
      s.beam.visible = true;
      const P2 dir = Dir(g.angle);
      P2 point;
      // Trapped monkeys are hit too, unlike with the laser.
      const int hit = FirstHit(g.at, dir, kStormRange, w, true, point);
      if (hit >= 0)
        w.die(static_cast<size_t>(hit));  // the end stays where it was
      else
        s.beam.to = point;
      // Tested before dt is added, so a phase runs slightly over its time. The beam disappears on
      // the next step, when the resting branch hides it.
      if (s.timeCurrent > g.durationShoot) {
        s.isShooting = false;
        s.timeCurrent = 0;
      } else {
        s.timeCurrent += dt;
      }
    } else {
      s.beam.visible = false;
      if (s.timeCurrent > g.durationRest) {
        s.isShooting = true;
        s.timeCurrent = 0;
      } else {
        s.timeCurrent += dt;
      }
    }
  }
}

}  // namespace Quorvale::Monkey
