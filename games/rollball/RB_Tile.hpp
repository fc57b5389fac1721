#pragma once
// One tile on the board: its drawing, its arrow marks, and the slide and turn animations. Where it
// stands and which way it opens is the rules' board; the manager copies that in after every move.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Quorvale::RollBall {

class RB_Tile : public engine::Behaviour {
 public:
  int32_t ID = 0, X = 0, Y = 0, type = 0;
  engine::SceneObject* left = nullptr;
  engine::SceneObject* up = nullptr;
  engine::SceneObject* right = nullptr;
  engine::SceneObject* down = nullptr;
  std::array<int, 4> direction{0, 0, 0, 0};  // left, up, right, down: 1 open
  std::vector<engine::Transform*> listPoints;
  engine::Vec2 position{};
  bool locked = false;
  engine::SpriteRenderer* sr = nullptr;
  bool finishTile = false;
  bool canRotate = false;
  engine::Transform* rotateTransform = nullptr;
  int32_t forceDirect = -1;
  bool isShuff = false;
  int boardIndex = -1;  // the tile's place in the rules' board

  void Start() override;
  void SetForceDirection(int32_t value);
  void SetSprite(const engine::SpriteRef& lockedSprite, const engine::SpriteRef& unlockedSprite, bool lockedState);
  // Slides to the cell over 0.2 s (a locked tile stays), with the slide sound when asked.
  void Move(int32_t targetX, int32_t targetY, bool sound);
  // The tap turn's animation and sound; the openings are the rules' to change.
  void OnStartClicked();
  // The undo of a turn: the graphic turns back at once.
  void OnBackRotate();
  void OnExitClicked() {}

  void InitTile(int32_t id, int32_t t, int32_t x, int32_t y, bool isLocked);
  void SetFinish(bool x) { finishTile = x; }
  bool IsFinish() const { return finishTile; }
  bool IsLocked() const { return locked; }
  engine::Vec2 GetPosInBoard() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
  // World position of a cell's lower-left corner, and of its centre.
  static engine::Vec2 CellCorner(int32_t x, int32_t y);
  static engine::Vec2 CellCentre(int32_t x, int32_t y);

 private:
  float rotorAngle_ = 0;  // where the turning part comes to rest
  engine::Tween turn_;
};

}  // namespace Quorvale::RollBall
