#pragma once
// What the game asks of the hub: banners, interstitials and rewarded advertisements, analytics and
// the crash log, the rate flag and the way back. Each call does nothing when the hub part is missing.
#include <functional>
#include <string>

#include "engine/core/Bound.hpp"

namespace Trazel {

class HubLink {
 public:
  static void ShowBanner();           // the banner requested earlier
  static void RequestHiddenBanner();  // a new banner, kept hidden
  static void OpenFullAdsBySeconds();
  // False when no rewarded advertisement is ready (or no manager runs).
  static bool OpenRewardedAd(engine::Bound<void()> reward);
  static void OnPlayingGame(const std::string& game, int level);
  static void OnWinGame(const std::string& game, int level);
  static void OnLoseGame(const std::string& game, int level);
  static void LogException(const std::string& text);
  static void ReturnToHub();
};

}  // namespace Trazel
