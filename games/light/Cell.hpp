#pragma once
// One cell of the grid as shown: the board the manager holds turns its openings and floods the light;
// the cell shows its lit or unlit picture, and its picture follows a turn over 0.2 s.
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

class LightBoard;

class Cell : public engine::Behaviour {
 public:
  static constexpr float kTurnSeconds = 0.2f;

  engine::Transform* contentRotate = nullptr;
  engine::SpriteRenderer* tubeSprite = nullptr;
  engine::SpriteRef on, off;
  int32_t numberOfRotate = 1;
  bool hasWater = false;
  bool isSource = false;
  int32_t ID = 0;
  int32_t x = 0, y = 0;
  bool isShuffing = false;
  // The board whose cell (x, y) this shows; the grid that lays the cell out sets it.
  const LightBoard* board = nullptr;

  virtual void Init(int32_t id, int32_t cx, int32_t cy);
  virtual void FillWater();
  virtual void OutWater();
  // The bulb's pulse when the level is won; none for other cells.
  virtual engine::Tween ScaleFilled();

  // The build-time turn: `rotate` quarter turns, shown over 0.2 s the shorter way.
  void Init(int rotate);
  // The board turned the cell: the picture follows, and the cell takes no tap until it has.
  void ShowTurn();
  bool CheckFilled() const { return hasWater; }
  // The openings as the board holds them now.
  Openings direction() const;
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
