/*
 * Fills two queues with inactive dots and walls, lends them from the front and takes them back at
 * the rear. Init needs the data pointer, whose prefabs build the objects, and runs its filling
 * once. Pooling picks the queue by the Point's value, so that value must not change while an
 * object is lent out.
 */
#include "games/dotpath/PoolingSystem.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "games/dotpath/Point.hpp"

namespace Trazel {
using namespace engine;

void PoolingSystem::Init() {
  if (filled_ || !data) return;
  filled_ = true;
  auto make = [this](auto& prefab, int value, std::deque<SceneObject*>& queue, int count) {
    for (int i = 0; i < count; ++i) {
      SceneObject& o = prefab(object());
      o.transform().SetPosition({0, 0, 0});
      // The value set here later decides which queue the object returns to.
      if (Point* p = o.GetComponent<Point>()) {
        p->value = value;
        p->data = data;
      }
      o.SetActive(false);
      queue.push_back(&o);
    }
  };
  make(data->pointPrefab, 1, points, kPointCount);
  make(data->wallPrefab, -1, walls, kWallCount);
}

SceneObject* PoolingSystem::Take(std::deque<SceneObject*>& queue, Vec2 position) {
  // An active object at the front counts as still in use, so the caller gets null, just as with an
  // empty queue.
  if (queue.empty() || queue.front()->activeSelf()) return nullptr;
  SceneObject* o = queue.front();
  queue.pop_front();
  o->transform().SetPosition({position.x, position.y, 0});
  o->SetActive(true);
  return o;
}

SceneObject* PoolingSystem::Instantiate_Point(Vec2 position) { return Take(points, position); }
SceneObject* PoolingSystem::Instantiate_Wall(Vec2 position) { return Take(walls, position); }

void PoolingSystem::Pooling(SceneObject& go) {
  Point* p = go.GetComponent<Point>();
  if (!p) return;
  if (p->value == 1) {
    p->ResetSprite();
    Pooling_Point(go);
  } else if (p->value == -1) {
    Pooling_Wall(go);
  }
}

void PoolingSystem::Pooling_Point(SceneObject& go) {
  // The win listener goes before the object is hidden, so an idle dot keeps no subscription.
  if (Point* p = go.GetComponent<Point>()) p->Unsubscribe();
  go.SetActive(false);
  points.push_back(&go);
}

void PoolingSystem::Pooling_Wall(SceneObject& go) {
  if (Point* p = go.GetComponent<Point>()) p->Unsubscribe();
  go.SetActive(false);
  walls.push_back(&go);
}

}  // namespace Trazel
