/*
 * Hands the chosen camera, null included, to the shared portrait fit.
 */
#include "games/rollball/ResolutionMatch.hpp"

#include "hub/services/PortraitCamera.hpp"

namespace Quorvale::RollBall {

void ResolutionMatch::Match() { PortraitCamera::Apply(mCamera); }

}  // namespace Quorvale::RollBall
