#pragma once
// The level object's controller: it holds the level in play (the rules' Round), turns the finger
// into pointer frames in world units, and moves the rope, the end, the monkeys and the saws to
// where the Round says they are.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "games/monkey/rules/MonkeyRound.hpp"

namespace engine {
class LineRenderer;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Quorvale::Monkey {

// Reached through the play-scene manager, which holds the level now shown.
class Car;

class GameController : public engine::Behaviour {
 public:
  // Set before Start by the manager.
  Level level;
  Layout layout;
  uint32_t seed = 1;

  void Start() override;
  void Update() override;

  Round* round() { return round_.get(); }
  bool pause = false;
  bool end = false;
  // Steps the level with a pointer frame (the frame loop's finger, or a test's).
  void StepWith(float dt, const PointerFrame& frame);

 private:
  void Build();
  void Sync();
  bool Balloon(size_t monkey) const;
  Car* car_ = nullptr;
  std::unique_ptr<Round> round_;
  engine::LineRenderer* rope_ = nullptr;
  engine::Transform* end_ = nullptr;
  engine::Transform* target_ = nullptr;
  std::vector<engine::Transform*> saws_;
  std::vector<engine::SpriteRenderer*> monkeys_;
  std::vector<bool> trapped_;
  bool green_ = false;
};

}  // namespace Quorvale::Monkey
