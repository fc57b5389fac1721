#pragma once
// The dot and wall objects: 50 of each made when the board starts, lent out at each layout and
// given back when the grid is cleared. No grid object is made after start-up.
#include <deque>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "games/dotpath/DATA.hpp"

namespace engine {
class SceneObject;
}

namespace Trazel {

class PoolingSystem : public engine::SingletonComponent<PoolingSystem> {
 public:
  static constexpr int kPointCount = 50;
  static constexpr int kWallCount = 50;

  DATA* data = nullptr;
  std::deque<engine::SceneObject*> points;
  std::deque<engine::SceneObject*> walls;

  void Init();
  // The next idle object placed at the position and shown, or none when the pool is spent.
  engine::SceneObject* Instantiate_Point(engine::Vec2 position);
  engine::SceneObject* Instantiate_Wall(engine::Vec2 position);
  void Pooling(engine::SceneObject& go);
  void Pooling_Point(engine::SceneObject& go);
  void Pooling_Wall(engine::SceneObject& go);

  static void ResetStatics() { ResetInstance(); }

 private:
  engine::SceneObject* Take(std::deque<engine::SceneObject*>& queue, engine::Vec2 position);
  bool filled_ = false;
};

}  // namespace Trazel
