/*
 * Hands out tubes and balls from two growing lists, where the objects before each index are in use
 * and the rest are free. ResetPool frees them all at once, so a reference kept from before it may
 * be handed out again.
 */
#include "games/ballsort/SortBall_Pooling.hpp"

#include "games/ballsort/SortBall_BallAgent.hpp"

namespace Quorvale::SortBall {

engine::SceneObject& SortBall_Pooling::Get(std::vector<engine::SceneObject*>& list, int& index,
                                           const std::function<void(engine::SceneObject&)>& prefab, const char* name) {
  // Only a fresh object goes through the template; a reused one keeps whatever its last use left
  // on it.
  if (index == static_cast<int>(list.size())) {
    engine::SceneObject& o = engine::SceneObject::Create(name + std::to_string(list.size()), object());
    if (prefab) prefab(o);
    list.push_back(&o);
  }
  engine::SceneObject& o = *list[static_cast<std::size_t>(index++)];
  o.SetActive(true);
  return o;
}

engine::SceneObject& SortBall_Pooling::GetTube() { return Get(tubesList, indexTube, tubePrefabs, "Tube"); }
engine::SceneObject& SortBall_Pooling::GetBall() { return Get(ballsList, indexBall, ballPrefabs, "Ball"); }

void SortBall_Pooling::ResetPool() {
  indexBall = indexTube = 0;
  for (engine::SceneObject* o : ballsList) {
    if (auto* b = o->GetComponent<SortBall_BallAgent>()) b->Settle();
    o->transform().SetParent(&transform());
    o->SetActive(false);
  }
  for (engine::SceneObject* o : tubesList) {
    o->transform().SetParent(&transform());
    o->SetActive(false);
  }
}

}  // namespace Quorvale::SortBall
