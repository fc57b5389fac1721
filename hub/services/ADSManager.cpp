#include "hub/services/ADSManager.hpp"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale {
using namespace engine;

namespace {
double backgroundSeconds = 0;
std::optional<Clock::TimePoint> pausedAt;
}  // namespace

double ADSManager::Now() { return Time::unscaledTimeAsDouble() + backgroundSeconds; }

void ADSManager::ResetStatics() {
  backgroundSeconds = 0;
  pausedAt.reset();
}

void ADSManager::OnApplicationPause(bool paused) {
  if (paused) {
    if (!pausedAt) pausedAt = Clock::Now();
  } else if (pausedAt) {
    backgroundSeconds += std::max(0.0, std::chrono::duration<double>(Clock::Now() - *pausedAt).count());
    pausedAt.reset();
  }
}
double ADSManager::SecondsSinceGapStart() const { return Now() - TimeStartup; }

ADSManager& ADSManager::Create() {
  SceneObject& o = SceneObject::Create("ADSManager");
  auto& manager = o.AddComponent<ADSManager>();
  o.AddComponent<AppOpenAdTrigger>();
  return manager;
}

void ADSManager::Awake() {
  if (!SetInstance()) {
    duplicate_ = true;
    Destroy(object());
    return;
  }
  TimeStartup = Now();
  AdService::Initialize({});
  RequestInterstitial();
  RequestRewarded();
  if (!object().parentObject()) SceneManager::DontDestroyOnLoad(object());
  HubServices::hideBanner = [] {
    if (Instance()) Instance()->HideBanner();
  };
  HubServices::requestHiddenBanner = [] {
    if (Instance()) Instance()->ShowBanner(true, true);
  };
}

void ADSManager::OnDestroy() {
  if (duplicate_) return;  // the live manager's advertisements are not this copy's to release
  for (std::shared_ptr<AdHandle> h :
       {std::static_pointer_cast<AdHandle>(bannerView), std::static_pointer_cast<AdHandle>(interstitialAd),
        std::static_pointer_cast<AdHandle>(rewardedAd), std::static_pointer_cast<AdHandle>(retiredRewarded_)})
    if (h) h->Destroy();
  bannerView.reset();
  interstitialAd.reset();
  rewardedAd.reset();
  retiredRewarded_.reset();
}

void ADSManager::Update() {
  if (isOnRewarded.exchange(false)) {
    auto run = action;  // the action stays stored; a copy survives a new request made inside it
    run();
  }
  if (action.holds() && !action.live()) WithdrawRewarded();
  action.Prune();
  if (retryPause_ > 0 && Now() >= retryAt_) {
    retryPause_ = 0;
    RequestRewarded();
  }
}

// ---- banner ----

void ADSManager::ShowBanner(bool load, bool hide) {
  if (load) {
    RequestBanner();
    if (hide) HideBanner();
  } else if (bannerView) {
    bannerView->Show();
  }
}

void ADSManager::RequestBanner() {
  if (bannerView) {
    bannerView->OnAdLoaded = nullptr;
    bannerView->Destroy();
  }
  bannerView = std::make_shared<BannerView>(isDebug ? AdService::TEST_BANNER : bannerID);
  bannerView->OnAdLoaded = [] {};
  bannerView->Load();
}

void ADSManager::HideBanner() {
  if (bannerView) bannerView->Hide();
}

// ---- interstitial ----

void ADSManager::RequestInterstitial() {
  if (interstitialAd) {
    interstitialAd->OnAdClosed = nullptr;
    interstitialAd->Destroy();
  }
  interstitialAd = std::make_shared<InterstitialAd>(isDebug ? AdService::TEST_INTERSTITIAL : fullAdID);
  std::weak_ptr<int> alive = alive_;
  interstitialAd->OnAdClosed = [this, alive] {
    if (alive.expired()) return;
    RequestInterstitial();
    canShowOpenAds = true;
  };
  interstitialAd->Load();
}

void ADSManager::OpenFullAdsBySeconds() {
  if (SecondsSinceGapStart() > TimePerFullAds) OpenFullAd();
}

void ADSManager::OpenFullAd() {
  if (!interstitialAd || !interstitialAd->IsLoaded()) {
    RequestInterstitial();
    return;
  }
  canShowOpenAds = false;
  TimeStartup = Now();
  interstitialAd->Show();
}

void ADSManager::OpenFullAdsOnReplay() {
  // Replays show nothing by design; the gap is only looked at.
  [[maybe_unused]] double since = SecondsSinceGapStart();
}

// ---- rewarded ----

void ADSManager::RequestRewarded() {
  retryPause_ = 0;
  if (rewardedAd) {
    if (rewardedAd->WasShown()) {
      // Its close may still be on the way (the reward comes first): keep it, handlers and all, until then.
      if (retiredRewarded_ && retiredRewarded_ != rewardedAd) retiredRewarded_->Destroy();
      retiredRewarded_ = rewardedAd;
    } else {
      rewardedAd->OnAdLoaded = nullptr;
      rewardedAd->OnAdFailedToLoad = nullptr;
      rewardedAd->OnAdClosed = nullptr;
      rewardedAd->OnUserEarnedReward = nullptr;
      rewardedAd->Destroy();
    }
  }
  auto ad = std::make_shared<RewardedAd>(isDebug ? AdService::TEST_REWARDED : rewardedID);
  RewardedAd* raw = ad.get();
  std::weak_ptr<int> alive = alive_;
  ad->OnUserEarnedReward = [this, alive](const std::string&, double) {
    if (alive.expired()) return;
    // May come from the service's thread: only flags here, the action runs in Update.
    Log::Debug("Rewarded: the player earned the reward");
    isOnRewarded = true;
    TimeStartup = Now();
    canShowOpenAds = true;
    RequestRewarded();
  };
  ad->OnAdClosed = [this, alive, raw] {
    if (alive.expired()) return;
    TimeStartup = Now();
    canShowOpenAds = true;
    RequestRewarded();
    if (retiredRewarded_.get() == raw) retiredRewarded_.reset();  // closed: nothing more comes from it
  };
  ad->OnAdLoaded = [this, alive, raw] {
    if (alive.expired() || rewardedAd.get() != raw) return;
    nextPause_ = kRewardedRetryFirst;
  };
  ad->OnAdFailedToLoad = [this, alive, raw](const std::string&) {
    if (alive.expired() || rewardedAd.get() != raw) return;
    OnRewardedFailed();
  };
  rewardedAd = ad;
  rewardedAd->Load();
}

void ADSManager::WithdrawRewarded() {
  auto shown = AdService::Showing();
  if (!shown || shown->kind() != AdKind::Rewarded || (shown != rewardedAd && shown != retiredRewarded_)) return;
  Log::Info("Rewarded: the advertisement leaves the screen, what asked for it is gone");
  shown->Destroy();  // off the screen; nothing more is raised from it
  if (shown == retiredRewarded_) retiredRewarded_.reset();
  TimeStartup = Now();
  canShowOpenAds = true;
  if (shown == rewardedAd) {
    rewardedAd.reset();
    RequestRewarded();
  }
}

void ADSManager::OnRewardedFailed() {
  retryPause_ = nextPause_;
  retryAt_ = Now() + retryPause_;
  nextPause_ = std::min(nextPause_ * 2.f, kRewardedRetryMax);
}

// The asker of a rewarded advertisement is its reward's only taker: an advertisement asked for by
// something already gone, or by a scene a load is about to replace, is not shown, and one on screen
// whose asker goes before it has paid leaves the screen (WithdrawRewarded), so that nobody watches an
// advertisement for nothing.
bool ADSManager::OpenRewardedAd(engine::Bound<void()> newAction, bool /*showToast*/, bool /*isPriority*/) {
  if (newAction.holds()) {
    // Looked for with a behaviour at work in a scene; any other asker still takes its advertisement off
    // the screen when it goes (WithdrawRewarded).
    const auto* asker = dynamic_cast<const Behaviour*>(newAction.owner());
    const bool leaving = asker && asker->isActiveAndEnabled() && SceneManager::Replacing(asker->object());
    if (!newAction.live() || leaving) {
      Log::Info("Rewarded: not shown, what asked for it is on its way out");
      return false;
    }
  }
  action = std::move(newAction);
  if (canPassReward) {
    auto run = action;
    run();
    return true;
  }
  if (!rewardedAd || !rewardedAd->IsLoaded() || AdService::Showing()) return false;
  canShowOpenAds = false;
  rewardedAd->Show();
  return true;
}

// ---- app-open ----

namespace {
std::unique_ptr<AppOpenAdManager>& AppOpenSlot() {
  static std::unique_ptr<AppOpenAdManager> slot;
  return slot;
}
constexpr double kAppOpenGap = 38.0;
}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
  auto& slot = AppOpenSlot();
  if (!slot) slot = std::make_unique<AppOpenAdManager>();
  return *slot;
}

void AppOpenAdManager::Reset() {
  auto& slot = AppOpenSlot();
  if (slot) {
    if (slot->ad) slot->ad->Destroy();
    if (slot->loading_) slot->loading_->Destroy();
  }
  slot.reset();
}

void AppOpenAdManager::LoadAd() {
  if (ADSManager::Instance() && ADSManager::Instance()->openIsTest) AD_UNIT_ID = AdService::TEST_APP_OPEN;
  if (loading_) loading_->Destroy();
  loading_ = std::make_shared<AppOpenAd>(AD_UNIT_ID);
  AppOpenAd* raw = loading_.get();
  loading_->OnAdLoaded = [this, raw] {
    if (loading_.get() != raw) return;
    ad = std::move(loading_);
  };
  loading_->OnAdFailedToLoad = [this, raw](const std::string& reason) {
    if (loading_.get() != raw) return;
    Log::Debug("Failed to load the ad. (reason: " + reason + ")");
    loading_.reset();
  };
  loading_->Load();
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!ad || isShowingAd) return;
  if (!ADSManager::Instance() || ADSManager::Instance()->SecondsSinceGapStart() < kAppOpenGap) return;
  ad->OnAdOpening = [this] {
    Log::Debug("Displayed app open ad");
    isShowingAd = true;
  };
  ad->OnAdClosed = [this] {
    Log::Debug("Closed app open ad");
    ad = nullptr;
    isShowingAd = false;
    LoadAd();
  };
  ad->OnAdFailedToPresent = [this](const std::string& reason) {
    Log::Debug("Failed to present the ad (reason: " + reason + ")");
    ad = nullptr;
    LoadAd();
  };
  ad->OnAdImpressionRecorded = [] { Log::Debug("Recorded ad impression"); };
  ad->OnAdPaid = [](const std::string& currency, long long value) {
    Log::Debug("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
  };
  ad->Show();
}

void AppOpenAdTrigger::Start() { AppOpenAdManager::Instance().LoadAd(); }

void AppOpenAdTrigger::OnApplicationPause(bool paused) {
  if (!paused) OnAppForeground();
}

void AppOpenAdTrigger::OnAppForeground() {
  if (!ADSManager::Instance()) return;
  ADSManager::Instance()->OnApplicationPause(false);  // the time away counts, whichever hears of the return first
  if (ADSManager::Instance()->canShowOpenAds && ADSManager::Instance()->SecondsSinceGapStart() > kAppOpenGap)
    AppOpenAdManager::Instance().ShowAdIfAvailable();
}

}  // namespace Quorvale
