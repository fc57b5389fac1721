/*
 * Keeps a grid object's cell and world position together and turns pointer events into requests to
 * the line, which gets callbacks that switch this object's sprite. setPosition hooks End to the
 * win event, and Unsubscribe and OnDestroy unhook it through the stored id. The swell and the
 * pulse share the transform as tween target, so starting one ends the other.
 */
#include "games/dotpath/Point.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/dotpath/DATA.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/Line.hpp"

namespace Trazel {
using namespace engine;

namespace {
Vec2 WorldOf(const Transform& t) {
  const Vec3 p = t.position();
  return {p.x, p.y};
}
}  // namespace

void Point::Start() {
  // The world position is read again here, while the cell keeps whatever setPosition stored.
  positionSpace = WorldOf(transform());
  positionAll = Position(position, positionSpace);
}

void Point::setPosition(int x, int y) {
  column = x;
  row = y;
  position = Vec2{static_cast<float>(x), static_cast<float>(y)};
  positionSpace = WorldOf(transform());
  positionAll = Position(position, positionSpace);
  // One pulse however often the dot is laid out: an earlier listener is dropped first (after the
  // win cleared the event its id is simply gone, and the event's ids are never reused).
  if (overId_ != 0) GameManager::over.RemoveListener(overId_);
  // The listener holds a bare pointer to this object, so its id must be kept until Unsubscribe or
  // OnDestroy removes it.
  overId_ = GameManager::over.AddListener([this] { End(); });
}

void Point::Unsubscribe() {
  if (overId_ != 0) GameManager::over.RemoveListener(overId_);
  overId_ = 0;
  Tweens::Kill(&transform());
  // A tween killed halfway can leave the dot swollen, so the scale is put back before its next
  // use.
  transform().SetLocalScale({1, 1, 1});
}

void Point::OnDestroy() {
  if (overId_ != 0) GameManager::over.RemoveListener(overId_);
  overId_ = 0;
  Tweens::Kill(&transform());
}

void Point::Touch() {
  // The sprite change travels as a callback, leaving the line to decide when it runs.
  if (Line* line = Line::Instance()) line->HeldOver(positionAll, [this] { ApplySpriteVisted(); });
}

void Point::OnPointerDown2D() {
  GameManager* game = GameManager::Instance();
  Line* line = Line::Instance();
  if (!game || !line || !game->start || game->win) return;
  line->DeletePointsFormAPoint(positionAll, [this] { ResetSprite(); });
}

void Point::OnPointerEnter2D() {
  if (value != 1) return;
  Tweens::Kill(&transform());
  transform().SetLocalScale({1, 1, 1});
  Tweens::Sequence(&object())
      .Append(Tweens::Scale(transform(), 1.2f, 0.2f))
      .Append(Tweens::Scale(transform(), 1.f, 0.2f))
      .SetTarget(&transform());
}

void Point::End() {
  if (value != 1 || !object().activeInHierarchy()) return;
  Tweens::Kill(&transform());
  transform().SetLocalScale({1, 1, 1});
  Tweens::Sequence(&object())
      .Append(Tweens::Scale(transform(), 1.3f, 0.1f))
      .Append(Tweens::Scale(transform(), 1.f, 0.2f))
      .SetTarget(&transform());
}

void Point::ApplySpriteVisted() {
  if (data && sr) sr->sprite = data->visitedSprite;
}

void Point::ResetSprite() {
  if (data && sr) sr->sprite = data->pointSprite;
}

}  // namespace Trazel
