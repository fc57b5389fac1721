#pragma once
// The pools of tiles and of merge effects; found in the scene, or made when missing.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/SingletonComponent.hpp"

namespace Quorvale::Tesselot {

class Tile;
class MergeEffect;

class PoolingSystem : public engine::SingletonComponent<PoolingSystem, engine::FindOrCreate> {
 public:
  std::function<Tile&(engine::SceneObject& parent)> tilePrefab;
  std::vector<Tile*> tilesPool;
  int index = 0;
  std::function<MergeEffect&(engine::SceneObject& parent, int style)> effects;
  std::map<int, std::vector<MergeEffect*>> effectPool;

  Tile& GetNewTile();
  void ResetPool();
  MergeEffect& GetEffect(int type);
};

}  // namespace Quorvale::Tesselot
