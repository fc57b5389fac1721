#pragma once
// The hub services the game calls (advertising, analytics, toast, the way home), in one place.
#include <functional>
#include <string>

#include "engine/core/Bound.hpp"

namespace Quorvale::Unblock {

class HubLink {
 public:
  // The toast of a rewarded advertisement that is not ready, wherever the game asks for one.
  static constexpr const char* kNoAdsText = "ADS is not available";

  static void ShowBanner();
  static void OpenFullAdsBySeconds();
  static void OpenFullAdsOnReplay();
  // False when no rewarded advertisement is ready; the action runs once the player earned it.
  static bool OpenRewardedAd(engine::Bound<void()> action);
  static void OnPlayingGame(const std::string& game, int level);
  static void OnWinGame(const std::string& game, int level);
  static void ShowToast(const std::string& text);
  static void SetEventRecentGame(const std::string& game);
  // Runs the hub's return action, when the hub has set it.
  static void ReturnToHub();
};

}  // namespace Quorvale::Unblock
