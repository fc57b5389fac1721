/*
 * Declares the components that level scenes attach to their objects. Public fields hold the
 * settings and references, the engine's callbacks do the work, and TypeName gives each type its
 * registered-style name with the "Shardrop." prefix. Most props stand alone; the portals are the
 * exception, as a pair shares its lock through nextPosition.
 */
#pragma once
// The glass levels' props and small scene components. Props act on the bodies and transforms
// around them and never report to the level play.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
class AreaEffector2D;
class SurfaceEffector2D;
class Rigidbody2D;
class Text;
}  // namespace engine

namespace Quorvale::Shardrop {

// One end of a portal pair: a ball that enters shrinks away here and grows back at the partner.
class DichChuyen : public engine::Behaviour {
 public:
  // The other end. Without it nothing is transported; for travel both ways, each end must name the
  // other.
  engine::Ref<DichChuyen> nextPosition;
  // False at both ends while a ball is on its way.
  bool canTransport = true;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  std::string TypeName() const override { return "Shardrop.DichChuyen"; }
};

// An area that pushes bodies, with the push reversed when the fan is mirrored.
class Fan : public engine::Behaviour {
 public:
  // Looked up on the same object at Start when left empty.
  engine::Ref<engine::AreaEffector2D> area;
  void Start() override;
  std::string TypeName() const override { return "Shardrop.Fan"; }
};

// Conveyor belts with turning saws; a mirrored factory runs its belts backwards.
class Factory : public engine::Behaviour {
 public:
  // Hidden as soon as the factory starts.
  engine::Ref<engine::SceneObject> direction;
  std::vector<engine::Ref<engine::SurfaceEffector2D>> belts;
  std::vector<engine::Ref<engine::SceneObject>> sawRotate;
  // 1 as built, -1 once Start finds the factory mirrored.
  int dir = 1;
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "Shardrop.Factory"; }
};

// Travels back and forth in a straight line between two points, at a z of 0.
class Move2Points : public engine::Behaviour {
 public:
  // World positions, not offsets from where the object stands.
  engine::Vec2 startPos, endPos;
  float speed = 1.f;
  // True while heading for endPos; flips at each arrival.
  bool toEnd = true;
  void Update() override;
  std::string TypeName() const override { return "Shardrop.Move2Points"; }
};

// Patrols along one axis, x or y, around its starting position.
class MoveHorizontal : public engine::Behaviour {
 public:
  // Distances from the start, given as positive numbers; Start turns them into the targets below.
  float moveLeft = 0, moveRight = 0, moveUp = 0, moveDown = 0;
  // Left and Up give the current direction, and horizontal chooses which of the two is used.
  bool Left = true, Up = true, horizontal = true;
  float speed = 1.f;
  float leftTarget = 0, rightTarget = 0, upTarget = 0, downTarget = 0;
  void Start() override;
  void FixedUpdate() override;
  void MoveLoop() {}
  std::string TypeName() const override { return "Shardrop.MoveHorizontal"; }
};

// Swings a body by setting its angular velocity and reversing it past either limit.
class Pendulum : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody2D> rb2d;
  // maxAngle is the sine of half the largest tilt, not an angle in degrees.
  float moveSpeed = 90.f, maxAngle = 0.3f;
  // True applies +moveSpeed and false applies -moveSpeed.
  bool movingClockwise = true;
  // Set from maxAngle at Start, so a later change to maxAngle has no effect on them.
  float leftAngle = 0, rightAngle = 0;
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "Shardrop.Pendulum"; }
};

// Rides on whatever carrier it touches by becoming its child, and returns to its first parent when
// contact ends.
class Platform : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> parent;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;
  std::string TypeName() const override { return "Shardrop.Platform"; }
};

// Turns steadily at speed per second, whatever the frame rate; a negative speed turns it the other
// way.
class Rotate : public engine::Behaviour {
 public:
  float speed = 90.f;
  void Update() override;
  std::string TypeName() const override { return "Shardrop.Rotate"; }
};

// Explodes at the first touch by any collider, whatever its layer, and then hides itself.
class ThuocNo : public engine::Behaviour {
 public:
  std::string explose;  // template path of the explosion
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  std::string TypeName() const override { return "Shardrop.ThuocNo"; }
};

// Sounds at each collision, and lets an animation event switch off the object's own animator.
class SoundWood : public engine::Behaviour {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void DisableAnimator();
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
  std::string TypeName() const override { return "Shardrop.SoundWood"; }
};

// Pushes every dynamic body within `radius` away from its centre once, then removes itself.
class Explosion : public engine::Behaviour {
 public:
  // The force is an impulse, applied once and not weakened by distance.
  float radius = 2.5f, force = 30.f;
  void Start() override;
  std::string TypeName() const override { return "Shardrop.Explosion"; }
};

// Key frames of the glass animations call these by name.
class EventAnimation : public engine::Behaviour {
 public:
  void GlassCollider();
  void GlassBreak();
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
  std::string TypeName() const override { return "Shardrop.EventAnimation"; }
};

// The game's press feedback on its buttons: a quick swell and the game's click sound.
class AnimationButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  void Click(bool sound);
  std::string TypeName() const override { return "Shardrop.AnimationButton"; }
};

// Stretches its sprite to fill the main camera's view exactly.
class BGScaler : public engine::Behaviour {
 public:
  void Scale();
  std::string TypeName() const override { return "Shardrop.BGScaler"; }
};

// Takes over the place and sprite of a marker object when Set is called.
class StickManPosition : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> stickManPosition;
  void Set();
  std::string TypeName() const override { return "Shardrop.StickManPosition"; }
};

// Refreshes the hint in the device's language each time it is enabled.
class TutorialScript : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> tutorialText;
  static std::string TextFor(const std::string& language);
  void OnEnable() override;
  std::string TypeName() const override { return "Shardrop.TutorialScript"; }
};

// Hides its object a set number of seconds after it starts.
class ActiveFalse : public engine::Behaviour {
 public:
  float activeFalseAfterTime = 0;
  void Start() override;
  std::string TypeName() const override { return "Shardrop.ActiveFalse"; }
};

// Applies the game's physics settings at Start; Settings is static, so it can also run without an
// instance.
class SettingsShardrop : public engine::Behaviour {
 public:
  void Start() override { Settings(); }
  static void Settings();
  std::string TypeName() const override { return "Shardrop.SettingsShardrop"; }
};

void RegisterPropTypes();

}  // namespace Quorvale::Shardrop
