#pragma once
// The level's hazards and moving obstacles in play: the shooters' timing on the level's clock, what
// they fire, and each obstacle's motion, all on plain geometry. Every step they test the monkeys and
// hand a kill to the round, which alone decides whether that monkey can die (only one on the rope).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/monkey/rules/MonkeyLevel.hpp"

namespace Quorvale::Monkey {

// What a step of the hazards sees of the round.
struct HazardWorld {
  std::vector<MonkeyBody>* monkeys = nullptr;
  const std::vector<Obstacle>* obstacles = nullptr;
  const std::vector<Peg>* pegs = nullptr;
  float monkeyRadius = 0.3f;
  std::function<void(size_t)> die;              // flung away
  std::function<void(size_t, P2)> swallow;      // drawn into a hole
  std::function<void(const std::string&)> log;  // warnings and counts
};

struct HazardEvents {
  int explosions = 0, arrowsShot = 0, ballsShot = 0, flamesOn = 0, flamesOff = 0, punches = 0, volleys = 0;
};

// Timing of the animations the shooters wait on (the moment the shot leaves in each clip).
inline constexpr float kBowlShotAt = 0.25f, kBowlClipLength = 0.5f;
inline constexpr float kCannonShotAt = 0.4f, kCannonClipLength = 0.8f;
inline constexpr float kFlameOpenAt = 0.2f;
// The level's clock starts where the loader left the app's (its bar runs 3 s before a level shows).
inline constexpr float kAppClockAtStart = 3.f;
inline constexpr float kBallRadius = 0.25f;

float OutQuad(float t);

class Hazards {
 public:
  // `tornadoBranch`: -1 draws whether each tornado comes in (chance 0.3), 0 keeps them out, 1 brings them in.
  Hazards(const Layout& layout, uint32_t seed, int tornadoBranch = -1);

  // Every registered kind in its phase (EachHazardKind); a kind with no step is logged once.
  void Step(float dt, bool holdCannon, HazardWorld& world);
  // Whether a step moves the kind whose list is `key` (false for a kind registered without one).
  static bool Steps(const char* key);
  // A free monkey took the balloon's monkey (trapped index): the empty balloon flies away.
  void Released(size_t trapped);
  float clock() const { return clock_; }
  const HazardEvents& events() const { return events_; }

  struct BombState {
    P2 at;
    bool dead = false, gone = false;
    float deadAt = 0;
  };
  struct Beam {
    P2 from, to;
    bool visible = true;
    int frame = 0;
  };
  struct FlameState {
    bool isStart = false, isShoot = true, shown = false, opening = false;
    float startAt = 0, timeControl = 0, openAt = 0;
    std::string anim;  // the clip asked for last
  };
  struct BowlState {
    float timeControl = 0, staggerAt = -1, shotAt = -1, endAt = -1;
    std::string anim;
  };
  struct Arrow {
    P2 pos, dir;
    float speed = 0;
    bool active = true;
  };
  struct CannonState {
    float time = 0, clipAt = -1, shotAt = -1;
    int shots = 0;
  };
  struct Ball {
    P2 pos, vel;
    float blast = 1;
    bool exploded = false, gone = false, lost = false;
    float explodedAt = 0;
  };
  struct TornadoState {
    P2 pos;
    int DX = 1, direction = 1;
    bool enters = false, isStart = false, forceGo = false;
    float fromX = 0, timeStayTmp = 0, timeMove = 0;
  };
  struct MoveSawState {
    P2 pos;
    float angle = 0;
    bool isLeft = true;
  };
  struct SawBarState {
    float angle = 0, speed = 0, degree = 0;
  };
  struct RotorState {
    float angle = 0;
    int dir = 1;
  };
  struct EllipseState {
    float x = 0, y = 0;
    bool isRight = true, still = false;
  };
  struct PendulumState {
    float angle = 0;
    bool movingClockwise = true;
  };
  struct SpringState {
    float scale = 1, startSpring = 1, timeControl = 0, startAt = 0;
    float punchAt = -1, punchFrom = 1;
    bool isStart = false, isPunched = false;
  };
  struct BalloonState {
    P2 base;  // where its monkey hangs at rest
    P2 pos;   // the balloon's monkey's point now
    bool released = false;
    float releasedAt = 0, fromY = 0;
  };
  struct ClawState {
    std::vector<P2> pos, targets, from, to;
    P2 origin;
    float time = 0, volleyAt = -1;
  };
  struct StormState {
    Beam beam;
    bool isStart = false, isShooting = true;
    float startAt = 0, current = 0, timeCurrent = 0;
  };

  const std::vector<BombState>& bombs() const { return bombs_; }
  const std::vector<Beam>& lasers() const { return lasers_; }
  const std::vector<FlameState>& flames() const { return flames_; }
  const std::vector<BowlState>& bowls() const { return bowls_; }
  const std::vector<Arrow>& arrows() const { return arrows_; }
  const std::vector<CannonState>& cannons() const { return cannons_; }
  const std::vector<Ball>& balls() const { return balls_; }
  const std::vector<TornadoState>& tornadoes() const { return tornadoes_; }
  const std::vector<MoveSawState>& moveSaws() const { return moveSaws_; }
  const std::vector<SawBarState>& sawBars() const { return sawBars_; }
  const std::vector<RotorState>& rotors() const { return rotors_; }
  const std::vector<EllipseState>& ellipses() const { return ellipses_; }
  const std::vector<PendulumState>& pendulums() const { return pendulums_; }
  const std::vector<SpringState>& springs() const { return springs_; }
  const std::vector<BalloonState>& balloons() const { return balloons_; }
  const std::vector<ClawState>& claws() const { return claws_; }
  const std::vector<StormState>& storms() const { return storms_; }
  // A pendulum's blade centre, a spring's fist, a bar's far end, in world units.
  P2 PendulumBlade(size_t i) const;
  P2 SpringFist(size_t i) const;
  P2 SawBarEnd(size_t i) const;
  P2 RotorArmEnd(size_t i, int arm) const;

 private:
  // What one physics step hands each kind.
  struct Tick {
    float dt;
    bool holdCannon;
  };
  float Random();
  void Explode(BombState& b, float radius, HazardWorld& w);
  // Each kind's part of the rules, found by its record's type: the state it starts from (none for a
  // kind without one) and what it does in its phase of every physics step.
  void Start(const std::vector<Bomb>&);
  void Start(const std::vector<Laser>&);
  void Start(const std::vector<FlameThrower>&);
  void Start(const std::vector<Bowl>&);
  void Start(const std::vector<Cannon>&);
  void Start(const std::vector<Tornado>&);
  void Start(const std::vector<MoveSaw>&);
  void Start(const std::vector<SawBar>&);
  void Start(const std::vector<Rotor>&);
  void Start(const std::vector<EllipseSaw>&);
  void Start(const std::vector<Pendulum>&);
  void Start(const std::vector<Spring>&);
  void Start(const std::vector<Balloon>&);
  void Start(const std::vector<LightningGun>&);
  void Start(const std::vector<ClawSet>&);
  void StepKind(const std::vector<Bomb>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<Laser>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<FlameThrower>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<Bowl>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<Cannon>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<Tornado>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<Hole>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<BlackHole>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<MoveSaw>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<SawBar>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<Rotor>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<EllipseSaw>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<Pendulum>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<Spring>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<Balloon>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<LightningGun>&, Tick, HazardWorld& w);
  void StepKind(const std::vector<ClawSet>&, Tick, HazardWorld& w);
  // Whether the rules have a step for the list's kind. (`Z` keeps the class a dependent type, so that the
  // question waits for the class to be complete.)
  template <class List, class Z = Hazards>
  static constexpr bool kStepped = requires(Z& z, const List& list, Tick t, HazardWorld& w) {
    z.StepKind(list, t, w);
  };
  void KillTouching(P2 a, P2 b, float radius, HazardWorld& w);
  // Moving obstacles kill only the monkey on the rope.
  void KillOnRope(P2 a, P2 b, float radius, HazardWorld& w);

  HazardLayout h_;
  std::vector<P2> trapped_;
  uint64_t rng_;
  int tornadoBranch_;
  float clock_ = kAppClockAtStart;
  HazardEvents events_;
  std::vector<BombState> bombs_;
  std::vector<Beam> lasers_;
  std::vector<FlameState> flames_;
  std::vector<BowlState> bowls_;
  std::vector<Arrow> arrows_;
  std::vector<CannonState> cannons_;
  std::vector<Ball> balls_;
  std::vector<TornadoState> tornadoes_;
  std::vector<MoveSawState> moveSaws_;
  std::vector<SawBarState> sawBars_;
  std::vector<RotorState> rotors_;
  std::vector<EllipseState> ellipses_;
  std::vector<PendulumState> pendulums_;
  std::vector<SpringState> springs_;
  std::vector<BalloonState> balloons_;
  std::vector<ClawState> claws_;
  std::vector<StormState> storms_;
  bool warnedEllipse_ = false, warnedUnstepped_ = false;
};

}  // namespace Quorvale::Monkey
