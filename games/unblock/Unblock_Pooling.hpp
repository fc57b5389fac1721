#pragma once
// The pool of car objects: a level takes its cars in order after every car was taken back, so the
// pool grows to the largest level played and keeps those cars.
#include <functional>
#include <vector>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class SceneObject;
}

namespace Quorvale::Unblock {

class Unblock_Car;

class Unblock_Pooling : public engine::SingletonComponent<Unblock_Pooling, engine::LatestOrFound> {
 public:
  // Builds one car object under the given parent (the car template).
  std::function<Unblock_Car&(engine::SceneObject& parent)> carPrefabs;
  std::vector<Unblock_Car*> carList;
  size_t index = 0;

  static void ResetStatics() { ResetInstance(); }

  Unblock_Car* GetCar();
  void RePooling();
};

}  // namespace Quorvale::Unblock
