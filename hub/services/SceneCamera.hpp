#pragma once
// The camera a scene is seen through, made as every game makes it.
#include <string>

#include "engine/core/Math.hpp"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace Quorvale {

class SceneCamera {
 public:
  // A new object `name` (under `parent`, else a root of the active scene) tagged "MainCamera", so that
  // Camera::main answers it, with an orthographic camera of `background` that shows `halfHeight` units
  // above and below its centre.
  static engine::Camera& Create(const std::string& name, engine::Color background, float halfHeight = 9.6f,
                                engine::SceneObject* parent = nullptr);
};

}  // namespace Quorvale
