/*
 * Sizes the camera once, in Start, from the screen's proportions.
 */
#include "games/slidingcars/ResolutionMatch.hpp"

#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"

namespace Quorvale::Unblock {

float ResolutionMatch::FitPortraitCamera(float width, float height) {
  if (height <= 0) return 9.6f;
  const float aspect = width / height;
  // Narrow screens keep 10.8 units of width: 1080 by 2400 has aspect 0.45 and gets size 12. At
  // 0.5625 both branches give 9.6.
  return aspect <= 0.5625f ? 10.8f / (2.f * aspect) : 9.6f;
}

void ResolutionMatch::Start() {
  if (!mCamera) mCamera = engine::Camera::main();
  if (!mCamera) return;
  mCamera->orthographicSize =
      FitPortraitCamera(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

}  // namespace Quorvale::Unblock
