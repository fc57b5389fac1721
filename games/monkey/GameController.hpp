#pragma once
// The level object's controller: it holds the level in play (the rules' Round), turns the finger
// into pointer frames in world units, and moves the rope, the end, the monkeys and the saws to
// where the Round says they are.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "games/monkey/rules/MonkeyRound.hpp"

namespace engine {
class LineRenderer;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Quorvale::Monkey {

namespace Parts {
class RopeSystem;
class RinkMovement;
}  // namespace Parts

class Car;
class Dataskin;

class GameController : public engine::Behaviour {
 public:
  // The template's editor values: the held finger's interval and the level's parts (the layout the
  // rules play is read from them, LevelTemplate.hpp).
  float timeBtwClick = 0.35f;
  Parts::RopeSystem* rope = nullptr;
  Parts::RinkMovement* movementRink = nullptr;
  engine::Ref<engine::SceneObject> startPos, spawnPos, barBeginMonkeyLeft, barBeginMonkeyRight, barEndMonkeyLeft,
      barEndMonkeyRight;
  Car* car = nullptr;

  // Set before Start by the manager: the record, and the layout and tuning read from the template.
  Level level;
  Layout layout;
  Tuning tuning;
  uint32_t seed = 1;
  // What the level tells the play-scene manager that shows it, wired as the manager takes the level:
  // the counters to show again, the rope's end on or off the hook, and the round's outcome; and the
  // skins its monkeys are dressed from (none: the plain pictures).
  struct Listener {
    std::function<void(const Round&)> counters;
    std::function<void(bool attached)> ropeAttached;
    std::function<void(Outcome, Round&)> outcome;
  };
  Listener listener;
  const Dataskin* skins = nullptr;

  void Start() override;
  void Update() override;

  Round* round() { return round_.get(); }
  bool pause = false;
  bool end = false;
  // Steps the level with a pointer frame (the frame loop's finger, or a test's).
  void StepWith(float dt, const PointerFrame& frame);

 private:
  void Build();
  void Sync(float dt);
  // The pictures of monkeys new to the level, dressed in the skin when there is one.
  void AddMonkeyViews();
  // Puts monkey `i`'s picture where it is drawn this frame, facing its way.
  void PlaceMonkey(size_t i, float dt);
  // Widens the start bar's picture to hold the first row of `waiting` queued monkeys.
  void FitBarView(int waiting);
  bool Balloon(size_t monkey) const;
  Car* car_ = nullptr;
  std::unique_ptr<Round> round_;
  engine::LineRenderer* rope_ = nullptr;
  engine::Transform* end_ = nullptr;
  engine::SpriteRenderer* hint_ = nullptr;
  engine::Transform* target_ = nullptr;
  std::vector<engine::Transform*> saws_;
  std::vector<engine::SpriteRenderer*> monkeys_;
  std::vector<bool> trapped_;
  std::vector<MonkeyState> states_;
  std::vector<engine::SkeletonAnimation*> skeletons_;
  // Where each monkey is drawn (before its lift): a waiting one walks to its place in the queue; a
  // sent one goes from there to the rope's first point as the rules move it from where it wandered.
  std::vector<P2> shown_, sendOffset_;
  std::vector<float> sendFrom_;
  engine::SpriteRenderer* startBar_ = nullptr;
  float startBarLeft_ = 0, startBarRight_ = 0;
  bool green_ = false;
  bool attached_ = false;  // the rope's end on the hook, as last told to the game's lessons
};

}  // namespace Quorvale::Monkey
