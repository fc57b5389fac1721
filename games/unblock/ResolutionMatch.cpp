/*
 * Leaves the portrait fitting to the hub's PortraitCamera and looks up the main camera only when
 * none was assigned.
 */
#include "games/unblock/ResolutionMatch.hpp"

#include "engine/render/Camera.hpp"
#include "hub/services/PortraitCamera.hpp"

namespace Quorvale::Unblock {

float ResolutionMatch::FitPortraitCamera(float width, float height) {
  return PortraitCamera::FitPortraitCamera(width, height);
}

void ResolutionMatch::Start() {
  if (!mCamera) mCamera = engine::Camera::main();
  PortraitCamera::Apply(mCamera);
}

}  // namespace Quorvale::Unblock
