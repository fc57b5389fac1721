// Analytics events in the stand-in's file, the crash log and the reminder schedule.
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/device/Device.hpp"
#include "hub/services/PushNotification.hpp"
#include "tests/hub/services/ServicesFixture.hpp"

namespace hubtest {
using Quorvale::AnalyticsSink;
using Quorvale::GM_Firebase;

// Events count only once the service has been found available, so these tests boot and then wait
// for that check before they send anything they expect to read back.
class AnalyticsTest : public ServicesFixture {
 protected:
  // The order matters: the boot comes first, and the wait then settles the check, so isLoad has
  // its final value when this returns.
  void BootAndWaitForAnalytics() {
    BootToMenu();
    AnalyticsSink::WaitForPendingCheck();
  }
};

// The win event is sent before the boot. Finding exactly one event after the second call shows
// that the first was dropped, not queued.
TEST_F(AnalyticsTest, EventsBeforeAvailabilityAreDropped) {
  GM_Firebase::Firebase_OnWinGame("Pin", 12);
  BootAndWaitForAnalytics();
  ASSERT_TRUE(GM_Firebase::isLoad);
  EXPECT_TRUE(AnalyticsSink::ReadEvents().empty());
  GM_Firebase::Firebase_OnPlayingGame("Sort_Ball", 7);
  auto events = AnalyticsSink::ReadEvents();
  ASSERT_EQ(events.size(), 1u) << "the early event is not sent later";
  EXPECT_EQ(events[0]["name"], "Sort_Ball_start_game");
}

TEST_F(AnalyticsTest, EventNamesAndParameters) {
  BootAndWaitForAnalytics();
  struct Case {
    // A plain function pointer lets one loop drive the three senders, which share a signature.
    void (*send)(const std::string&, int);
    std::string game;
    int level;
    std::string name;
  } cases[] = {
      {&GM_Firebase::Firebase_OnPlayingGame, "Sort_Ball", 7, "Sort_Ball_start_game"},
      {&GM_Firebase::Firebase_OnWinGame, "Pin", 12, "Pin_win_complete"},
      {&GM_Firebase::Firebase_OnLoseGame, "Gunwick", 0, "Gunwick_lose_game"},
      {&GM_Firebase::Firebase_OnWinGame, "Unblock_Mouse", 1999, "Unblock_Mouse_win_complete"},
  };
  // All events are sent before the file is read once. Entry i is then matched with case i, so the
  // file must keep the order of sending.
  for (auto& c : cases) c.send(c.game, c.level);
  auto events = AnalyticsSink::ReadEvents();
  ASSERT_EQ(events.size(), std::size(cases));
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(events[i]["name"], cases[i].name);
    auto& params = events[i]["params"];
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params.begin().key(), "pLevel") << "pLevel comes first";
    // The type is checked apart from the value because the conversion below would also accept a
    // floating-point number such as 7.0.
    EXPECT_TRUE(params["pLevel"].is_number_integer());
    EXPECT_EQ(params["pLevel"].get<long long>(), cases[i].level);
    EXPECT_EQ(params["version"], engine::AppInfo::version());
  }
}

TEST_F(AnalyticsTest, UnavailableServiceDropsTheWholeRun) {
  // The result must be set before the boot, since the helper returns only after the check has
  // finished.
  AnalyticsSink::SetCheckResult(Quorvale::DependencyStatus::UnavailableMissing);
  BootAndWaitForAnalytics();
  EXPECT_FALSE(GM_Firebase::isLoad);
  GM_Firebase::Firebase_OnPlayingGame("Light", 3);
  // LogEvent is called directly as well, so the drop has to cover raw event names and not just the
  // per-game senders.
  GM_Firebase::LogEvent("event_level_play_5");
  EXPECT_TRUE(AnalyticsSink::ReadEvents().empty());
}

TEST_F(AnalyticsTest, ExceptionsAndErrorLinesGoToTheCrashLog) {
  // Installed before anything is logged, so that the error line below reaches the file as well as
  // the exception.
  AnalyticsSink::InstallCrashLog();
  GM_Firebase::LogException("Cannot deserialize level 4");
  engine::Log::Error("Level not found!");
  engine::Log::Info("an ordinary line");
  // The file is read while the log is still installed, so both lines must already be written out
  // when the logging calls return.
  std::ifstream in(AnalyticsSink::CrashLogFile());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Cannot deserialize level 4"), std::string::npos);
  EXPECT_NE(text.str().find("Level not found!"), std::string::npos);
  EXPECT_EQ(text.str().find("an ordinary line"), std::string::npos);
}

class ReminderTest : public ServicesFixture {};

TEST_F(ReminderTest, EachStartLeavesOneReminderADayLater) {
  auto t0 = engine::Clock::FromUnixSeconds(1'800'000'000);
  // A fixed clock makes the fire times exact, so they can be compared for equality.
  engine::Clock::SetFixed(t0);
  Quorvale::PushNotification::ScheduleReminder();
  engine::Clock::Advance(std::chrono::hours(1));
  // The second start comes an hour later and must replace the first reminder: one is left, due at
  // 1 h + 24 h = 25 h after t0. Had the first been kept instead, it would be due at 24 h.
  Quorvale::PushNotification::ScheduleReminder();
  auto pending = engine::LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].channelId, "channel_id");
  EXPECT_EQ(pending[0].notification.title, "Zumbrin Puzzle");
  EXPECT_EQ(pending[0].notification.text, "Heyyy! Comback and solve puzzlee!");
  EXPECT_EQ(pending[0].notification.smallIcon, "icon_0");
  EXPECT_EQ(pending[0].notification.fireTime, t0 + std::chrono::hours(25));
  auto channels = engine::LocalNotifications::Channels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].name, "Channel");
  EXPECT_EQ(channels[0].description, "Heyyy! Comback and solve puzzlee!!");
  EXPECT_EQ(channels[0].importance, 3);
  // The schedule is a file in the data folder, with the fire time in UTC.
  std::ifstream in(engine::Paths::DataDir() / "notifications.json");
  std::stringstream text;
  text << in.rdbuf();
  // Looking for the ISO text in the raw file checks what was stored, independently of what
  // Pending() reports.
  EXPECT_NE(text.str().find(engine::Clock::ToIso8601(t0 + std::chrono::hours(25))), std::string::npos);
}

TEST_F(ReminderTest, WithoutAStatusAnEarlierReminderMayStay) {
  auto t0 = engine::Clock::FromUnixSeconds(1'800'000'000);
  engine::Clock::SetFixed(t0);
  // With the status unknown, the second call doesn't remove the first reminder, so both remain
  // pending.
  engine::LocalNotifications::SetStatusUnknown(true);
  Quorvale::PushNotification::ScheduleReminder();
  engine::Clock::Advance(std::chrono::hours(1));
  Quorvale::PushNotification::ScheduleReminder();
  EXPECT_EQ(engine::LocalNotifications::Pending().size(), 2u);
}

TEST_F(ReminderTest, TheAppSchedulesItAtStart) {
  auto t0 = engine::Clock::FromUnixSeconds(1'800'000'000);
  // The clock is fixed before the boot because the boot itself schedules the reminder, counting 24
  // hours from the current time.
  engine::Clock::SetFixed(t0);
  BootToMenu();
  auto pending = engine::LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].notification.fireTime, t0 + std::chrono::hours(24));
}

}  // namespace hubtest
