/*
 * Falls back to the main camera when none was set, then has PortraitCamera fit it.
 */
#include "games/onestroke/OneStroke_ResolutionMatch.hpp"

#include "engine/render/Camera.hpp"
#include "hub/services/PortraitCamera.hpp"

namespace Quorvale::OneStroke {

void OneStroke_ResolutionMatch::Start() {
  if (!mCamera) mCamera = engine::Camera::main();
  PortraitCamera::Apply(mCamera);
}

}  // namespace Quorvale::OneStroke
