// The advertising manager in the running hub: the interstitial gap, the reward action, the rewarded
// retry after failures, the banner and the single instance across scene loads.
#include <thread>

#include "engine/app/FrameLoop.hpp"
#include "hub/menu/GM_Loading.hpp"
#include "tests/hub/services/ServicesFixture.hpp"

namespace hubtest {
using Quorvale::AdKind;
using Quorvale::AdService;
using Quorvale::ADSManager;

class ADSManagerTest : public ServicesFixture {
 protected:
  engine::Component asker_;  // what the rewards are bound to
};

TEST_F(ADSManagerTest, ManagerIsLiveFromTheFirstFrame) {
  engine::SceneManager::LoadSceneNow(Quorvale::GM_Loading::SCENE);
  ASSERT_TRUE(ADSManager::Instance());
  Frames(1);
  EXPECT_EQ(CountHistory("load interstitial"), 1);
  EXPECT_EQ(CountHistory("load rewarded"), 1);
  BootToMenu();
  ASSERT_TRUE(ADSManager::Instance());
  EXPECT_TRUE(Manager().interstitialAd->IsLoaded());
  EXPECT_TRUE(Manager().rewardedAd->IsLoaded());
}

TEST_F(ADSManagerTest, InterstitialOnlyAfterTheGap) {
  BootToMenu();
  UntilGap(6);
  Manager().OpenFullAdsBySeconds();
  EXPECT_TRUE(NothingShown());
  UntilGap(26);
  Manager().OpenFullAdsBySeconds();
  EXPECT_TRUE(NothingShown());
  UntilGap(38.1);
  Manager().OpenFullAdsBySeconds();
  EXPECT_TRUE(Showing(AdKind::Interstitial));
  EXPECT_FALSE(Manager().canShowOpenAds);
  // Showing restarted the gap; the close (by itself after 5 s) does not.
  Seconds(6);
  EXPECT_TRUE(NothingShown());
  EXPECT_TRUE(Manager().canShowOpenAds);
  EXPECT_NEAR(Manager().SecondsSinceGapStart(), 6.0, 0.1);
  Manager().OpenFullAdsBySeconds();
  EXPECT_TRUE(NothingShown());
  UntilGap(38.1);
  Manager().OpenFullAdsBySeconds();
  EXPECT_TRUE(Showing(AdKind::Interstitial)) << "a new interstitial is loaded after the close";
}

TEST_F(ADSManagerTest, InterstitialNotLoadedIsRequestedAndNothingShown) {
  Ads("delay=0.5,fail=interstitial");
  BootToMenu();
  UntilGap(39);
  int loads = CountHistory("load interstitial");
  Manager().OpenFullAdsBySeconds();
  EXPECT_TRUE(NothingShown());
  EXPECT_EQ(CountHistory("load interstitial"), loads + 1);
  // Once the service fills again, a later call shows one.
  Ads("delay=0.5");
  Manager().OpenFullAd();
  Seconds(1);
  Manager().OpenFullAd();
  EXPECT_TRUE(Showing(AdKind::Interstitial));
}

TEST_F(ADSManagerTest, RewardActionRunsOnceOnTheMainThreadAfterTheReward) {
  BootToMenu();
  UntilGap(39);  // an interstitial would be due now
  int runs = 0;
  std::thread::id ranOn;
  int requests = CountHistory("load rewarded");
  ASSERT_TRUE(Manager().OpenRewardedAd({asker_, [&] { ++runs, ranOn = std::this_thread::get_id(); }}, true, false));
  EXPECT_TRUE(Showing(AdKind::Rewarded));
  Seconds(4.5f);
  EXPECT_EQ(runs, 0) << "nothing before the advertisement has run to its end";
  Seconds(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(Manager().isOnRewarded);
  EXPECT_EQ(CountHistory("load rewarded"), requests + 2) << "the next one is asked for on the reward and on the close";
  Seconds(3);
  EXPECT_EQ(runs, 1);
  // The reward restarted the gap, so an interstitial waits 38 s from it.
  Manager().OpenFullAdsBySeconds();
  EXPECT_TRUE(NothingShown());
  UntilGap(38.1);
  Manager().OpenFullAdsBySeconds();
  EXPECT_TRUE(Showing(AdKind::Interstitial));
}

TEST_F(ADSManagerTest, ClosingEarlyGivesNoReward) {
  Ads("delay=0.5,duration=5,skip=2,close=manual");
  BootToMenu();
  int runs = 0;
  ASSERT_TRUE(Manager().OpenRewardedAd({asker_, [&] { ++runs; }}, true, false));
  Frames(2);
  EXPECT_EQ(Find("AdClose"), nullptr) << "no close button before it may close";
  Seconds(2.5f);
  Tap("AdClose");
  Seconds(1);
  EXPECT_TRUE(NothingShown());
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(Manager().canShowOpenAds);
  EXPECT_LT(Manager().SecondsSinceGapStart(), 1.5) << "a rewarded close restarts the gap";
  // Watched to its end and closed by hand: paid once.
  ASSERT_TRUE(Manager().OpenRewardedAd({asker_, [&] { ++runs; }}, true, false));
  Seconds(6);
  EXPECT_TRUE(Showing(AdKind::Rewarded)) << "manual close waits for the button";
  EXPECT_EQ(runs, 1);
  Tap("AdClose");
  Seconds(1);
  EXPECT_TRUE(NothingShown());
  EXPECT_EQ(runs, 1);
}

TEST_F(ADSManagerTest, OnlyTheLastStoredActionIsRewarded) {
  BootToMenu();
  int first = 0, last = 0;
  ASSERT_TRUE(Manager().OpenRewardedAd({asker_, [&] { ++first; }}, true, false));
  Seconds(1);
  EXPECT_FALSE(Manager().OpenRewardedAd({asker_, [&] { ++last; }}, true, false)) << "one is on screen already";
  Seconds(5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
}

// The reward is held for the component that asked for it: paid while that lives, and let go, with
// everything it holds, as soon as the component, its object or its scene is gone (before the
// advertisement ends). Its advertisement leaves the screen with it: nobody watches on for nothing.
TEST_F(ADSManagerTest, TheRewardIsHeldOnlyWhileItsAskerLives) {
  struct Row {
    const char* what;
    std::function<void(engine::Behaviour&)> end;
    int runs;
  };
  const Row rows[] = {
      {"the asker lives", [](engine::Behaviour&) {}, 1},
      {"the asker is destroyed", [](engine::Behaviour& b) { engine::Destroy(b); }, 0},
      {"its object is destroyed", [](engine::Behaviour& b) { engine::Destroy(b.object()); }, 0},
      {"its scene is replaced", [](engine::Behaviour&) { engine::SceneManager::LoadSceneNow("MENUGAME"); }, 0},
  };
  BootToMenu();
  Manager().TimePerFullAds = 10000;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    while (!Manager().rewardedAd->IsLoaded() || !NothingShown()) Frames(1);
    auto& asker = engine::SceneObject::Create("Asker").AddComponent<engine::Behaviour>();
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> held = captured;
    int runs = 0;
    ASSERT_TRUE(Manager().OpenRewardedAd({asker, [&runs, captured] { ++runs; }}, true, false));
    captured.reset();
    Seconds(1);
    const int withdrawn = CountHistory("withdrawn rewarded"), loads = CountHistory("load rewarded");
    row.end(asker);
    Frames(2);
    EXPECT_EQ(Showing(AdKind::Rewarded), row.runs == 1) << "on screen while its asker lives, and only then";
    EXPECT_EQ(CountHistory("withdrawn rewarded"), withdrawn + (row.runs == 0));
    EXPECT_EQ(CountHistory("load rewarded"), loads + (row.runs == 0)) << "the next one is asked for at once";
    EXPECT_EQ(held.expired(), row.runs == 0) << "what the reward holds is let go with its asker, not before";
    Seconds(5);
    EXPECT_TRUE(NothingShown());
    EXPECT_EQ(runs, row.runs);
  }
}

// An asker already on its way out when it asks (marked for destruction, or in a scene a load asked for is
// about to replace) gets no advertisement: it would be gone before the reward. One that stays across
// the load (a persistent object) gets it and its reward.
TEST_F(ADSManagerTest, NoAdvertisementForAnAskerOnItsWayOut) {
  struct Row {
    const char* what;
    bool persistent;                                 // the asker stays across scene loads
    std::function<void(engine::Behaviour&)> before;  // done in the frame of the request, before it
    bool shown;
  };
  std::shared_ptr<engine::AsyncLoad> held;
  const Row rows[] = {
      {"nothing is leaving", false, [](engine::Behaviour&) {}, true},
      {"the asker is destroyed", false, [](engine::Behaviour& b) { engine::Destroy(b); }, false},
      {"a scene load is asked for", false, [](engine::Behaviour&) { engine::SceneManager::LoadScene("MENUGAME"); },
       false},
      {"an asynchronous load is asked for", false,
       [](engine::Behaviour&) { engine::SceneManager::LoadSceneAsync("MENUGAME"); }, false},
      {"a held-back load waits", false,
       [&held](engine::Behaviour&) {
         held = engine::SceneManager::LoadSceneAsync("MENUGAME");
         held->allowSceneActivation = false;
       },
       true},
      {"a persistent asker, a load asked for", true,
       [](engine::Behaviour&) { engine::SceneManager::LoadScene("MENUGAME"); }, true},
  };
  BootToMenu();
  Manager().TimePerFullAds = 10000;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    while (!Manager().rewardedAd->IsLoaded() || !NothingShown()) Frames(1);
    Seconds(0.5f);  // the last row's load has run
    engine::SceneObject& o = engine::SceneObject::Create("Asker");
    if (row.persistent) engine::SceneManager::DontDestroyOnLoad(o);
    auto& asker = o.AddComponent<engine::Behaviour>();
    int runs = 0;
    row.before(asker);
    EXPECT_EQ(Manager().OpenRewardedAd({asker, [&runs] { ++runs; }}, true, false), row.shown);
    EXPECT_EQ(Showing(AdKind::Rewarded), row.shown);
    Seconds(6);
    EXPECT_TRUE(NothingShown());
    EXPECT_EQ(runs, row.shown ? 1 : 0);
    if (row.persistent) engine::Destroy(o);
    if (held) held->allowSceneActivation = true;  // let go, for the next row
  }
}

TEST_F(ADSManagerTest, CanPassRewardRunsTheActionAtOnce) {
  BootToMenu();
  Manager().canPassReward = true;
  int runs = 0;
  EXPECT_TRUE(Manager().OpenRewardedAd({asker_, [&] { ++runs; }}, false, false));
  EXPECT_EQ(runs, 1);
  Seconds(7);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(NothingShown());
  EXPECT_TRUE(Manager().OpenRewardedAd({asker_, [&] { ++runs; }}, false, false));
  EXPECT_EQ(runs, 2);
}

TEST_F(ADSManagerTest, RewardedFailuresAreRetriedWithGrowingPauses) {
  Ads("delay=0.5,fail=rewarded");
  engine::SceneManager::LoadSceneNow(Quorvale::GM_Loading::SCENE);
  // Each failure in a row doubles the pause before the next request, up to the cap.
  std::vector<float> pauses;
  double lastRetryAt = -1;
  // Quarter-second frames: only the pauses are looked at, and three minutes pass.
  for (int frame = 0; frame < 4 * 400 && pauses.size() < 7; ++frame) {
    engine::FrameLoop::Frame(0.25f, false);
    if (Manager().rewardedRetryPause() > 0 && Manager().rewardedRetryAt() != lastRetryAt) {
      lastRetryAt = Manager().rewardedRetryAt();
      pauses.push_back(Manager().rewardedRetryPause());
    }
  }
  EXPECT_EQ(pauses, (std::vector<float>{2, 4, 8, 16, 32, 60, 60}));
  int runs = 0;
  EXPECT_FALSE(Manager().OpenRewardedAd({asker_, [&] { ++runs; }}, true, false));
  EXPECT_TRUE(NothingShown());
  // The service fills again: the next retry loads, and after a success the pauses start over.
  Ads("delay=0.5");
  for (int frame = 0; frame < 4 * 61; ++frame) engine::FrameLoop::Frame(0.25f, false);
  ASSERT_TRUE(Manager().rewardedAd->IsLoaded());
  ASSERT_TRUE(Manager().OpenRewardedAd({asker_, [&] { ++runs; }}, true, false));
  Ads("delay=0.5,fail=rewarded");
  Seconds(6);
  EXPECT_EQ(runs, 1);
  EXPECT_FLOAT_EQ(Manager().rewardedRetryPause(), 2);
}

TEST_F(ADSManagerTest, BannerLoadsHiddenAndShowsOnRequest) {
  BootToMenu();
  Manager().ShowBanner(false, true);
  EXPECT_EQ(Manager().bannerView, nullptr) << "showing before any request does nothing";
  Manager().ShowBanner(true, true);
  ASSERT_NE(Manager().bannerView, nullptr);
  Seconds(1);
  EXPECT_TRUE(Manager().bannerView->IsLoaded());
  EXPECT_EQ(Find("AdBanner"), nullptr);
  Manager().ShowBanner(false, true);
  Frames(1);
  EXPECT_NE(Find("AdBanner"), nullptr);
  auto old = Manager().bannerView;
  Manager().RequestBanner();
  EXPECT_TRUE(old->IsDestroyed());
  Quorvale::HubServices::HideBanner();
  Seconds(1);
  EXPECT_EQ(Find("AdBanner"), nullptr);
}

TEST_F(ADSManagerTest, OneManagerAcrossSceneLoads) {
  BootToMenu();
  ADSManager* live = ADSManager::Instance();
  auto interstitial = Manager().interstitialAd;
  engine::SceneManager::LoadSceneNow(Quorvale::GM_Loading::SCENE);
  Frames(2);
  EXPECT_EQ(ADSManager::Instance(), live);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<ADSManager>().size(), 1u);
  EXPECT_EQ(Manager().interstitialAd, interstitial);
  EXPECT_FALSE(interstitial->IsDestroyed()) << "the copy leaves the live manager's advertisements alone";
  BootToMenu();
  EXPECT_EQ(ADSManager::Instance(), live);
}

TEST_F(ADSManagerTest, AdvertisementCoversTheScreenAndGivesItBack) {
  BootToMenu();
  int settings = 0;
  Quorvale::HubServices::openSettings = [&] { ++settings; };
  UntilGap(39);
  Manager().OpenFullAdsBySeconds();
  Frames(1);
  ASSERT_NE(Find("AdFullScreen"), nullptr);
  Tap("Settings");
  EXPECT_EQ(settings, 0) << "the game behind takes no touches";
  Seconds(6);
  EXPECT_EQ(Find("AdFullScreen"), nullptr);
  Tap("Settings");
  EXPECT_EQ(settings, 1);
}

TEST_F(ADSManagerTest, AppOpenAdvertisementOnReturn) {
  BootToMenu();
  Seconds(1);
  ASSERT_TRUE(Quorvale::AppOpenAdManager::Instance().IsAdAvailable());
  UntilGap(30);
  engine::FrameLoop::SendApplicationPause(false);
  Frames(1);
  EXPECT_TRUE(NothingShown()) << "30 s after wake-up";
  UntilGap(39);
  Manager().OpenFullAdsBySeconds();
  ASSERT_TRUE(Showing(AdKind::Interstitial));
  Seconds(1);
  engine::FrameLoop::SendApplicationPause(false);
  EXPECT_TRUE(Showing(AdKind::Interstitial)) << "none while an interstitial is on screen";
  Seconds(5);
  UntilGap(38.5);
  engine::FrameLoop::SendApplicationPause(false);
  Frames(1);
  EXPECT_TRUE(Showing(AdKind::AppOpen));
  EXPECT_TRUE(engine::Log::Contains("Displayed app open ad") || Quorvale::AppOpenAdManager::Instance().isShowingAd);
  EXPECT_NEAR(Manager().SecondsSinceGapStart(), 38.5, 0.2) << "an app-open advertisement leaves the gap alone";
  Seconds(6);
  EXPECT_TRUE(NothingShown());
  EXPECT_FALSE(Quorvale::AppOpenAdManager::Instance().isShowingAd);
  Seconds(1);
  EXPECT_TRUE(Quorvale::AppOpenAdManager::Instance().IsAdAvailable()) << "the next one loads after the dismissal";
}

TEST_F(ADSManagerTest, TimeInTheBackgroundCountsTowardsTheGap) {
  engine::Clock::SetFixed(engine::Clock::FromUnixSeconds(1'800'000'000));
  BootToMenu();
  Seconds(1);
  engine::FrameLoop::SendApplicationPause(true);
  engine::Clock::Advance(std::chrono::seconds(60));  // the frame loop stands still meanwhile
  engine::FrameLoop::SendApplicationPause(false);
  Frames(1);
  EXPECT_GT(Manager().SecondsSinceGapStart(), 60.0);
  EXPECT_TRUE(Showing(AdKind::AppOpen));
}

}  // namespace hubtest
