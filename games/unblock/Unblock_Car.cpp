/*
 * Turns a drag on one car into a slide on the rules' board. OnStartMove fetches the free range,
 * OnMove shows the car within it, and Move rounds the drag to whole cells and hands them to
 * MoveMatrix. The board's answer is copied into position at once, and the tween only catches up
 * with it. The win is checked when that tween completes.
 */
#include "games/unblock/Unblock_Car.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/unblock/UnBlock_UIController.hpp"
#include "games/unblock/Unblock_Config.hpp"
#include "games/unblock/Unblock_SoundManager.hpp"
#include "games/unblock/rules/UnblockBoard.hpp"

namespace Quorvale::Unblock {
using namespace engine;

// Integer halves of the board size make cell (WIDTH / 2, HEIGHT / 2) start exactly at the centre;
// with a unit of 0.5, the cell two to its right starts 1.0 further on.
Vec2 Unblock_Car::CellToWorld(Vec2 boardCenter, int32_t x, int32_t y) {
  const float s = CONFIG::sizeOfOneUnit;
  return {boardCenter.x + static_cast<float>(x - UnblockBoard::WIDTH / 2) * s,
          boardCenter.y + static_cast<float>(y - UnblockBoard::HEIGHT / 2) * s};
}

void Unblock_Car::Init(const Unblock_CarPosition& pos) {
  position = pos;
  type = UnblockCarShape::AxisOf(pos.pType) == UnblockAxis::HORIZONTAL ? TYPE::HORIZONTAL : TYPE::VERTICLE;
  listPos = UnblockCarShape::Cells(pos);
  selected = false;
}

int32_t Unblock_Car::GetSize() const {
  if (!sr || !sr->sprite || CONFIG::sizeOfOneUnit <= 0) return UnblockCarShape::LengthOf(position.pType);
  Vec2 s = sr->localSize();
  // The small addition keeps rounding errors from losing a cell: a length of 2.9999 units would
  // otherwise be cut to 2 instead of 3.
  return static_cast<int32_t>((horizontal() ? s.x : s.y) / CONFIG::sizeOfOneUnit + 1e-3f);
}

Vec3 Unblock_Car::CellPosition() const {
  const Vec2 at = CellToWorld(boardCenter, position.x, position.y);
  return {at.x, at.y, transform().position().z};
}

void Unblock_Car::OnStartMove() {
  if (!board || boardIndex < 0) return;
  // A slide still under way ends on its cells, so the finger moves the car from there.
  FinishSlide();
  selected = true;
  UnblockFreeRange r = board->GetLeftRightUpDown(position.x, position.y, position.pType, GetSize());
  Left = r.Left;
  Right = r.Right;
  Up = r.Up;
  Down = r.Down;
  // OnMove clamps against this range of anchor cells, read once per pick.
  held_ = board->SlideRangeOf(static_cast<size_t>(boardIndex));
}

void Unblock_Car::OnMove(float along) {
  if (!selected) return;
  const float s = CONFIG::sizeOfOneUnit;
  const int32_t pos = horizontal() ? position.x : position.y;
  // The range is made relative to the car's own cell: at cell 2 with a range of 1 to 4 and a unit
  // of 1, a drag of 3 shows as 2 and a drag of -3 as -1.
  const float shown =
      std::clamp(along, static_cast<float>(held_.low - pos) * s, static_cast<float>(held_.high - pos) * s);
  Vec3 p = CellPosition();
  (horizontal() ? p.x : p.y) += shown;
  transform().SetPosition(p);
}

int32_t Unblock_Car::Move(float along) {
  if (!selected) return 0;
  selected = false;
  // The nearest cell to where the finger left the car: a drag one cell long moves one cell.
  const float s = CONFIG::sizeOfOneUnit;
  // Halves round away from zero: 0.4 of a cell gives 0, 0.6 gives 1 and -1.5 gives -2.
  const int32_t asked = s > 0 ? static_cast<int32_t>(std::lround(along / s)) : 0;
  // Called even for 0 cells, since the car may stand between cells and has to slide back.
  const int32_t moved = MoveMatrix(asked);
  if (moved != 0)
    if (auto* sound = Unblock_SoundManager::Instance()) sound->SlideSound();
  return moved;
}

void Unblock_Car::FinishSlide() {
  if (slide_.IsActive()) slide_.Complete();
}

void Unblock_Car::StopTweens() {
  slide_.Kill();
  flyOut_.Kill();
  Tweens::Kill(&transform());
}

int32_t Unblock_Car::MoveMatrix(int32_t move) {
  // A slide still under way ends on its cells first, so the next one starts from them.
  FinishSlide();
  int32_t moved = 0;
  if (board && boardIndex >= 0)
    if (auto m = board->Interpret(static_cast<size_t>(boardIndex), move)) moved = board->Apply(*m);
  // Must follow Apply and precede the tween, whose goal, CellPosition, is worked out from
  // position.
  ApplyPositionToMatrix();
  // From wherever the finger left it, onto the cells the board gave it.
  slide_ = Tweens::Move(transform(), CellPosition(), kSlideSeconds).BindLife(lifeAsVoid()).OnComplete([this] {
    CheckWinOfMainCar();
  });
  return moved;
}

void Unblock_Car::ApplyPositionToMatrix() {
  if (!board || boardIndex < 0 || static_cast<size_t>(boardIndex) >= board->CarCount()) return;
  const Unblock_CarPosition& onBoard = board->Car(static_cast<size_t>(boardIndex));
  position.x = onBoard.x;
  position.y = onBoard.y;
  listPos = UnblockCarShape::Cells(position);
}

void Unblock_Car::CheckWinOfMainCar() {
  if (!board || boardIndex < 0 || !board->IsWinningCar(static_cast<size_t>(boardIndex))) return;
  // A car already flying out must not start again, or the win popup could be opened twice.
  if (flyOut_.IsActive()) return;
  Log::Debug("WIN");
  flyOut_ = Tweens::MoveX(transform(), transform().position().x + kFlyOutDistance, kFlyOutSeconds)
                .SetEase(Ease::InBack)
                .BindLife(lifeAsVoid())
                .OnComplete([] {
                  if (auto* ui = UnBlock_UIController::Instance()) ui->OpenWinUI();
                });
}

void Unblock_Car::OnDisable() { StopTweens(); }

}  // namespace Quorvale::Unblock
