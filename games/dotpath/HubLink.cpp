/*
 * Passes the game's requests on to the hub's services, so that the rest of the game needs none of
 * their headers. Calls on the advertisement manager first check that an instance exists; the
 * analytics and return calls are static and go straight through.
 */
#include "games/dotpath/HubLink.hpp"

#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/HubServices.hpp"

namespace Trazel {
using Quorvale::ADSManager;
using Quorvale::GM_Firebase;

void HubLink::ShowBanner() {
  if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(false, true);
}

void HubLink::RequestHiddenBanner() {
  // Same call as ShowBanner; only the first argument differs, true to keep the banner hidden.
  if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(true, true);
}

void HubLink::OpenFullAdsBySeconds() {
  if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
}

bool HubLink::OpenRewardedAd(engine::Bound<void()> reward) {
  // Without a manager the reward is dropped without being run, so the caller must act on false.
  if (!ADSManager::Instance()) return false;
  return ADSManager::Instance()->OpenRewardedAd(std::move(reward), false, false);
}

void HubLink::OnPlayingGame(const std::string& game, int level) { GM_Firebase::Firebase_OnPlayingGame(game, level); }
void HubLink::OnWinGame(const std::string& game, int level) { GM_Firebase::Firebase_OnWinGame(game, level); }
void HubLink::OnLoseGame(const std::string& game, int level) { GM_Firebase::Firebase_OnLoseGame(game, level); }
void HubLink::LogException(const std::string& text) { GM_Firebase::LogException(text); }

void HubLink::ReturnToHub() { Quorvale::HubServices::ReturnToHub(); }

}  // namespace Trazel
