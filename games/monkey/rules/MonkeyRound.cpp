/*
 * Runs one attempt at a level: the player drags the rope's free end to the target, then sends
 * waiting monkeys along the rope. Step reads the pointer, moves the end, updates the rope's
 * hinges, and only then moves the monkeys and the hazards, so they see this step's rope. Monkeys
 * stay in monkeys_ for the whole round and are known by their index there. The counts of waiting,
 * sliding and trapped monkeys change with each send, pickup, arrival and death, and OpenNextLevel
 * reads them to decide the outcome, which becomes ready after a short delay.
 */
#include "games/monkey/rules/MonkeyRound.hpp"

#include <algorithm>
#include <cmath>

namespace Quorvale::Monkey {

namespace {
constexpr float kGravity = -9.81f;
constexpr float kCollectRadius = 0.6f;
constexpr float kSwallowTime = 0.5f;
}  // namespace

// Works in a direction that mirrors with the post's side, so one formula serves both. With 5 to a
// row, rank 6 passes the first row with 1 left over; the second row runs backwards, making that 5
// - 2 - 1 = 2, so the spot lies 2.5 pitches along and one row up.
P2 QueueSpot(const Layout& l, int rank) {
  const float dir = l.post.x <= 0 ? 1.f : -1.f;
  const float first = (dir > 0 ? l.startBarLeft : l.startBarRight) + dir * kQueuePitch / 2;
  // The first row's length; a row set between the one before holds one less.
  const int perRow = std::max(2, static_cast<int>(std::floor((kQueueEdge - dir * first) / kQueuePitch + 1e-4f)) + 1);
  int row = 0, left = std::max(rank, 0);
  while (left >= perRow - row % 2) {
    left -= perRow - row % 2;
    ++row;
  }
  // Rows set between run back from the far end, so the queue steps up a row at its ends.
  if (row % 2) left = perRow - 2 - left;
  const float along = static_cast<float>(left) * kQueuePitch + (row % 2 ? kQueuePitch / 2 : 0.f);
  return {first + dir * along, l.startBarY + static_cast<float>(row) * kQueueRowRise};
}

Round::Round(const Level& level, const Layout& layout, uint32_t seed, Tuning tuning)
    : level_(level),
      layout_(layout),
      tuning_(tuning),
      rope_(layout.post, layout.ropeEnd),
      hazards_(layout, seed, tuning.tornadoBranch),
      rng_(seed * 2654435761ull + 1),
      end_(layout.ropeEnd) {
  origin = level.rescueOrigin;
  // One monkey may be lost without losing the third star: 5 waiting and 2 trapped give a target of
  // 6.
  targetThreeStar = level.rescueOrigin + level.rescue2 - 1;
  targetOrigin = targetThreeStar;
  targetLevelPass = level.rescueTarget;
  Rescue2Person = level.rescue2;
  // Trapped monkeys go in first, so their index in monkeys_ is also their place in layout.trapped.
  for (P2 t : layout.trapped) {
    MonkeyBody m;
    m.state = MonkeyState::Trapped;
    m.pos = t;
    monkeys_.push_back(m);
  }
  for (int i = 0; i < origin; ++i) AddMonkey();
}

// Steps a linear congruential generator and uses bits 40 to 63, which a float holds exactly, as a
// fraction from 0 up to but not including 1. Each call moves the shared state on, so adding,
// dropping or reordering calls changes what a seed plays out and can spoil a proven plan.
float Round::Random(float lo, float hi) {
  rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
  const float u = static_cast<float>((rng_ >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
  return lo + (hi - lo) * u;
}

void Round::AddMonkey() {
  MonkeyBody m;
  m.pos = {Random(layout_.startBarLeft + 0.1f, layout_.startBarRight - 0.1f), layout_.startBarY};
  m.wanderSpeed = Random(0.4f, 0.7f);
  m.timeSwap = Random(1.f, 2.5f);
  m.timeControl = now_;
  // Taken before the push_back, when the size is still the new monkey's index. The push_back may
  // move the bodies, so no reference into monkeys_ may be held across this call. Counting the
  // monkey in `origin` is left to the caller.
  waitingOrder_.push_back(monkeys_.size());
  monkeys_.push_back(m);
}

// Rank 0 goes next, and -1 means not waiting. With two already sent, the monkey at place 4 of
// waitingOrder_ has rank 2.
int Round::QueueRank(size_t monkey) const {
  if (monkey >= monkeys_.size() || monkeys_[monkey].state != MonkeyState::Waiting) return -1;
  // Sent in creation order, so those from `index` on are the ones still waiting.
  for (size_t j = static_cast<size_t>(std::max(index, 0)); j < waitingOrder_.size(); ++j)
    if (waitingOrder_[j] == monkey) return static_cast<int>(j) - index;
  return -1;
}

void Round::SpawnNewMonkey(int count) {
  for (int i = 0; i < count; ++i) {
    AddMonkey();
    ++origin;
  }
}

// Meant for a round already won, so the least is 1. With targets 6 and 3, six arrivals earn 3
// stars; below that, two deaths earn 2 and three deaths earn 1.
int Round::Stars(int countRescue, int playerDie, int targetOrigin, int targetLevelPass) {
  if (countRescue >= targetOrigin) return 3;
  if (playerDie < targetOrigin - targetLevelPass) return 2;
  return 1;
}

int Round::coinToGet() const { return stars_ >= 3 ? 35 : stars_ == 2 ? 25 : 15; }

// Worked out from the clock alone, with no stored motion: at phase 0 the saw is at a, at 0.5 at b,
// and at 1 back at a. A period of zero or less means a fixed saw and avoids the division.
P2 Round::SawPosition(size_t i) const {
  const Saw& s = layout_.saws[i];
  if (s.period <= 0) return s.a;
  const float phase = now_ / s.period + s.phase;
  const float f = 0.5f - 0.5f * std::cos(phase * 6.2831853f);
  return {s.a.x + (s.b.x - s.a.x) * f, s.a.y + (s.b.y - s.a.y) * f};
}

void Round::Send() {
  if (origin <= 0 || index >= static_cast<int>(waitingOrder_.size())) return;
  --origin;
  ++playerCount;
  MonkeyBody& m = monkeys_[waitingOrder_[static_cast<size_t>(index)]];
  m.state = MonkeyState::Sliding;
  m.index = 0;
  ++index;
  timeClick_ = now_;
  events_.sent = true;
}

void Round::MoveEnd(float dt, const PointerFrame& p) {
  // The target test, then the drag.
  const bool onTarget = Dist(end_, layout_.target) < layout_.targetRadius + tuning_.endRadius;
  // ok_ makes the snap happen once per entry, so a drag can still pull the end away from the
  // target's centre afterwards.
  if (onTarget && !ok_) {
    canRescue_ = true;
    if (playerCount == 0 && index == 0) events_.ropeEnd = true;
    ok_ = true;
    end_ = layout_.target;
  } else if (!onTarget) {
    ok_ = false;
    canRescue_ = false;
  }
  if (!isDrag_) return;
  P2 v{(p.world.x - end_.x) * tuning_.endSpeed, (p.world.y - end_.y) * tuning_.endSpeed};
  // The end is stopped by obstacles: small sub-steps, each axis on its own.
  const float dist = std::hypot(v.x, v.y) * dt;
  // Keeps each sub-step to 0.05 at most, so a fast drag cannot jump a thin block: a move of 0.12
  // becomes three of 0.04. Testing the axes apart lets the end slide along a wall that stops only
  // one of them.
  const int steps = std::max(1, static_cast<int>(std::ceil(dist / 0.05f)));
  for (int s = 0; s < steps; ++s) {
    for (int axis = 0; axis < 2; ++axis) {
      P2 next = end_;
      (axis == 0 ? next.x : next.y) += (axis == 0 ? v.x : v.y) * dt / static_cast<float>(steps);
      bool blocked = false;
      for (const Obstacle& o : layout_.obstacles)
        if (InsideObstacle(o, next, 0.1f)) blocked = true;
      if (!blocked) end_ = next;
    }
  }
}

void Round::Step(float dt, const PointerFrame& p) {
  events_ = {};
  now_ += dt;
  // A press on the end grabs it, unless monkeys are on the rope.
  if (p.pressed && !p.overUi && Dist(p.world, end_) < tuning_.pressRadius) {
    canRescue_ = false;
    log.push_back("Click To Rink with Play: " + std::to_string(playerCount));
    // Grabbing needs an empty rope and sending needs no drag, so the end is not dragged while
    // monkeys slide.
    if (playerCount == 0) isDrag_ = true;
  }
  // Sending.
  if (!end && targetThreeStar > 0 && !pause && canRescue_ && !isDrag_) {
    // A new press sends at once; a held finger sends again when timeBtwClick has passed, since
    // Send restarts timeClick_.
    if (p.pressed && !p.overUi)
      Send();
    else if (p.held && !p.overUi && now_ - timeClick_ > tuning_.timeBtwClick)
      Send();
  }
  if (p.released) timeClick_ = now_;
  MoveEnd(dt, p);
  // Cleared after MoveEnd, so the release frame still drags. With ok_ off, an end let go within
  // reach of the target snaps to its centre in the next step, which also allows sending again.
  if (p.released) {
    isDrag_ = false;
    ok_ = false;
  }
  rope_.SetEnd(end_);
  rope_.Wrap(layout_.obstacles);
  rope_.Unwrap();
  rope_.Pegs(layout_.pegs);
  rope_.SetEnd(end_);

  for (MonkeyBody& m : monkeys_) {
    switch (m.state) {
      case MonkeyState::Waiting:
        Wander(m, layout_.startBarLeft, layout_.startBarRight, 1, dt);
        break;
      case MonkeyState::Sliding:
        SlideMonkey(m, dt);
        break;
      case MonkeyState::Arrived:
        Wander(m, layout_.endBarLeft, layout_.endBarRight, 2, dt);
        break;
      case MonkeyState::Dead:
        if (m.swallowed) {
          // Drawn into the hole over 0.5 s while it shrinks to half, then gone.
          const float f = std::fmin(1.f, (now_ - m.swallowedAt) / kSwallowTime);
          const float e = OutQuad(f);
          m.pos = {m.swallowFrom.x + (m.hole.x - m.swallowFrom.x) * e,
                   m.swallowFrom.y + (m.hole.y - m.swallowFrom.y) * e};
          m.scale = 1.f - 0.5f * e;
          if (f >= 1.f) m.visible = false;
          break;
        }
        m.velocity.y += kGravity * dt;
        m.pos.x += m.velocity.x * dt;
        m.pos.y += m.velocity.y * dt;
        break;
      case MonkeyState::Trapped:
        break;
    }
  }
  // Hazards reach the monkeys by index through these callbacks, so a death they cause goes through
  // the same counting as one on a saw.
  HazardWorld world{&monkeys_,
                    &layout_.obstacles,
                    &layout_.pegs,
                    tuning_.monkeyRadius,
                    [this](size_t i) { Kill(i); },
                    [this](size_t i, P2 hole) { Swallow(i, hole); },
                    [this](const std::string& s) { log.push_back(s); }};
  // The cannon alone holds while the level is paused or over.
  hazards_.Step(dt, pause || end, world);
  events_.exploded = hazards_.events().explosions > 0;
  if (pending_ != Outcome::None && now_ >= pendingAt_) {
    ready_ = pending_;
    pending_ = Outcome::None;
  }
}

// Turns at an edge or when the timer runs out, each time drawing a new speed and time. The edge
// test also looks at the direction, so a monkey outside the bar but heading back is not turned
// again.
void Round::Wander(MonkeyBody& m, float left, float right, float lookAhead, float dt) {
  const float step = m.wanderSpeed * static_cast<float>(m.direction) * dt;
  const float x = m.pos.x + lookAhead * step;
  if ((m.direction == -1 && x < left) || (m.direction == 1 && x > right)) {
    m.wanderSpeed = Random(0.4f, 0.7f);
    m.timeSwap = Random(1.f, 1.5f);
    m.timeControl = now_;
    m.direction = -m.direction;
  } else if (now_ - m.timeControl > m.timeSwap) {
    m.wanderSpeed = Random(0.4f, 0.7f);
    m.timeSwap = Random(1.f, 2.5f);
    m.timeControl = now_;
    m.direction = -m.direction;
  }
  m.pos.x += m.wanderSpeed * static_cast<float>(m.direction) * dt;
}

void Round::SlideMonkey(MonkeyBody& m, float dt) {
  const auto& path = rope_.points();
  const int last = static_cast<int>(path.size()) - 1;
  const float step = tuning_.monkeySpeed * dt;
  // The index passes `last` when the final point is reached, so arrival comes one step later and
  // the hazards below still get a turn at the rope's end.
  if (m.index > last) {
    Arrive(m);
  } else {
    const P2 target = path[static_cast<size_t>(m.index)];
    const float d = Dist(m.pos, target);
    if (d > step) {
      m.pos.x += (target.x - m.pos.x) / d * step;
      m.pos.y += (target.y - m.pos.y) / d * step;
    } else {
      m.pos = target;
      ++m.index;
      if (m.index <= last) {
        // Short segments are jumped in one frame, but never the last point.
        float acc = Dist(m.pos, path[static_cast<size_t>(m.index)]);
        // With a step of 0.1 and segments of 0.03, 0.04 and 0.06 ahead, the sum reaches 0.07 and
        // the monkey jumps two points; the third would make 0.13, so it stops there.
        while (m.index + 1 < last && acc <= step) {
          acc += Dist(path[static_cast<size_t>(m.index)], path[static_cast<size_t>(m.index + 1)]);
          if (acc > step) break;
          m.pos = path[static_cast<size_t>(m.index + 1)];
          ++m.index;
        }
      }
    }
  }
  if (m.state != MonkeyState::Sliding) return;
  // Hazards, then trapped monkeys touched on the way.
  for (size_t i = 0; i < layout_.saws.size(); ++i) {
    if (Dist(m.pos, SawPosition(i)) < layout_.saws[i].radius + tuning_.monkeyRadius) {
      Die(m);
      return;
    }
  }
  for (size_t ti = 0; ti < monkeys_.size(); ++ti) {
    MonkeyBody& t = monkeys_[ti];
    if (t.state != MonkeyState::Trapped || Dist(t.pos, m.pos) > kCollectRadius) continue;
    hazards_.Released(ti);  // its balloon, if it hangs from one, flies off
    t.state = MonkeyState::Sliding;
    t.index = m.index;
    // The freed monkey is set 0.3 to 0.6 behind its rescuer, toward the rope point before, and
    // shares its next point. If the rescuer stands on that point there is no direction to take, so
    // both start at the same place.
    const P2 back = path[static_cast<size_t>(std::max(std::min(m.index, last) - 1, 0))];
    const float d = Dist(m.pos, back);
    const float r = Random(0.3f, 0.6f);
    t.pos = d > 0 ? P2{m.pos.x + (back.x - m.pos.x) / d * r, m.pos.y + (back.y - m.pos.y) / d * r} : m.pos;
    --Rescue2Person;
    ++playerCount;
    events_.collected = true;
    log.push_back("oKEE");
  }
}

// The counts must change before OpenNextLevel, which reads them to see whether this was the last
// monkey.
void Round::Arrive(MonkeyBody& m) {
  m.state = MonkeyState::Arrived;
  m.direction = layout_.carDirection;
  m.pos = {
      std::fmin(std::fmax(m.pos.x + static_cast<float>(layout_.carDirection), layout_.endBarLeft), layout_.endBarRight),
      layout_.endBarY};
  m.timeControl = now_;
  --playerCount;
  ++countRescue;
  events_.arrived = true;
  OpenNextLevel();
}

void Round::Die(MonkeyBody& m) {
  if (m.state != MonkeyState::Sliding) return;  // only a monkey on the rope can die
  log.push_back("Run to here!!");
  m.state = MonkeyState::Dead;
  // Throws the body in a random direction at speed 6: a draw of (3, 4) has length 5 and gives
  // (3.6, 4.8). A zero draw goes straight up rather than dividing by zero.
  const float dx = Random(-4, 4), dy = Random(-4, 5);
  const float len = std::hypot(dx, dy);
  m.velocity = len > 0 ? P2{dx / len * 6, dy / len * 6} : P2{0, 6};
  --playerCount;
  ++playerDie;
  events_.died = true;
  OpenNextLevel();
}

// Returns whether the monkey died of this call. One that is waiting, arrived or already dead is
// refused, so two hazards in the same step cannot count it twice.
bool Round::Kill(size_t i) {
  if (i >= monkeys_.size() || monkeys_[i].state != MonkeyState::Sliding) return false;
  Die(monkeys_[i]);
  return true;
}

bool Round::Swallow(size_t i, P2 hole) {
  if (i >= monkeys_.size() || monkeys_[i].state != MonkeyState::Sliding) return false;
  DieByBlackHole(monkeys_[i], hole);
  return true;
}

void Round::DieByBlackHole(MonkeyBody& m, P2 hole) {
  if (m.state != MonkeyState::Sliding) return;
  log.push_back("Die by Black Hole");
  m.state = MonkeyState::Dead;
  m.swallowed = true;
  // The start point and time are kept because Step places the body from them afresh each frame
  // instead of letting it fall.
  m.swallowFrom = m.pos;
  m.hole = hole;
  m.swallowedAt = now_;
  m.velocity = {0, 0};
  --playerCount;
  ++playerDie;
  events_.swallowed = true;
  OpenNextLevel();
}

void Round::Schedule(Outcome o, float delay) {
  pending_ = o;
  pendingAt_ = now_ + delay;
}

// Decides nothing while a monkey is still waiting or on the rope. A monkey left trapped loses the
// round however many arrived; one that was freed and then died does not, as Rescue2Person fell
// when it was picked up.
void Round::OpenNextLevel() {
  if (end) return;
  if (origin > 0 || playerCount > 0) return;
  if (Rescue2Person > 0) {
    log.push_back("Lose game because cannot rescue all");
    Schedule(Outcome::Lose, 0.5f);
    return;
  }
  log.push_back("Count Rescue: " + std::to_string(countRescue));
  if (countRescue < targetLevelPass) {
    log.push_back("LOSE");
    Schedule(Outcome::Lose, 0.5f);
    return;
  }
  log.push_back("WIN");
  stars_ = Stars(countRescue, playerDie, targetOrigin, targetLevelPass);
  Schedule(Outcome::Win, 1.f);
}

}  // namespace Quorvale::Monkey
