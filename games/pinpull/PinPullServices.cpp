/*
 * Passes the game's advertising and analytics calls on to the hub. Advertising calls look the
 * manager up each time and do nothing, or answer false, when there is none, so callers need no
 * check of their own. Analytics calls go straight to GM_Firebase with the game's name added.
 */
#include "games/pinpull/PinPullServices.hpp"

#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::PinPull {

namespace {
// The same text as the id in the game's declaration.
constexpr const char* kGame = "Pin";
}

void PinPullServices::HideBanner() {
  if (ADSManager::Instance()) ADSManager::Instance()->HideBanner();
}
void PinPullServices::ShowBanner(bool load, bool hide) {
  if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(load, hide);
}
void PinPullServices::OpenFullAdsOnReplay() {
  if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsOnReplay();
}
void PinPullServices::OpenFullAdsBySeconds() {
  if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
}
bool PinPullServices::OpenRewardedAd(engine::Bound<void()> reward, bool showToast, bool isPriority) {
  if (ADSManager::Instance()) return ADSManager::Instance()->OpenRewardedAd(std::move(reward), showToast, isPriority);
  // Without a manager the reward is dropped uncalled, and false tells the caller so.
  return false;
}
bool PinPullServices::IsDebug() {
  if (ADSManager::Instance()) return ADSManager::Instance()->isDebug;
  return false;
}
void PinPullServices::OnPlayingGame(int level) { GM_Firebase::Firebase_OnPlayingGame(kGame, level); }
void PinPullServices::OnWinGame(int level) { GM_Firebase::Firebase_OnWinGame(kGame, level); }
void PinPullServices::OnLoseGame(int level) { GM_Firebase::Firebase_OnLoseGame(kGame, level); }

}  // namespace Quorvale::PinPull
