#pragma once
// What the hub menu asks of the hub's screens and the advertising manager. Each screen sets its
// entry when it is built, so the menu works (and does nothing for a missing screen) in any build.
#include <functional>

namespace Quorvale {

class HubServices {
 public:
  static inline std::function<void()> hideBanner;
  static inline std::function<void()> requestHiddenBanner;
  static inline std::function<void()> openShop;
  static inline std::function<void()> openCoinOffer;
  static inline std::function<void()> openSpin;
  static inline std::function<void()> openSettings;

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
