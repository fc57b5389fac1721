/*
 * Hands out shapes and tiles, building one only when no free one is left. Being inactive in the
 * hierarchy is what marks an item as free, so a caller has to activate what it takes before asking
 * again.
 */
#include "games/blockfit/PoolingSystem.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/blockfit/Shape.hpp"
#include "games/blockfit/ShapeTile.hpp"

namespace Quorvale::BlockFit {
using namespace engine;

Shape* PoolingSystem::GetShape() {
  for (auto& s : shapes)
    if (s && !s->object().activeInHierarchy()) return s.get();
  if (!shapePrefab) return nullptr;
  Shape& s = shapePrefab(object());
  s.object().SetActive(false);
  Ref<PoolingSystem> self(this);
  // Shapes draw their tiles from this pool, through a Ref so that the call gives null once the
  // pool is gone.
  s.takeTile = [self]() -> ShapeTile* { return self ? self->GetTile() : nullptr; };
  shapes.emplace_back(s);
  return &s;
}

ShapeTile* PoolingSystem::GetTile() {
  for (auto& t : tiles)
    if (t && !t->object().activeInHierarchy() && !t->isDestroyed) return t.get();
  if (!tilePrefab) return nullptr;
  ShapeTile& t = tilePrefab(object());
  t.object().SetActive(false);
  Ref<PoolingSystem> self(this);
  t.putBack = [self](ShapeTile& tile) {
    if (self) tile.transform().SetParent(&self->transform(), false);
  };
  tiles.emplace_back(t);
  return &t;
}

SceneObject* PoolingSystem::GetEffectBreak(RectTransform& parent, Vec2 localPoint) {
  if (!effectBreak) return nullptr;
  return EffectPool::PlayAt("BlockPuzzle/BreakEffect", effectBreak, parent, localPoint);
}

// Inactive makes a shape or tile available again, and moving it under the pool takes it off its
// square or slot.
void PoolingSystem::ResetPooling() {
  for (auto& t : tiles)
    if (t) {
      t->object().SetActive(false);
      t->transform().SetParent(&transform(), false);
    }
  for (auto& s : shapes)
    if (s) {
      s->object().SetActive(false);
      s->transform().SetParent(&transform(), false);
    }
}

}  // namespace Quorvale::BlockFit
