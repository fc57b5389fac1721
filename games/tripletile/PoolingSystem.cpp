/*
 * Hands out tiles by a running index, building one when the index reaches the pool's end, and
 * picks merge effects by whether they are busy.
 */
#include "games/tripletile/PoolingSystem.hpp"

#include "engine/tween/Tweens.hpp"
#include "games/tripletile/MergeEffect.hpp"
#include "games/tripletile/Tile.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

Tile& PoolingSystem::GetNewTile() {
  if (index >= static_cast<int>(tilesPool.size())) {
    Tile& t = tilePrefab(object());
    t.object().SetActive(false);
    tilesPool.push_back(&t);
  }
  Tile& t = *tilesPool[static_cast<std::size_t>(index++)];
  t.transform().SetLocalScale(1.f);
  return t;
}

void PoolingSystem::ResetPool() {
  // Every tile ever handed out is reclaimed, so callers must drop their pointers before the next
  // GetNewTile.
  for (Tile* t : tilesPool) {
    Tweens::Kill(&t->transform());
    t->transform().SetParent(&transform(), false);
    t->object().SetActive(false);
  }
  index = 0;
}

MergeEffect& PoolingSystem::GetEffect(int type) {
  // An effect counts as busy only while both playing and active.
  for (MergeEffect* e : effectPool[type])
    if (!(e->isPlaying() && e->object().activeSelf())) return *e;
  MergeEffect& e = effects(object(), type);
  e.object().SetActive(false);
  effectPool[type].push_back(&e);
  return e;
}

}  // namespace Quorvale::Tesselot
