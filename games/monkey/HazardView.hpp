#pragma once
// Draws one hazard or moving obstacle of the level in play, and animates it, from what the rules'
// hazards hold each frame (the rules move and time everything; this only shows it). The level's
// controller builds one view per hazard, named as the level editor names the component.
#include <cstddef>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class LineRenderer;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace Quorvale::Monkey {

class GameController;

class HazardView : public engine::Behaviour {
 public:
  enum class Kind {
    Bomb,
    Laser,
    Flame,
    Bowl,
    Arrows,
    Cannon,
    Balls,
    Tornado,
    Hole,
    BlackHole,
    MoveSaw,
    SawBar,
    Rotor,
    Ellipse,
    Pendulum,
    Spring,
    Balloon,
    Lightning,
    Claws
  };
  Kind kind = Kind::Bomb;
  size_t index = 0;
  GameController* level = nullptr;

  // One view object per hazard of the level's layout, under `root`, for every kind the layout
  // registers (EachHazardKind); a kind no view draws is logged as an error.
  static void BuildAll(engine::SceneObject& root, GameController& level);
  // Whether a view draws the kind whose template component is `component`.
  static bool Draws(const char* component);

  // The template component of the kind this view draws; whether it is the pool of that kind's shots.
  const char* draws() const;
  bool pool() const;

  void Start() override;
  void LateUpdate() override;

 private:
  struct Kinds;
  engine::SpriteRenderer& Part(const char* name, const char* art, int order);
  engine::SpriteRenderer* Pool(std::vector<engine::SpriteRenderer*>& pool, size_t i, const char* art);
  void Sync();
  engine::SpriteRenderer *main_ = nullptr, *second_ = nullptr, *third_ = nullptr;
  engine::LineRenderer* line_ = nullptr;
  std::vector<engine::SpriteRenderer*> parts_, effects_;
  bool built_ = false;
};

}  // namespace Quorvale::Monkey
