#pragma once
// Tubes and balls handed out in order and never destroyed: each list grows to the largest board played.
#include <functional>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace Quorvale::SortBall {

class SortBall_Pooling : public engine::SingletonComponent<SortBall_Pooling, engine::LatestOnWake> {
 public:
  // The ball and tube templates: fill a fresh object under the pool.
  std::function<void(engine::SceneObject&)> ballPrefabs;
  std::function<void(engine::SceneObject&)> tubePrefabs;
  std::vector<engine::SceneObject*> ballsList;
  std::vector<engine::SceneObject*> tubesList;
  int indexBall = 0;
  int indexTube = 0;

  engine::SceneObject& GetTube();
  engine::SceneObject& GetBall();
  void ResetPool();

 private:
  engine::SceneObject& Get(std::vector<engine::SceneObject*>& list, int& index,
                           const std::function<void(engine::SceneObject&)>& prefab, const char* name);
};

}  // namespace Quorvale::SortBall
