#include "games/light/Cell.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/SoundManager.hpp"

namespace Quorvale::Brenlow::Puzzle {
using namespace engine;

void Cell::Init(int32_t id, int32_t cx, int32_t cy) {
  ID = id;
  x = cx;
  y = cy;
  hasWater = isSource;
  if (!isSource) OutWater();
}

void Cell::FillWater() {
  hasWater = true;
  if (!isSource && tubeSprite) tubeSprite->sprite = on;
}

void Cell::OutWater() {
  hasWater = false;
  if (!isSource && tubeSprite) tubeSprite->sprite = off;
}

Tween Cell::ScaleFilled() { return {}; }

void Cell::Start() {
  if (!isSource) OutWater();
}

void Cell::TurnPicture(bool shortest) {
  if (!contentRotate) return;
  // Always toward the angle the turns so far add up to, so a turn that starts while the build-time
  // turn is still running ends where the openings are.
  Tweens::Kill(contentRotate);
  Tweens::Rotate(*contentRotate, angle_, kTurnSeconds, shortest ? AngleMode::Shortest : AngleMode::AsGiven)
      .SetEase(Ease::Linear);
}

void Cell::Init(int rotate) {
  angle_ -= 90.f * static_cast<float>(rotate);
  direction = Turn(direction, rotate);
  TurnPicture(true);
}

void Cell::Rotate(bool init) {
  if (isShuffing) return;
  if (!init) {
    if (auto* s = SoundManager::Instance()) s->SlideSound();
    PuzzleManager::COUNTING(PuzzleManager::counting + 1);
  }
  isShuffing = true;
  angle_ -= 90.f * static_cast<float>(numberOfRotate);
  direction = Turn(direction, numberOfRotate);
  TurnPicture(false);
  Tweens::DelayedCall(*this, kTurnSeconds, [this] { isShuffing = false; });
}

bool Cell::CheckConnect(Cell& next) {
  int side = -1;
  if (next.x == x - 1 && next.y == y) side = kLeft;
  if (next.x == x + 1 && next.y == y) side = kRight;
  if (next.x == x && next.y == y - 1) side = kDown;
  if (next.x == x && next.y == y + 1) side = kUp;
  if (side < 0) return false;
  if (direction[static_cast<std::size_t>(side)] != 1 || next.direction[static_cast<std::size_t>(Opposite(side))] != 1)
    return false;
  next.FillWater();
  return true;
}

void CellDestination::Init(int32_t id, int32_t cx, int32_t cy) {
  Cell::Init(id, cx, cy);
  if (lightSr) lightSr->sprite = offLight;
}

void CellDestination::FillWater() {
  Cell::FillWater();
  if (lightSr) lightSr->sprite = onLight;
}

void CellDestination::OutWater() {
  Cell::OutWater();
  if (lightSr) lightSr->sprite = offLight;
}

Tween CellDestination::ScaleFilled() {
  if (!lightSr) return {};
  Transform& lamp = lightSr->transform();
  Tween up = Tweens::Scale(lamp, 1.2f, 0.2f);
  up.OnComplete([&lamp, life = lightSr->object().lifeAsVoid()] {
    if (!life.expired()) Tweens::Scale(lamp, 1.f, 0.2f);
  });
  return up;
}

}  // namespace Quorvale::Brenlow::Puzzle
