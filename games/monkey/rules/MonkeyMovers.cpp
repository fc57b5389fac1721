// The moving obstacles (turning bars, ellipse blades, pendulums, punching springs, claws) and the
// balloons that hold trapped monkeys. They kill by contact, as a saw does.
#include <cmath>

#include "games/monkey/rules/MonkeyGeometry.hpp"
#include "games/monkey/rules/MonkeyHazards.hpp"

namespace Quorvale::Monkey {
using namespace geo;

namespace {
// Seconds for one way: a punch takes 0.4 s out and back, a claw's volley 0.6 s.
constexpr float kPunch = 0.2f, kClawOut = 0.3f;
// A held balloon rises 0.3 units in 2 s and sinks in 2 s more; a freed one heads for y 50 over 20
// s.
constexpr float kBobHeight = 0.3f, kBobTime = 2.f, kFlyTo = 50.f, kFlyTime = 20.f;

// Monkeys that wait, have arrived, are dead or are still trapped pass through the moving obstacles
// unharmed.
bool OnRope(const MonkeyBody& m) { return m.state == MonkeyState::Sliding; }

// An endless there-and-back tween: out over `d`, then the same curve played backward.
float YoyoOutQuad(float t, float d) {
  // With d = 2, times 1 and 3 both give OutQuad(0.5), once going out and once coming back. A time
  // below 0 counts as 0, and `d` must be above 0.
  const float phase = std::fmod(std::fmax(t, 0.f), 2 * d);
  return phase < d ? OutQuad(phase / d) : OutQuad(1 - (phase - d) / d);
}
}  // namespace

// Angle 0 puts the blade straight below the pivot and a growing angle carries it toward +x: at 30
// degrees and length 2 it sits 1 to the right and about 1.73 down.
P2 Hazards::PendulumBlade(size_t i) const {
  const Pendulum& p = h_.pendulums[i];
  const float a = pendulums_[i].angle * kDeg;
  return {p.at.x + std::sin(a) * p.length, p.at.y - std::cos(a) * p.length};
}

P2 Hazards::SpringFist(size_t i) const {
  const Spring& s = h_.springs[i];
  return Add(s.at, Mul(Dir(s.angle), s.length * springs_[i].scale));
}

P2 Hazards::SawBarEnd(size_t i) const {
  return Add(h_.sawBars[i].at, Mul(Dir(sawBars_[i].angle), h_.sawBars[i].length));
}

// Spaces the arms evenly around the hub: three arms stand at 0, 120 and 240 degrees from the
// rotor's angle.
P2 Hazards::RotorArmEnd(size_t i, int arm) const {
  const Rotor& r = h_.rotors[i];
  return Add(r.at, Mul(Dir(rotors_[i].angle + 360.f * static_cast<float>(arm) / static_cast<float>(r.arms)), r.length));
}

// A balloon already released is skipped, so a repeated call does not restart its flight. The
// flight begins at the present bobbing height, which avoids a jump.
void Hazards::Released(size_t trapped) {
  for (size_t k = 0; k < balloons_.size(); ++k) {
    BalloonState& b = balloons_[k];
    if (static_cast<size_t>(h_.balloons[k].trapped) != trapped || b.released) continue;
    b.released = true;
    b.releasedAt = clock_;
    b.fromY = b.pos.y;
  }
}

// Tests a capsule around the segment a to b; passing the same point twice makes it a circle. A
// blade of radius 0.5 reaches a monkey of radius 0.3 when their centres are less than 0.8 apart.
void Hazards::KillOnRope(P2 a, P2 b, float r, HazardWorld& w) {
  std::vector<MonkeyBody>& ms = *w.monkeys;
  for (size_t i = 0; i < ms.size(); ++i)
    if (OnRope(ms[i]) && SegmentDistance(ms[i].pos, a, b) < r + w.monkeyRadius) w.die(i);
}

// Like the other Start functions here, adds one state per record in list order. The steps rely on
// that, pairing state k with record k.
void Hazards::Start(const std::vector<MoveSaw>& list) {
  for (const MoveSaw& m : list) moveSaws_.push_back({m.start, 0, m.type == 0});
}

void Hazards::Start(const std::vector<SawBar>& list) {
  // Angles grow counter-clockwise, so a clockwise bar gets a negative speed.
  for (const SawBar& b : list) sawBars_.push_back({b.angle, b.isClockWise ? -b.speedRotate : b.speedRotate, 0});
}

void Hazards::Start(const std::vector<Rotor>& list) {
  for (const Rotor& r : list) rotors_.push_back({r.angle, r.rotateType == 0 ? -1 : r.rotateType == 2 ? 0 : 1});
}

void Hazards::Start(const std::vector<EllipseSaw>& list) {
  for (const EllipseSaw& e : list) {
    EllipseState s;
    s.x = e.start.x;
    s.isRight = e.type == 1;
    if (e.right == 0) {
      // The formula divides by the right marker's x: the blade stays where it was placed.
      s.still = true;
      s.y = e.start.y;
    } else {
      // A start outside the ellipse would take a root of a negative number: it sits on the axis.
      s.y = std::sqrt(std::fmax(0.f, (1 - s.x * s.x / (e.right * e.right)) * e.up * e.up));
      if (e.start.y < 0) s.y = -s.y;
    }
    ellipses_.push_back(s);
  }
}

void Hazards::Start(const std::vector<Pendulum>& list) {
  for (const Pendulum& p : list) pendulums_.push_back({p.angle, true});
}

void Hazards::Start(const std::vector<Spring>& list) {
  for (const Spring& s : list) {
    SpringState st;
    st.timeControl = clock_;
    // Staggers the first punch by half a second per index: at clock 3, index 2 waits until 4.
    st.startAt = clock_ + static_cast<float>(s.indexShoot) * 0.5f;
    springs_.push_back(st);
  }
}

void Hazards::Start(const std::vector<Balloon>& list) {
  for (const Balloon& b : list) {
    BalloonState s;
    // The index must lie within the trapped monkeys; it is not checked here.
    s.base = s.pos = trapped_[static_cast<size_t>(b.trapped)];
    balloons_.push_back(s);
  }
}

void Hazards::Start(const std::vector<ClawSet>& list) {
  for (const ClawSet& c : list) {
    ClawState s;
    s.time = clock_;
    // The claws of a set share this point, the first claw's place, as the end of their way back.
    s.origin = c.claws.empty() ? P2{} : c.claws.front().at;
    for (const ClawSet::Claw& k : c.claws) {
      s.pos.push_back(k.at);
      s.targets.push_back(Add(k.at, Mul(Dir(k.angle), 2.5f)));
    }
    s.from = s.to = s.pos;
    claws_.push_back(s);
  }
}

void Hazards::StepKind(const std::vector<MoveSaw>&, Tick tick, HazardWorld& w) {
  const float dt = tick.dt;
  for (size_t k = 0; k < moveSaws_.size(); ++k) {
    const MoveSaw& m = h_.moveSaws[k];
    MoveSawState& s = moveSaws_[k];
    // Clockwise at 90 degrees per unit of speed: speed 2 turns 180 degrees a second.
    if (m.rotate) s.angle += m.speed * -1.5f * 60.f * dt;
    const P2 target = s.isLeft ? m.left : m.right;
    const float step = m.speed * dt, d = Len(Sub(target, s.pos));
    // Lands on the target when a step would reach or pass it, which also avoids dividing by a zero
    // distance.
    s.pos = d <= step || d <= 0 ? target : Add(s.pos, Mul(Sub(target, s.pos), step / d));
    // It turns once within a step of the end: one step early.
    if (Len(Sub(target, s.pos)) <= step) {
      // At speed 2 and dt 0.02 a step is 0.04: with 0.07 to go the saw moves to 0.03 away, then
      // snaps to the end and turns.
      s.pos = target;
      s.isLeft = !s.isLeft;
    }
    KillOnRope(s.pos, s.pos, m.radius, w);
  }
}

void Hazards::StepKind(const std::vector<SawBar>&, Tick tick, HazardWorld& w) {
  const float dt = tick.dt;
  for (size_t k = 0; k < sawBars_.size(); ++k) {
    SawBarState& s = sawBars_[k];
    if (h_.sawBars[k].isHalf) {
      // Sums the degrees turned regardless of direction. On reaching 90 the count restarts and the
      // speed flips before the angle moves, so this same step already turns back.
      s.degree += std::fabs(s.speed * dt);
      if (s.degree >= 90.f) {
        s.degree = 0;
        s.speed = -s.speed;
      }
    }
    s.angle += s.speed * dt;
    KillOnRope(h_.sawBars[k].at, SawBarEnd(k), h_.sawBars[k].width / 2, w);
  }
}

void Hazards::StepKind(const std::vector<Rotor>&, Tick tick, HazardWorld& w) {
  const float dt = tick.dt;
  for (size_t k = 0; k < rotors_.size(); ++k) {
    const Rotor& r = h_.rotors[k];
    rotors_[k].angle += r.speed * static_cast<float>(rotors_[k].dir) * dt;
    for (int a = 0; a < r.arms; ++a) KillOnRope(r.at, RotorArmEnd(k, a), r.width / 2, w);
  }
}

void Hazards::StepKind(const std::vector<EllipseSaw>&, Tick tick, HazardWorld& w) {
  const float dt = tick.dt;
  for (size_t k = 0; k < ellipses_.size(); ++k) {
    const EllipseSaw& e = h_.ellipseSaws[k];
    EllipseState& s = ellipses_[k];
    if (s.still) {
      // One flag serves all the ellipse blades, so the warning is logged at most once per Hazards
      // object and not at every step.
      if (!warnedEllipse_ && w.log) w.log("ElipCycle: the right marker sits at x 0; the blade stays");
      warnedEllipse_ = true;
    } else {
      s.x += s.isRight ? e.speedCycle * dt : -e.speedCycle * dt;
      // Past the right end the root's argument is negative and held at 0: for right 2, an x of
      // 2.01 gives height 0, and x is then pulled back to 2.
      float y = std::sqrt(std::fmax(0.f, (1 - s.x * s.x / (e.right * e.right)) * e.up * e.up));
      if (s.isRight) {
        if (s.x > e.right) {
          s.x = e.right;
          s.isRight = false;
        }
      } else {
        // The half follows the heading: over the top to the right, along the bottom to the left,
        // hence clockwise.
        y = -y;
        if (s.x < e.left) {
          s.x = e.left;
          s.isRight = true;
        }
      }
      s.y = y;
    }
    KillOnRope({s.x, s.y}, {s.x, s.y}, e.radius, w);
  }
}

void Hazards::StepKind(const std::vector<Pendulum>&, Tick tick, HazardWorld& w) {
  const float dt = tick.dt;
  for (size_t k = 0; k < pendulums_.size(); ++k) {
    const Pendulum& p = h_.pendulums[k];
    PendulumState& s = pendulums_[k];
    // The limits are compared with the sine of half the angle, so 0.38 turns the blade at about
    // 44.7 degrees. The direction is chosen before the move, so a blade can pass its limit by part
    // of a step.
    const float z = std::sin(s.angle * kDeg / 2);
    if (z > p.rightAngle) s.movingClockwise = false;
    if (z < p.leftAngle) s.movingClockwise = true;
    // `movingClockwise` raises the angle, which carries the hanging blade toward +x.
    s.angle += (s.movingClockwise ? p.moveSpeed : -p.moveSpeed) * dt;
    const P2 blade = PendulumBlade(k);
    KillOnRope(blade, blade, p.radius, w);
  }
}

void Hazards::StepKind(const std::vector<Spring>&, Tick, HazardWorld& w) {
  for (size_t k = 0; k < springs_.size(); ++k) {
    const Spring& sp = h_.springs[k];
    SpringState& s = springs_[k];
    // Starts from the present scale, so a punch that begins while the last one is still returning
    // stretches from there.
    auto punch = [&] {
      s.punchAt = clock_;
      s.punchFrom = s.scale;
      s.isPunched = true;
      ++events_.punches;
    };
    if (!s.isStart && clock_ >= s.startAt) {
      s.isStart = true;
      s.timeControl = clock_;
      punch();
    } else if (s.isStart) {
      // The step after a punch only clears the flag; later steps compare the rest time, which
      // counts from the start of the punch.
      if (s.isPunched) {
        s.isPunched = false;
      } else if (sp.durationRest < clock_ - s.timeControl) {
        s.timeControl = clock_;
        punch();
      }
    }
    if (s.punchAt >= 0) {
      // With scale 1 and distance 2 the spring reaches twice its length after 0.2 s and is back at
      // `startSpring` after 0.4 s. A `punchAt` of -1 means no punch is running.
      const float t = clock_ - s.punchAt, out = s.punchFrom * sp.distance;
      if (t < kPunch) {
        s.scale = s.punchFrom + (out - s.punchFrom) * OutQuad(t / kPunch);
      } else if (t < 2 * kPunch) {
        s.scale = out + (s.startSpring - out) * OutQuad((t - kPunch) / kPunch);
      } else {
        s.scale = s.startSpring;
        s.punchAt = -1;
      }
    }
    const P2 fist = SpringFist(k);
    KillOnRope(fist, fist, sp.radius, w);
  }
}

void Hazards::StepKind(const std::vector<ClawSet>&, Tick, HazardWorld& w) {
  for (size_t k = 0; k < claws_.size(); ++k) {
    const ClawSet& c = h_.clawSets[k];
    ClawState& s = claws_[k];
    // Counted from the start of the last volley: a rest of 2 s leaves about 1.4 s of stillness
    // after the 0.6 s of motion.
    if (c.durationRest < clock_ - s.time) {
      s.volleyAt = clock_;
      s.from = s.pos;
      for (size_t i = 0; i < s.pos.size(); ++i) s.to[i] = s.targets[i % 3];
      s.time = clock_;
      ++events_.volleys;
    }
    if (s.volleyAt >= 0) {
      const float t = clock_ - s.volleyAt;
      for (size_t i = 0; i < s.pos.size(); ++i) {
        if (t < kClawOut)
          s.pos[i] = Lerp(s.from[i], s.to[i], OutQuad(t / kClawOut));
        else
          s.pos[i] = Lerp(s.to[i], s.origin, OutQuad((t - kClawOut) / kClawOut));
      }
      // Ends the volley after both halves; the claws then hold their last positions and still kill
      // on contact.
      if (t >= 2 * kClawOut) s.volleyAt = -1;
    }
    for (P2 p : s.pos) KillOnRope(p, p, c.radius, w);
  }
}

void Hazards::StepKind(const std::vector<Balloon>&, Tick, HazardWorld& w) {
  std::vector<MonkeyBody>& ms = *w.monkeys;
  for (size_t k = 0; k < balloons_.size(); ++k) {
    BalloonState& b = balloons_[k];
    const size_t who = static_cast<size_t>(h_.balloons[k].trapped);
    if (b.released) {
      // Only the height changes, and the `continue` below leaves the monkey alone, as it no longer
      // hangs here.
      b.pos.y = b.fromY + (kFlyTo - b.fromY) * OutQuad((clock_ - b.releasedAt) / kFlyTime);
      continue;
    }
    // The trapped monkey hangs from the bobbing balloon.
    b.pos.y = b.base.y + kBobHeight * YoyoOutQuad(clock_ - kAppClockAtStart, kBobTime);
    // The trapped index is used directly on the round's monkeys. The state test stops the balloon
    // from dragging along a monkey that is no longer trapped.
    if (who < ms.size() && ms[who].state == MonkeyState::Trapped) ms[who].pos = b.pos;
  }
}

}  // namespace Quorvale::Monkey
