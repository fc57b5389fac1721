/*
 * The player's setting gates only the start of a pulse; a cancel goes through even when it is off.
 */
#include "hub/services/Vibrator.hpp"

#include "engine/device/VibratorService.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale {

void Vibrator::Vibrate(long long miliseconds) {
  if (GM_Utils::vibrate) engine::VibratorService::Vibrate(miliseconds);
}

void Vibrator::Cancel() { engine::VibratorService::Cancel(); }

}  // namespace Quorvale
