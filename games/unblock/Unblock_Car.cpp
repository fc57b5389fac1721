#include "games/unblock/Unblock_Car.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/unblock/UnBlock_UIController.hpp"
#include "games/unblock/Unblock_GameManager.hpp"
#include "games/unblock/Unblock_SoundManager.hpp"

namespace Quorvale::Unblock {
using namespace engine;

Vec2 Unblock_Car::CellToWorld(Vec2 boardCenter, int32_t x, int32_t y) {
  const float s = CONFIG::sizeOfOneUnit;
  return {boardCenter.x + static_cast<float>(x - Unblock_GameManager::WIDTH / 2) * s,
          boardCenter.y + static_cast<float>(y - Unblock_GameManager::HEIGHT / 2) * s};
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
  return static_cast<int32_t>((horizontal() ? s.x : s.y) / CONFIG::sizeOfOneUnit + 1e-3f);
}

void Unblock_Car::OnStartMove() {
  selected = true;
  UnblockFreeRange r = Unblock_GameManager::GetLeftRightUpDown(position.x, position.y, position.pType, GetSize());
  Left = r.Left;
  Right = r.Right;
  Up = r.Up;
  Down = r.Down;
}

void Unblock_Car::Move(float magnitude) {
  if (!selected) return;
  selected = false;
  // One cell per half a cell pitch of drag.
  const int32_t move = static_cast<int32_t>(magnitude / (CONFIG::sizeOfOneUnit * 0.5f));
  MoveMatrix(move);
  if (CONFIG::isInTutorial) {
    if (auto* gm = Unblock_GameManager::Instance()) {
      auto* step = gm->GetNowMovement();
      if (step && step->car == this && position.x == step->tarX && position.y == step->tarY)
        gm->DeleteFirstMovementInTutorial();
    }
  }
  if (move != 0)
    if (auto* sound = Unblock_SoundManager::Instance()) sound->SlideSound();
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
  if (boardIndex >= 0)
    if (auto m = Unblock_GameManager::board.Interpret(static_cast<size_t>(boardIndex), move))
      moved = Unblock_GameManager::board.Apply(*m);
  ApplyPositionToMatrix();
  Vec2 target = CellToWorld(boardCenter, position.x, position.y);
  Vec3 p = transform().position();
  if (moved != 0 && Unblock_GameManager::board.IsWinningCar(static_cast<size_t>(boardIndex)))
    if (auto* gm = Unblock_GameManager::Instance()) gm->MarkWon();
  slide_ =
      Tweens::Move(transform(), {target.x, target.y, p.z}, kSlideSeconds).BindLife(lifeAsVoid()).OnComplete([this] {
        CheckWinOfMainCar();
      });
  return moved;
}

void Unblock_Car::ApplyPositionToMatrix() {
  if (boardIndex < 0 || static_cast<size_t>(boardIndex) >= Unblock_GameManager::board.CarCount()) return;
  const Unblock_CarPosition& onBoard = Unblock_GameManager::board.Car(static_cast<size_t>(boardIndex));
  position.x = onBoard.x;
  position.y = onBoard.y;
  listPos = UnblockCarShape::Cells(position);
}

void Unblock_Car::CheckWinOfMainCar() {
  if (position.pType != UnblockCarShape::kMainType || position.x != UnblockCarShape::kExitColumn) return;
  if (flyOut_.IsActive()) return;
  Log::Debug("WIN");
  if (auto* gm = Unblock_GameManager::Instance()) gm->MarkWon();
  flyOut_ = Tweens::MoveX(transform(), transform().position().x + kFlyOutDistance, kFlyOutSeconds)
                .SetEase(Ease::InBack)
                .BindLife(lifeAsVoid())
                .OnComplete([] {
                  if (auto* ui = UnBlock_UIController::Instance()) ui->OpenWinUI();
                });
}

void Unblock_Car::OnDisable() { StopTweens(); }

}  // namespace Quorvale::Unblock
