#pragma once
// One car on the board. While held it follows the finger along its line within the cells the board
// leaves it free; a release turns the drag into a slide that the board decides at once, and the car
// then only animates to the cells the board gave it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Tween.hpp"
#include "games/unblock/rules/UnblockCarShape.hpp"
#include "games/unblock/rules/UnblockSlide.hpp"
#include "games/unblock/rules/Unblock_CarPosition.hpp"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

namespace Quorvale::Unblock {

class UnblockBoard;

class Unblock_Car : public engine::Behaviour {
 public:
  enum class TYPE : int32_t { HORIZONTAL = 0, VERTICLE = 1 };
  using Point = UnblockPoint;

  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kFlyOutSeconds = 1.f;
  static constexpr float kFlyOutDistance = 10.f;

  Unblock_CarPosition position;
  TYPE type = TYPE::HORIZONTAL;
  engine::SpriteRenderer* sr = nullptr;
  std::vector<Point> listPos;
  engine::Vec2 startPosition{};
  engine::Vec2 tmpPosition{};
  bool selected = false;
  int32_t Left = 0, Right = 0, Up = 0, Down = 0;
  // The car's index in the level's car list, which is also its index on the board.
  int32_t boardIndex = -1;
  // The rules' board of the running level, which decides every slide and the win; set by the level.
  UnblockBoard* board = nullptr;

  void Init(const Unblock_CarPosition& pos);
  // The car is picked: it stands on its cells and learns how far it may follow the finger.
  void OnStartMove();
  // While held: the car shows `along` world units of drag along its line, within its free cells.
  void OnMove(float along);
  // The release of a held car: `along` is the drag along its line in world units, and the car
  // settles on the nearest cell to it. Answers the cells it moved.
  int32_t Move(float along);
  // Slides by up to `move` cells along the axis; answers the cells actually moved.
  int32_t MoveMatrix(int32_t move);
  void ApplyPositionToMatrix();
  // At the end of a slide: when the rules call the level won, the car flies out and the win popup
  // opens.
  void CheckWinOfMainCar();
  int32_t GetSize() const;
  bool horizontal() const { return type == TYPE::HORIZONTAL; }
  bool sliding() const { return slide_.IsActive(); }
  bool flyingOut() const { return flyOut_.IsActive(); }
  // Ends a slide under way at once, on the cells the board gave it.
  void FinishSlide();
  // Stops every tween of the car (set-up of a new level).
  void StopTweens();
  // The world point of a cell's lower-left corner, for a board centred on `boardCenter`.
  static engine::Vec2 CellToWorld(engine::Vec2 boardCenter, int32_t x, int32_t y);
  // Where the board lies: set when the level places the car.
  engine::Vec2 boardCenter{};

  void SetPosition(engine::Vec2 pos) { startPosition = pos; }
  engine::Vec2 GetPosition() const { return startPosition; }

  void OnDisable() override;

 private:
  engine::Vec3 CellPosition() const;
  engine::Tween slide_;
  engine::Tween flyOut_;
  UnblockSlideRange held_{};  // the anchor positions the held car may show
};

}  // namespace Quorvale::Unblock
