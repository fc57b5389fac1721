/*
 * Hands out cars by position in carList, so RePooling has to come before a new level's first
 * GetCar.
 */
#include "games/unblock/Unblock_Pooling.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "games/unblock/Unblock_Car.hpp"

namespace Quorvale::Unblock {

Unblock_Car* Unblock_Pooling::GetCar() {
  if (index >= carList.size()) {
    // With no builder set the caller gets null.
    if (!carPrefabs) return nullptr;
    carList.push_back(&carPrefabs(object()));
  }
  Unblock_Car* car = carList[index++];
  car->object().SetActive(true);
  return car;
}

void Unblock_Pooling::RePooling() {
  index = 0;
  for (Unblock_Car* car : carList) car->object().SetActive(false);
}

}  // namespace Quorvale::Unblock
