#pragma once
// The app's single gateway to advertisements: the bottom banner, one interstitial and one rewarded
// advertisement at a time, and the time gap that keeps interstitials apart. Reached through Instance():
// the first manager to wake; none before it woke and after it is gone.
// A reward is bound to the component that asks for it, and never reaches it once that is gone; nor is
// its advertisement shown, or kept on screen, for an asker that is gone or leaving:
//   ADSManager* ads = ADSManager::Instance();
//   if (ads && !ads->OpenRewardedAd({*this, [this] { AddTube(); }}, true, false))
//     Toast::Instance()->Show("ADS is not available");
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Bound.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "hub/services/AdService.hpp"

namespace engine {
class SceneObject;
}

namespace Quorvale {

class ADSManager : public engine::SingletonComponent<ADSManager, engine::KeepFirst> {
 public:
  bool isDebug = false;        // the service's test units (and test aids in two games)
  bool canPassReward = false;  // rewarded requests succeed at once, without an advertisement
  bool openIsTest = false;     // the test unit for app-open advertisements
  std::string bannerID = "hub/banner";
  std::string fullAdID = "hub/interstitial";
  std::string rewardedID = "hub/rewarded";

  std::shared_ptr<BannerView> bannerView;  // the current banner, none before the first request
  std::shared_ptr<InterstitialAd> interstitialAd;
  std::shared_ptr<RewardedAd> rewardedAd;

  float TimePerFullAds = 38.f;  // seconds
  // Start of the current gap, in seconds of Now(): the frame loop's unscaled clock plus the wall-clock
  // time the app spent in the background (the frame loop does not run there, the gap does).
  double TimeStartup = 0;
  // Reward action of the last rewarded request; let go once the component that asked is gone.
  engine::Bound<void()> action;
  std::atomic<bool> isOnRewarded{false};
  std::atomic<bool> canShowOpenAds{true};

  // A rewarded advertisement that failed to load is asked for again after this pause, doubled after
  // each failure in a row up to the cap, and back to the first pause once one loads.
  static constexpr float kRewardedRetryFirst = 2.f;
  static constexpr float kRewardedRetryMax = 60.f;

  void ShowBanner(bool load, bool hide);
  void RequestBanner();
  void HideBanner();
  void OpenFullAdsBySeconds();
  void OpenFullAd();
  void OpenFullAdsOnReplay();
  bool OpenRewardedAd(engine::Bound<void()> action, bool showToast, bool isPriority);

  void RequestInterstitial();
  void RequestRewarded();

  // Seconds since TimeStartup.
  double SecondsSinceGapStart() const;
  static double Now();
  // Time in the background so far; forgotten by ResetStatics (tests).
  static void ResetStatics();
  // The pause before the next rewarded request after a failure (0 while none is pending).
  float rewardedRetryPause() const { return retryPause_; }
  double rewardedRetryAt() const { return retryAt_; }

  // A scene object carrying a manager, as the splash scene holds it.
  static ADSManager& Create();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // Counts the time in the background into the gap; safe to call twice for one pause.
  void OnApplicationPause(bool paused) override;

 private:
  void OnRewardedFailed();
  // Takes the rewarded advertisement on screen away once the component its reward is for is gone.
  void WithdrawRewarded();
  // Handlers outlive neither the manager nor a replaced handle: they hold this token weakly.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool duplicate_ = false;
  std::shared_ptr<RewardedAd> retiredRewarded_;  // replaced while still on screen, kept until it closes
  float retryPause_ = 0;                         // 0: no retry pending
  float nextPause_ = kRewardedRetryFirst;
  double retryAt_ = 0;
};

// App-open advertisements: one loader and shower, created on first use.
class AppOpenAdManager {
 public:
  static AppOpenAdManager& Instance();
  std::string AD_UNIT_ID = "hub/appopen";
  std::shared_ptr<AppOpenAd> ad;
  bool isShowingAd = false;

  bool IsAdAvailable() const { return ad != nullptr; }
  void LoadAd();
  void ShowAdIfAvailable();
  // Forgets the instance; for tests.
  static void Reset();

 private:
  std::shared_ptr<AppOpenAd> loading_;
};

// Asks for app-open advertisements: loads one when it starts, shows one when the app comes back.
class AppOpenAdTrigger : public engine::Behaviour {
 public:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  // What returning from the background does (also reachable by tests).
  void OnAppForeground();
};

}  // namespace Quorvale
