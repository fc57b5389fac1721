/*
 * Drives one tile's images and its links to a shape and a square. The square's side of settling
 * and unlinking is reached through the squareWays function pointers, and both are skipped when the
 * tile has no square. Because tiles are reused, OnEnable restores the visuals and OnDisable drops
 * both links.
 */
#include "games/blockfit/ShapeTile.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvale::BlockFit {
using namespace engine;

void ShapeTile::SetImage(const SpriteRef& sprite) {
  if (image) image->sprite = sprite;
  if (highLight) highLight->sprite = sprite;
  spriteOrigin = sprite;
}

void ShapeTile::SetNativeSize() {
  if (image && image->sprite && rectTransform) rectTransform->SetSize(image->sprite->size);
}

void ShapeTile::ActiveShadow(bool active) {
  if (shadow) shadow->SetActive(active);
}

void ShapeTile::SetCanDrag(bool active) {
  if (!image) return;
  // Ends a fade still running, so that two fades don't pull the alpha towards different values.
  Tweens::Kill(image);
  Tweens::Fade(*image, active ? 0.7f : 1.f, 0.1f);
}

void ShapeTile::HighLight(bool active, const SpriteRef& sprite) {
  if (!highLight) return;
  if (active && sprite) highLight->sprite = sprite;
  highLight->object().SetActive(active);
}

void ShapeTile::ChangeGray() {
  if (grayTile) Tweens::Fade(*grayTile, 1.f, 0.3f);
}

// The shrink ends after 0.5 s and its callback kills the one-second spin, then resets the angle
// for reuse. While isDestroyed is set, SquareBoard::ChildTile passes over the tile. The callback
// holds a Ref because the tile may be gone by then.
void ShapeTile::DestroyTile() {
  isDestroyed = true;
  Tweens::Rotate(transform(), transform().localRotation() + 360.f, 1.f, AngleMode::AsGiven);
  Ref<ShapeTile> self(this);
  Tweens::Scale(transform(), 0.f, 0.5f).OnComplete([self] {
    if (!self) return;
    self->isDestroyed = false;
    Tweens::Kill(&self->transform());
    self->transform().SetLocalEulerAngles({});
    if (self->putBack) self->putBack(*self);
    self->object().SetActive(false);
  });
}

void ShapeTile::SetNewPosition() {
  if (currentSquare && squareWays.settle) squareWays.settle(*this);
}

void ShapeTile::ReleaseSquare() {
  if (currentSquare && squareWays.unlink) squareWays.unlink(*this);
  // Cleared after unlink, as SquareBoard::Unlink finds the square through this very link.
  currentSquare = nullptr;
}

void ShapeTile::OnEnable() {
  isDestroyed = false;
  // A replay may take a tile back while the ended game's gray fade still runs on it.
  if (grayTile) {
    Tweens::Kill(grayTile);
    grayTile->color.a = 0.f;
  }
  if (highLight) highLight->object().SetActive(false);
  if (image) {
    Tweens::Kill(image);
    image->color.a = 1.f;
  }
}

void ShapeTile::OnDisable() {
  shape = nullptr;
  ReleaseSquare();
}

}  // namespace Quorvale::BlockFit
