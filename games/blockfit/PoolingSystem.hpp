#pragma once
// Pools of shapes and tiles, made on demand from their builders and kept under the pool's object, and
// the break effect, played through the engine's effect pool inside the board.
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/fx/EffectPool.hpp"

namespace engine {
class RectTransform;
}

namespace Quorvale::BlockFit {

class Shape;
class ShapeTile;

class PoolingSystem : public engine::SingletonComponent<PoolingSystem> {
 public:
  std::function<Shape&(engine::SceneObject& parent)> shapePrefab;
  std::function<ShapeTile&(engine::SceneObject& parent)> tilePrefab;
  engine::EffectPool::Builder effectBreak;
  std::vector<engine::Ref<Shape>> shapes;
  std::vector<engine::Ref<ShapeTile>> tiles;

  Shape* GetShape();
  ShapeTile* GetTile();
  // Plays a break effect inside `parent`, at `localPoint` of its space.
  engine::SceneObject* GetEffectBreak(engine::RectTransform& parent, engine::Vec2 localPoint);
  void ResetPooling();

  std::string TypeName() const override { return "PoolingSystem"; }
};

}  // namespace Quorvale::BlockFit
