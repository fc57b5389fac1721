/*
 * Passes the game's calls on to the hub's services. Advertising and toast calls first test for a
 * live instance and do nothing without one, while analytics and hub calls go straight to static
 * functions.
 */
#include "games/unblock/Unblock_HubLink.hpp"

#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::Unblock {

void HubLink::ShowBanner() {
  if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(false, true);
}

void HubLink::OpenFullAdsBySeconds() {
  if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
}

void HubLink::OpenFullAdsOnReplay() {
  if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsOnReplay();
}

// With no advertising manager the action is dropped unrun and the answer is false, which the win
// popup takes as its cue to show kNoAdsText. Otherwise the manager's own answer is returned.
bool HubLink::OpenRewardedAd(engine::Bound<void()> action) {
  if (!ADSManager::Instance()) return false;
  return ADSManager::Instance()->OpenRewardedAd(std::move(action), false, false);
}

void HubLink::OnPlayingGame(const std::string& game, int level) { GM_Firebase::Firebase_OnPlayingGame(game, level); }

void HubLink::OnWinGame(const std::string& game, int level) { GM_Firebase::Firebase_OnWinGame(game, level); }

void HubLink::ShowToast(const std::string& text) {
  if (Toast::Instance()) Toast::Instance()->Show(text);
}

void HubLink::SetEventRecentGame(const std::string& game) { HubServices::SetEventRecentGame(game); }

void HubLink::ReturnToHub() { HubServices::ReturnToHub(); }

}  // namespace Quorvale::Unblock
