#pragma once
// One tile on the board: its drawing, its arrow marks, and the slide and turn animations. Where it
// stands, which way it opens and how it is turned are read from the rules' board; the tile keeps no
// copy of them, so what is drawn cannot drift from what the walk sees.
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

class RB_Board;
struct RB_TileState;

class RB_Tile : public engine::Behaviour {
 public:
  engine::SceneObject* left = nullptr;
  engine::SceneObject* up = nullptr;
  engine::SceneObject* right = nullptr;
  engine::SceneObject* down = nullptr;
  std::vector<engine::Transform*> listPoints;
  engine::Vec2 position{};
  engine::SpriteRenderer* sr = nullptr;
  bool canRotate = false;
  engine::Transform* rotateTransform = nullptr;
  bool isShuff = false;
  // The rules' board of the running level and the tile's place in it, set when the board is built.
  const RB_Board* board = nullptr;
  int boardIndex = -1;

  // The tile as the rules' board has it now (a blank state while it is on no board).
  const RB_TileState& state() const;
  int32_t ID() const;
  int32_t X() const;
  int32_t Y() const;
  int32_t type() const;
  const std::array<int, 4>& direction() const;  // left, up, right, down: 1 open
  bool locked() const;
  bool finishTile() const;
  int32_t forceDirect() const;

  void Start() override;
  void SetForceDirection(int32_t value);
  void SetSprite(const engine::SpriteRef& lockedSprite, const engine::SpriteRef& unlockedSprite, bool lockedState);
  // Slides over 0.2 s to the cell the rules' board gives it, with the slide sound when asked.
  void Move(bool sound);
  // The tap turn's animation and sound, to the turn the rules' board now gives it.
  void OnStartClicked();
  // The undo of a turn: the graphic shows the rules' turn at once.
  void OnBackRotate();
  void OnExitClicked() {}

  bool IsFinish() const { return finishTile(); }
  bool IsLocked() const { return locked(); }
  engine::Vec2 GetPosInBoard() const { return {static_cast<float>(X()), static_cast<float>(Y())}; }
  // World position of a cell's lower-left corner (its centre is the manager's: half a tile is its setting).
  static engine::Vec2 CellCorner(int32_t x, int32_t y);

 private:
  // The turning part's angle at rest for the rules' quarter turns.
  float RestAngle() const;
  engine::Tween turn_;
};

}  // namespace Quorvale::RollBall
