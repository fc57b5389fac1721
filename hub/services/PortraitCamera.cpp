/*
 * Derives an orthographic size from the screen's shape and sets it on a camera, together with a
 * callback that applies the same rule again.
 */
#include "hub/services/PortraitCamera.hpp"

#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"

namespace Quorvale {

float PortraitCamera::FitPortraitCamera(float width, float height) {
  if (height <= 0) return 9.6f;
  const float aspect = width / height;
  // At 1080 x 2400 the aspect is 0.45, giving 10.8 / 0.9 = 12; at exactly 0.5625 both branches
  // give 9.6.
  return aspect <= 0.5625f ? 10.8f / (2.f * aspect) : 9.6f;
}

void PortraitCamera::Apply(engine::Camera* camera) {
  if (!camera) camera = engine::Camera::main();
  if (!camera) return;
  camera->orthographicSize =
      FitPortraitCamera(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  camera->fitToScreen = [](engine::Camera& c) { Apply(&c); };
}

}  // namespace Quorvale
