#pragma once
// The pool of car objects: a level takes its cars in order after every car was taken back, so the
// pool grows to the largest level played and keeps those cars.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class SceneObject;
}

namespace Quorvale::Unblock {

class Unblock_Car;

class Unblock_Pooling : public engine::Behaviour {
 public:
  // Builds one car object under the given parent (the car template).
  std::function<Unblock_Car&(engine::SceneObject& parent)> carPrefabs;
  std::vector<Unblock_Car*> carList;
  size_t index = 0;

  static Unblock_Pooling* Instance();
  static void ResetStatics() { _instance = nullptr; }

  Unblock_Car* GetCar();
  void RePooling();

  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  static inline Unblock_Pooling* _instance = nullptr;
};

}  // namespace Quorvale::Unblock
