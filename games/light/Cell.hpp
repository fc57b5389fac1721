#pragma once
// One cell of the grid: its openings turn with it, and it shows its lit or unlit picture. The turn of
// the openings happens at once; the picture follows over 0.2 s.
#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tween.hpp"
#include "games/light/rules/LightCellCatalogue.hpp"

namespace engine {
class Transform;
class SpriteRenderer;
}  // namespace engine

namespace Quorvale::Brenlow::Puzzle {

class Cell : public engine::Behaviour {
 public:
  static constexpr float kTurnSeconds = 0.2f;

  engine::Transform* contentRotate = nullptr;
  engine::SpriteRenderer* tubeSprite = nullptr;
  engine::SpriteRef on, off;
  int32_t numberOfRotate = 1;
  Openings direction{0, 0, 0, 0};
  bool hasWater = false;
  bool isSource = false;
  int32_t ID = 0;
  int32_t x = 0, y = 0;
  bool isShuffing = false;

  virtual void Init(int32_t id, int32_t cx, int32_t cy);
  virtual void FillWater();
  virtual void OutWater();
  // The bulb's pulse when the level is won; none for other cells.
  virtual engine::Tween ScaleFilled();

  // The build-time turn: `rotate` quarter turns, shown over 0.2 s the shorter way.
  void Init(int rotate);
  // The player's turn; `init` false sounds and counts it. Nothing while a turn is running.
  void Rotate(bool init);
  bool CheckFilled() const { return hasWater; }
  // Light passes to a 4-neighbour when both face each other; it lights `next` when it does.
  bool CheckConnect(Cell& next);
  // The angle the picture ends at after the turns so far.
  float targetAngle() const { return angle_; }

  void Start() override;

 private:
  void TurnPicture(bool shortest);
  float angle_ = 0;
};

class CellDestination : public Cell {
 public:
  engine::SpriteRenderer* lightSr = nullptr;
  engine::SpriteRef onLight, offLight;
  bool isStillOn = false;

  void Init(int32_t id, int32_t cx, int32_t cy) override;
  void FillWater() override;
  void OutWater() override;
  engine::Tween ScaleFilled() override;
  using Cell::Init;
};

}  // namespace Quorvale::Brenlow::Puzzle
