#pragma once
// The headless hub with the advertising stand-in, analytics, notifications and vibrator set back to
// their first state, and advertisements that load in half a second and run five.
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/LocalNotifications.hpp"
#include "engine/device/VibratorService.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/AdService.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "tests/hub/HubFixture.hpp"

namespace hubtest {

class ServicesFixture : public HubFixture {
 protected:
  void SetUp() override {
    Quorvale::AdService::Reset();
    Quorvale::AppOpenAdManager::Reset();
    Quorvale::ADSManager::ResetStatics();
    Quorvale::AnalyticsSink::Reset();
    Quorvale::GM_Firebase::ResetStatics();
    engine::LocalNotifications::Reset();
    engine::VibratorService::Reset();
    engine::Clock::Reset();
    HubFixture::SetUp();
    Ads("delay=0.5,duration=5,skip=2,close=auto");
  }
  void TearDown() override {
    HubFixture::TearDown();
    Quorvale::AdService::Reset();
    Quorvale::AppOpenAdManager::Reset();
    Quorvale::AnalyticsSink::Reset();
    Quorvale::GM_Firebase::ResetStatics();
    engine::Log::SetSink(nullptr);
    engine::Clock::Reset();
  }

  static void Ads(const std::string& spec) {
    std::string error;
    auto b = Quorvale::AdBehaviour::Parse(spec, &error);
    ASSERT_TRUE(b.has_value()) << error;
    Quorvale::AdService::Configure(*b);
  }
  static Quorvale::ADSManager& Manager() {
    EXPECT_TRUE(Quorvale::ADSManager::Instance());
    return *Quorvale::ADSManager::Instance();
  }
  static bool Showing(Quorvale::AdKind kind) {
    auto s = Quorvale::AdService::Showing();
    return s && s->kind() == kind;
  }
  static bool NothingShown() { return Quorvale::AdService::Showing() == nullptr; }
  static int CountHistory(const std::string& line) {
    int n = 0;
    for (auto& h : Quorvale::AdService::history()) n += h == line;
    return n;
  }
  // Runs frames until the manager's gap clock has run `s` seconds.
  void UntilGap(double s) {
    while (Manager().SecondsSinceGapStart() < s) Frames(1);
  }
};

}  // namespace hubtest
