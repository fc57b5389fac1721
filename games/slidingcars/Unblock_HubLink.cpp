#include "games/slidingcars/Unblock_HubLink.hpp"

#include "hub/menu/GM_Controller.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::Unblock {

// The hub menu's return action and recent-games hook are statics declared inline in its header, so
// reading them needs no link to the menu (which itself links the games).

void HubLink::ShowBanner() {
  if (ADSManager::ads) ADSManager::ads->ShowBanner(false, true);
}

void HubLink::OpenFullAdsBySeconds() {
  if (ADSManager::ads) ADSManager::ads->OpenFullAdsBySeconds();
}

void HubLink::OpenFullAdsOnReplay() {
  if (ADSManager::ads) ADSManager::ads->OpenFullAdsOnReplay();
}

bool HubLink::OpenRewardedAd(std::function<void()> action) {
  if (!ADSManager::ads) return false;
  return ADSManager::ads->OpenRewardedAd(std::move(action), false, false);
}

void HubLink::OnPlayingGame(const std::string& game, int level) { GM_Firebase::Firebase_OnPlayingGame(game, level); }

void HubLink::OnWinGame(const std::string& game, int level) { GM_Firebase::Firebase_OnWinGame(game, level); }

void HubLink::ShowToast(const std::string& text) {
  if (Toast::Instance) Toast::Instance->Show(text);
}

void HubLink::SetEventRecentGame(const std::string& game) { GM_Controller::SetEventRecentGame(game); }

void HubLink::ReturnToHub() {
  if (GM_Controller::action) GM_Controller::action();
}

}  // namespace Quorvale::Unblock
