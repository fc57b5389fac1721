#pragma once
// The components a monkey level template ("Level n") is made of, with their editor values. The
// rope, the monkeys and every hazard's timing and kill run in the rules' Round (rules/), which the
// level's GameController feeds with a Layout read from these objects (LevelTemplate.hpp); the
// views in HazardView draw what the Round holds. The components here that move by themselves
// (Scale, ScaleLoop, ThePunch) are the level props the rules do not know.
//
// They live in Parts:: because the rules' plain records of the same hazards (Bowl, MoveSaw,
// SawBar, Pendulum) already carry those names in Quorvale::Monkey; the template names them by
// their registered type names, which are the components' own.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/LayerMask.hpp"

namespace engine {
class Tween;
}

namespace Quorvale::Monkey {

// The project's layer numbers for the monkey levels (named at registration).
inline constexpr int kEnemyLayer = 9;  // the shooter's "Enemy" too
inline constexpr int kRescueLayer = 12, kRescue2Layer = 13, kObstacleLayer = 14, kTargetLayer = 15, kRopeLayer = 16,
                     kRopeEndLayer = 17;

namespace Parts {

using engine::Ref;
using engine::SceneObject;

enum class MOVETYPE { LEFT = 0, RIGHT = 1 };
enum class ROTATETYPE { CLOCKWISE = 0, NOT_CLOCKWISE = 1, NONE = 2, MOVE = 3 };
enum class LOAI { INDEX = 0, TIME = 1 };

class RinkMovement;

class RopeSystem : public engine::Component {
 public:
  engine::LayerMask ObjectMask;
  Ref<SceneObject> startPos;
  RinkMovement* rinkMovement = nullptr;
};

class RinkMovement : public engine::Component {
 public:
  float speed = 14.f;
  float radius = 0.3f;
  engine::LayerMask targetLayer;
};

class Hock : public engine::Component {
 public:
  engine::LayerMask ropeLayer;
};

// The level root's hand-over of the record's targets to its GameController (written by the
// play-scene manager before the level enters the scene).
class LevelManager : public engine::Component {
 public:
  int origin = 0, TargetLevelThreeStar = 0, TargetLevelPass = 0, Rescue2Person = 0, targetOrigin = 0;
};

class RescueMovement : public engine::Component {
 public:
  float speed = 4.f;
};

// A blade shuttling from its placed point to `to` (same space) and back in `period` seconds.
class SlideSaw : public engine::Component {
 public:
  engine::Vec2 to;
  float period = 0;
  float phase = 0;
};

class Boomb : public engine::Component {
 public:
  float radiusEffectBomb = 1.5f;
  engine::LayerMask whatIsRescue;
  bool isBombCanon = false;
};
class LazerGun : public engine::Component {
 public:
  engine::LayerMask whatIsObject;
};
class Flame : public engine::Component {};
class Pikalong : public engine::Component {
 public:
  int indexShoot = 0;
  float durationShoot = 1.f, durationRest = 2.f;
  Flame* flame = nullptr;
};
class Arrow : public engine::Component {
 public:
  float speed = 5.f;
};
class Bowl : public engine::Component {
 public:
  float timeBtwShoot = 2.f;
  int index = 0;
  Ref<SceneObject> posShoot;
  Arrow* arrow = nullptr;  // the arrow shot (an inactive child the bowl copies)
};
class ShootPhao : public engine::Component {
 public:
  float force = 300.f;
  Ref<SceneObject> pos;
  Ref<SceneObject> phaoBomb;
};
class Phao : public engine::Component {
 public:
  float durationBtwShoot = 3.f;
  ShootPhao* phao = nullptr;
};
class BoombPhao : public engine::Component {
 public:
  Boomb* boomb = nullptr;
};
class TornadoMovement : public engine::Component {
 public:
  float movementSpeed = 1.f;
  float timeStay = 6.f;
};
class TheHole : public engine::Component {
 public:
  Ref<SceneObject> hole;
};
// A trigger on the layers of `monkey` that draws a monkey into its own centre (`radius` is not read:
// the object's circle collider is the trigger).
class BlackHole : public engine::Component {
 public:
  float radius = 0;
  engine::LayerMask monkey;
};
// Marks a hole; it has no behaviour.
class MayHutKhi : public engine::Component {
 public:
  Ref<SceneObject> hole;
};
class MoveSaw : public engine::Component {
 public:
  engine::Vec2 leftPosition, rightPosition, startPosition;
  float speed = 2.f;
  MOVETYPE TYPE = MOVETYPE::LEFT;
  bool rotate = true;
  Ref<SceneObject> Saw;
};
class SawBar : public engine::Component {
 public:
  bool isClockWise = true;
  float speedRotate = 90.f;
  bool isHalf = false;
};
class Rotate : public engine::Component {
 public:
  ROTATETYPE rotateType = ROTATETYPE::CLOCKWISE;
  float speed = 90.f;
};
class ElipCycle : public engine::Component {
 public:
  Ref<SceneObject> saw, Left, Right, Up, Down;
  float speedCycle = 1.f;
  MOVETYPE type = MOVETYPE::RIGHT;
};
class Pendulum : public engine::Component {
 public:
  float moveSpeed = 60.f;
  float leftAngle = -0.38f, rightAngle = 0.38f;
};
class SpringSwing : public engine::Component {
 public:
  int indexShoot = 0;
  float durationRest = 2.f;
  float distance = 2.f;
};
class BongBayKhi : public engine::Component {
 public:
  Ref<SceneObject> rescuePerson;
};
class StormGun : public engine::Component {
 public:
  LOAI type = LOAI::INDEX;
  int indexShoot = 0;
  float timeDelay = 0, durationShoot = 1.f, durationRest = 2.f, fps = 12.f;
  std::vector<std::string> frames;
  engine::LayerMask objectLayer;
};
class TalonGun : public engine::Component {
 public:
  std::vector<Ref<SceneObject>> listRotate;
  float durationRest = 2.f;
};
// Marks a shooter's place in a volley; it does nothing.
class ShootIndex : public engine::Component {};

// The level's hint marker (the rope's end hides it while it rests on the target): pulses to 1.1
// over 0.4 s and back, and swings its z rotation to 300 degrees over 1.5 s and back, endlessly.
class Scale : public engine::Behaviour {
 public:
  void Start() override;
};

// Pulses to `scale` over `duration` and back, endlessly.
class ScaleLoop : public engine::Behaviour {
 public:
  engine::Vec3 scale{1.1f, 1.1f, 1.f};
  float duration = 0.5f;
  void Start() override;
};

// Follows its pivot's position every frame; `radius` and `pivotRadius` only mark a circle.
class ThePunch : public engine::Behaviour {
 public:
  Ref<SceneObject> pivot;
  float radius = 0;
  Ref<SceneObject> pivotRadius;
  void Update() override;
};

}  // namespace Parts

// The layer rules of the physics world now running: the rope's end meets only the obstacles.
void ApplyLayerRules();

}  // namespace Quorvale::Monkey
