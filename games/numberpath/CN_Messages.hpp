#pragma once
// Texts shown both by the game screen and by its popups.

namespace Quorvale::ChainsNumber {

// The toast when no rewarded advertisement can be shown.
inline constexpr const char* kNoAdsText = "ADS is not available";

}  // namespace Quorvale::ChainsNumber
