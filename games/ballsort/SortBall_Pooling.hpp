#pragma once
// Tubes and balls handed out in order and never destroyed: each list grows to the largest board played.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace Quorvale::SortBall {

class SortBall_Pooling : public engine::Behaviour {
 public:
  static inline engine::Ref<SortBall_Pooling> Instance;  // tests false once its object is gone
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

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  engine::SceneObject& Get(std::vector<engine::SceneObject*>& list, int& index,
                           const std::function<void(engine::SceneObject&)>& prefab, const char* name);
};

}  // namespace Quorvale::SortBall
