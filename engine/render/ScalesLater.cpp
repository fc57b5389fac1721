/*
 * Lists on an object the scales it will rest at later, adding the component when needed; a scale
 * equal in both x and y is not added again.
 */
#include "engine/render/ScalesLater.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"

namespace engine {

void ScalesLater::Add(SceneObject& object, Vec2 scale) {
  ScalesLater* later = object.GetComponent<ScalesLater>();
  if (!later) later = &object.AddComponent<ScalesLater>();
  auto same = [scale](Vec2 s) { return s.x == scale.x && s.y == scale.y; };
  if (std::none_of(later->scales.begin(), later->scales.end(), same)) later->scales.push_back(scale);
}

}  // namespace engine
