#pragma once
// The hub services the game calls (advertising, analytics, message popup), in one place, each a
// no-op while the service is missing.
#include <functional>
#include <string>

#include "engine/core/Bound.hpp"

namespace Quorvale::PinPull {

class PinPullServices {
 public:
  static void HideBanner();
  static void ShowBanner(bool load, bool hide);
  static void OpenFullAdsOnReplay();
  static void OpenFullAdsBySeconds();
  static bool OpenRewardedAd(engine::Bound<void()> reward, bool showToast, bool isPriority);
  static bool IsDebug();
  static void OnPlayingGame(int level);
  static void OnWinGame(int level);
  static void OnLoseGame(int level);
};

}  // namespace Quorvale::PinPull
