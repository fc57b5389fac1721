#pragma once
// What the games and the hub menu ask of each other, through hub/services only: the way back to the
// hub, the recent-games list, and the hub's screens. Each side sets its entry when it is built, so
// every caller works (and does nothing for a missing entry) in any build.
#include <functional>
#include <string>

namespace Quorvale {

class HubServices {
 public:
  // The hub's return action (the launcher's `GM_Controller.action`): set while the hub menu exists.
  static inline std::function<void()> action;

  static inline std::function<void()> hideBanner;
  static inline std::function<void()> requestHiddenBanner;
  static inline std::function<void()> openShop;
  static inline std::function<void()> openCoinOffer;
  static inline std::function<void()> openSpin;
  static inline std::function<void()> openSettings;

  // The app's privacy policy, shown by the hub's settings and the games' own.
  static constexpr const char* kPolicyUrl = "https://quorvale.example/privacy";

  // The stored key of the recent-games list.
  static constexpr const char* GM_ORDER = "GM_ORDER_";

  // Back to the hub: runs the return action when the hub has set it.
  static bool CanReturnToHub() { return static_cast<bool>(action); }
  static void ReturnToHub() {
    if (action) action();
  }
  // The recent-games index of a hub button id; -1 for ids without one.
  static int GetIndexByGame(const std::string& game);
  // Puts the game's index first in the stored recent-games list, keeping every other entry in order.
  static void PushRecentGame(const std::string& id);
  // The recent-games event some games send on entry; the hub keeps nothing for it.
  static void SetEventRecentGame(const std::string&) {}

  static void HideBanner() {
    if (hideBanner) hideBanner();
  }
  static void RequestHiddenBanner() {
    if (requestHiddenBanner) requestHiddenBanner();
  }
  static void OpenShop() {
    if (openShop) openShop();
  }
  static void OpenCoinOffer() {
    if (openCoinOffer) openCoinOffer();
  }
  static void OpenSpin() {
    if (openSpin) openSpin();
  }
  static void OpenSettings() {
    if (openSettings) openSettings();
  }
  static void Reset() {
    hideBanner = requestHiddenBanner = openShop = openCoinOffer = openSpin = openSettings = nullptr;
  }
};

}  // namespace Quorvale
