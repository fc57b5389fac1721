#include "games/rollball/RB_Tile.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/rollball/RB_Config.hpp"
#include "games/rollball/RB_GameManager.hpp"
#include "games/rollball/RB_SoundManager.hpp"
#include "games/rollball/rules/RB_Board.hpp"

namespace Quorvale::RollBall {
using namespace engine;

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kTurnSeconds = 0.1f;
}  // namespace

Vec2 RB_Tile::CellCorner(int32_t x, int32_t y) {
  const float unit = CONFIG::SIZEOFUNIT / 100.f;
  return Vec2{x * unit, y * unit} - CONFIG::offset;
}

Vec2 RB_Tile::CellCentre(int32_t x, int32_t y) {
  const float half = (RB_GameManager::Instance() ? RB_GameManager::Instance()->sizeOfUnit : 100) / 200.f;
  return CellCorner(x, y) + Vec2{half, half};
}

void RB_Tile::Start() {
  if (!sr) sr = object().GetComponent<SpriteRenderer>();
}

void RB_Tile::InitTile(int32_t id, int32_t t, int32_t x, int32_t y, bool isLocked) {
  ID = id;
  type = t;
  X = x;
  Y = y;
  locked = isLocked;
}

void RB_Tile::SetForceDirection(int32_t value) {
  SceneObject* mark = nullptr;
  switch (value) {
    case 1:
      mark = left;
      break;
    case 2:
      mark = right;
      break;
    case 3:
      mark = down;
      break;
    case 4:
      mark = up;
      break;
    default:
      return;
  }
  // A template without the named mark keeps its own setting.
  if (!mark) return;
  mark->SetActive(true);
  forceDirect = RB_Board::ArrowSide(value);
}

void RB_Tile::SetSprite(const SpriteRef& lockedSprite, const SpriteRef& unlockedSprite, bool lockedState) {
  if (!sr) sr = object().GetComponent<SpriteRenderer>();
  if (sr) sr->sprite = lockedState ? lockedSprite : unlockedSprite;
}

void RB_Tile::Move(int32_t targetX, int32_t targetY, bool sound) {
  if (locked) return;
  X = targetX;
  Y = targetY;
  const Vec2 to = CellCorner(targetX, targetY);
  Tweens::Kill(&transform(), true);
  Tweens::Move(transform(), {to.x, to.y, 0}, kSlideSeconds).SetEase(Ease::Linear);
  if (sound)
    if (auto* s = RB_SoundManager::Instance()) s->SlideSound();
}

void RB_Tile::OnStartClicked() {
  if (!canRotate || isShuff) return;
  isShuff = true;
  // Clockwise on screen is a negative angle.
  rotorAngle_ -= 90.f;
  if (rotateTransform)
    turn_ = Tweens::Rotate(*rotateTransform, rotorAngle_, kTurnSeconds).OnComplete([this] { isShuff = false; });
  else
    isShuff = false;
  if (auto* s = RB_SoundManager::Instance()) s->SlideSound();
}

void RB_Tile::OnBackRotate() {
  if (!canRotate) return;
  if (turn_) turn_.Kill(true);
  isShuff = false;
  rotorAngle_ += 90.f;
  if (rotateTransform) rotateTransform->SetLocalRotation(rotorAngle_);
}

}  // namespace Quorvale::RollBall
