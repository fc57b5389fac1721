/*
 * Keeps a cell's pictures in step with the board: water state picks the sprite, and turns add up
 * in one target angle that the tween follows. The openings are read from the board, so the
 * picture's angle has no say in play.
 */
#include "games/light/Cell.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/light/rules/LightBoard.hpp"

namespace Quorvale::Brenlow::Puzzle {
using namespace engine;

void Cell::Init(int32_t id, int32_t cx, int32_t cy) {
  ID = id;
  x = cx;
  y = cy;
  hasWater = isSource;
  // The virtual call reaches CellDestination::OutWater too, which also darkens the bulb.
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
  // The angle is never wrapped. After a build-time Init(3) it is -270, reached the shorter way;
  // the next tap aims for -360 and is shown as given, another -90.
  Tweens::Rotate(*contentRotate, angle_, kTurnSeconds, shortest ? AngleMode::Shortest : AngleMode::AsGiven)
      .SetEase(Ease::Linear);
}

void Cell::Init(int rotate) {
  angle_ -= 90.f * static_cast<float>(rotate);
  TurnPicture(true);
}

void Cell::ShowTurn() {
  isShuffing = true;
  angle_ -= 90.f * static_cast<float>(numberOfRotate);
  TurnPicture(false);
  Tweens::DelayedCall(*this, kTurnSeconds, [this] { isShuffing = false; });
}

Openings Cell::direction() const {
  if (!board || !board->InGrid(x, y) || !board->At(x, y)) return {0, 0, 0, 0};
  return board->At(x, y)->openings;
}

void CellDestination::Init(int32_t id, int32_t cx, int32_t cy) {
  Cell::Init(id, cx, cy);
  // Needed for a destination that is also a source, where the base Init skips OutWater.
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
