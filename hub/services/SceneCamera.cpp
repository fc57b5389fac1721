/*
 * Builds a scene's camera object in one call and returns the camera, so that the caller can adjust
 * it further.
 */
#include "hub/services/SceneCamera.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"

namespace Quorvale {

engine::Camera& SceneCamera::Create(const std::string& name, engine::Color background, float halfHeight,
                                    engine::SceneObject* parent) {
  engine::SceneObject& o = parent ? engine::SceneObject::Create(name, *parent) : engine::SceneObject::Create(name);
  o.SetTag("MainCamera");
  auto& camera = o.AddComponent<engine::Camera>();
  // Half of the visible height: the default 9.6 shows 19.2 units from bottom to top.
  camera.orthographicSize = halfHeight;
  camera.backgroundColor = background;
  return camera;
}

}  // namespace Quorvale
