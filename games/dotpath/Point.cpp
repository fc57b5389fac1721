#include "games/dotpath/Point.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/dotpath/Board.hpp"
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
  positionSpace = WorldOf(transform());
  positionAll = Position(position, positionSpace);
}

void Point::setPosition(int x, int y) {
  column = x;
  row = y;
  position = Vec2{static_cast<float>(x), static_cast<float>(y)};
  positionSpace = WorldOf(transform());
  positionAll = Position(position, positionSpace);
  if (!subscribed()) {
    overId_ = GameManager::over.AddListener([this] { End(); });
    overRound_ = GameManager::overRound;
  }
}

// The win clears the event: a subscription from before the last clear is gone.
bool Point::subscribed() const { return overId_ != 0 && overRound_ == GameManager::overRound; }

void Point::Unsubscribe() {
  if (subscribed()) GameManager::over.RemoveListener(overId_);
  overId_ = 0;
  Tweens::Kill(&transform());
  transform().SetLocalScale({1, 1, 1});
}

void Point::OnDestroy() {
  if (subscribed()) GameManager::over.RemoveListener(overId_);
  overId_ = 0;
  Tweens::Kill(&transform());
}

void Point::Touch() {
  Line* line = Line::Instance();
  if (!line || !Board::First) return;
  const Vec2 end = Board::currentPoint();
  if (position.x == end.x && position.y == end.y) return;
  line->AddNewPoint(positionAll, [this] { ApplySpriteVisted(); });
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
  if (Board* b = Board::Instance(); b && sr) sr->sprite = b->data.visitedSprite;
}

void Point::ResetSprite() {
  if (Board* b = Board::Instance(); b && sr) sr->sprite = b->data.pointSprite;
}

}  // namespace Trazel
