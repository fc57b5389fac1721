#pragma once
// The plain records a level layout is made of: points, the monkeys' bodies, and the hazards and
// moving obstacles a template places (as the level editor tunes them). Angles are degrees, counted
// counter-clockwise from +x; times are seconds, speeds units (or degrees) per second.
#include <vector>

namespace Quorvale::Monkey {

struct P2 {
  float x = 0;
  float y = 0;
};

enum class MonkeyState { Waiting, Sliding, Arrived, Dead, Trapped };

struct MonkeyBody {
  MonkeyState state = MonkeyState::Waiting;
  P2 pos;
  P2 velocity;  // a dead monkey falls
  int index = 0;
  float wanderSpeed = 0.5f;
  int direction = 1;
  float timeSwap = 1.5f;
  float timeControl = 0;
  // Drawn toward a hole: from where, into which point, since when; it shrinks and then vanishes.
  bool swallowed = false;
  P2 swallowFrom, hole;
  float swallowedAt = 0;
  float scale = 1;
  bool visible = true;
};

// Sets off when a monkey touches it; the blast kills free monkeys within `radiusEffectBomb`.
struct Bomb {
  P2 at;
  float radius = 0.35f;
  float radiusEffectBomb = 1.5f;
};

// A beam along `angle`, stopped by obstacles and pegs, through the first free monkey it meets.
struct Laser {
  P2 at;
  float angle = 0;
};

// A flame of `length` along `angle`: on for `durationShoot`, off for `durationRest`, the first
// opening after `durationShoot` x `indexShoot`.
struct FlameThrower {
  P2 at;
  float angle = 0;
  float length = 2.f;
  float width = 0.5f;
  float durationShoot = 1.f;
  float durationRest = 2.f;
  int indexShoot = 0;
};

// A turret that shoots arrows along `angle` every `timeBtwShoot`, staggered by `index`.
struct Bowl {
  P2 at;
  float angle = 0;
  float timeBtwShoot = 2.f;
  int index = 0;
  float speed = 5.f;  // the arrows'
};

// Fires a ball along `angle` every `durationBtwShoot` (held while the level is paused or ended);
// the ball falls and blows up on what it meets.
struct Cannon {
  P2 at;
  float angle = 0;
  float durationBtwShoot = 3.f;
  float force = 300.f;  // one physics step's force on a ball of mass 1
  float radiusEffectBomb = 1.2f;
};

// Swallows free monkeys; with a chance it comes in toward the middle, wanders, then leaves.
struct Tornado {
  P2 at;
  float radius = 0.6f;
  float movementSpeed = 1.f;
  float timeStay = 6.f;
};

// Swallows free monkeys into `hole` (its own centre unless given).
struct Hole {
  P2 at;
  float radius = 0.5f;
  P2 hole;
};

// A trigger on the monkeys' layers that swallows a free monkey into its own centre.
struct BlackHole {
  P2 at;
  float radius = 0.5f;
};

// A blade shuttling between two points at `speed`, spinning clockwise at 90 x `speed` degrees a
// second unless `rotate` is off; `type` 0 heads for `left` first, 1 for `right`.
struct MoveSaw {
  P2 left, right, start;
  float speed = 2.f;
  int type = 0;
  bool rotate = true;
  float radius = 0.5f;
};

// A bar of `length` from its pivot that turns for ever, or swings through 90 degrees (`isHalf`).
struct SawBar {
  P2 at;
  float angle = 0;
  float length = 2.f;
  float width = 0.3f;
  float speedRotate = 90.f;
  bool isClockWise = true;
  bool isHalf = false;
};

// Arms of `length` around a hub that spin by `rotateType`: 0 clockwise, 1 counter-clockwise, 2 not
// at all, 3 counter-clockwise too.
struct Rotor {
  P2 at;
  float angle = 0;
  float length = 1.5f;
  float width = 0.3f;
  int arms = 2;
  float speed = 90.f;
  int rotateType = 0;
};

// A blade on the ellipse x^2/a^2 + y^2/b^2 = 1 around the world origin, a = `right`, b = `up`,
// running clockwise at `speedCycle` along x between `left` and `right`.
struct EllipseSaw {
  float left = -2.f, right = 2.f, up = 1.f;
  P2 start;  // the blade's placed point (its y only gives the half)
  float speedCycle = 1.f;
  int type = 1;  // 0 heading left first, 1 heading right
  float radius = 0.5f;
};

// A blade of `radius` at `length` below its pivot, swinging between two limits of the rotation's
// quaternion z (the sine of half the angle).
struct Pendulum {
  P2 at;
  float length = 2.f;
  float radius = 0.5f;
  float angle = 0;  // placed angle, 0 hanging straight down
  float moveSpeed = 60.f;
  float leftAngle = -0.38f, rightAngle = 0.38f;
};

// A spring of `length` along `angle` whose fist punches out to `distance` times its length.
struct Spring {
  P2 at;
  float angle = 0;
  float length = 1.f;
  float radius = 0.4f;
  float distance = 2.f;
  float durationRest = 2.f;
  int indexShoot = 0;
};

// A balloon holding the trapped monkey `trapped` (an index into the layout's trapped monkeys).
struct Balloon {
  int trapped = 0;
};

// A lightning gun: a beam along `angle` through anything but obstacles and pegs, on for
// `durationShoot` and off for `durationRest` of accumulated frame time.
struct LightningGun {
  P2 at;
  float angle = 0;
  int type = 0;  // 0: first beam after durationShoot x indexShoot; 1: after timeDelay
  int indexShoot = 0;
  float timeDelay = 0;
  float durationShoot = 1.f;
  float durationRest = 2.f;
  float fps = 12.f;
  int frames = 3;
};

// Claws that shoot 2.5 units out along their own angles every `durationRest` and come back.
struct ClawSet {
  struct Claw {
    P2 at;
    float angle = 0;
  };
  std::vector<Claw> claws;
  float durationRest = 2.f;
  float radius = 0.35f;
};

struct HazardLayout;

// When in a physics step a kind acts: the moving obstacles first, then the balloons carry their
// monkeys to where they bob, then the bombs, shooters and holes, and the beams last, once
// everything has moved.
enum class StepPhase { Moves, Carries, Acts, Beams };
inline constexpr StepPhase kStepPhases[] = {StepPhase::Moves, StepPhase::Carries, StepPhase::Acts, StepPhase::Beams};

// One kind of hazard or moving obstacle as the files name it: its list in the flat layout, the
// component that carries it in a level template, the template's group of its objects (none for a
// kind written with another part: a balloon with the trapped monkey it holds) and its phase of
// the physics step.
struct HazardKind {
  const char* key;
  const char* component;
  const char* group;
  StepPhase phase;
};

// Every kind once, with its list: the one registration that every part of a kind hangs on. Each
// part is found by the record's type: its fields and checks (MonkeyHazardLayout.cpp), its template
// nodes (MonkeyTemplate.cpp), its state and step (MonkeyHazards.hpp), its editor component
// (LevelParts.hpp) and reader from a built template (LevelTemplate.cpp), and its view
// (HazardView.cpp). Every loop over kinds walks this list; a kind without fields or checks does not
// compile, and one without a node, reader, step or view fails the test of every kind
// (MonkeyHazardLevels), which names the kind and the part it lacks. `H` is HazardLayout or const
// HazardLayout.
template <class H, class Fn>
void EachHazardKind(H& h, Fn&& fn);

struct HazardLayout {
  std::vector<Bomb> bombs;
  std::vector<Laser> lasers;
  std::vector<FlameThrower> flameThrowers;
  std::vector<Bowl> bowls;
  std::vector<Cannon> cannons;
  std::vector<Tornado> tornadoes;
  std::vector<Hole> holes;
  std::vector<BlackHole> blackHoles;
  std::vector<MoveSaw> moveSaws;
  std::vector<SawBar> sawBars;
  std::vector<Rotor> rotors;
  std::vector<EllipseSaw> ellipseSaws;
  std::vector<Pendulum> pendulums;
  std::vector<Spring> springs;
  std::vector<Balloon> balloons;
  std::vector<LightningGun> lightningGuns;
  std::vector<ClawSet> clawSets;
  bool empty() const {
    bool none = true;
    EachHazardKind(*this, [&](const HazardKind&, const auto& list) { none = none && list.empty(); });
    return none;
  }
};

template <class H, class Fn>
void EachHazardKind(H& h, Fn&& fn) {
  using enum StepPhase;
  fn(HazardKind{"bombs", "Boomb", "Bombs", Acts}, h.bombs);
  fn(HazardKind{"lasers", "LazerGun", "Lasers", Beams}, h.lasers);
  fn(HazardKind{"flameThrowers", "Pikalong", "FlameThrowers", Acts}, h.flameThrowers);
  fn(HazardKind{"bowls", "Bowl", "Bowls", Acts}, h.bowls);
  fn(HazardKind{"cannons", "Phao", "Cannons", Acts}, h.cannons);
  fn(HazardKind{"tornadoes", "TornadoMovement", "Tornadoes", Acts}, h.tornadoes);
  fn(HazardKind{"holes", "TheHole", "Holes", Acts}, h.holes);
  fn(HazardKind{"blackHoles", "BlackHole", "BlackHoles", Acts}, h.blackHoles);
  fn(HazardKind{"moveSaws", "MoveSaw", "MoveSaws", Moves}, h.moveSaws);
  fn(HazardKind{"sawBars", "SawBar", "SawBars", Moves}, h.sawBars);
  fn(HazardKind{"rotors", "Rotate", "Rotors", Moves}, h.rotors);
  fn(HazardKind{"ellipseSaws", "ElipCycle", "ElipCycles", Moves}, h.ellipseSaws);
  fn(HazardKind{"pendulums", "Pendulum", "Pendulums", Moves}, h.pendulums);
  fn(HazardKind{"springs", "SpringSwing", "Springs", Moves}, h.springs);
  fn(HazardKind{"balloons", "BongBayKhi", nullptr, Carries}, h.balloons);
  fn(HazardKind{"lightningGuns", "StormGun", "StormGuns", Beams}, h.lightningGuns);
  fn(HazardKind{"clawSets", "TalonGun", "TalonGuns", Moves}, h.clawSets);
}

}  // namespace Quorvale::Monkey
