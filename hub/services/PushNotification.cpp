/*
 * Registers a notification channel and schedules one reminder on it, at Start or whenever
 * ScheduleReminder is called directly.
 */
#include "hub/services/PushNotification.hpp"

#include <chrono>

#include "engine/core/Clock.hpp"
#include "engine/device/LocalNotifications.hpp"

namespace Quorvale {
using namespace engine;

void PushNotification::Start() { ScheduleReminder(); }

void PushNotification::ScheduleReminder() {
  LocalNotifications::CancelAllDisplayed();
  NotificationChannel channel;
  channel.id = CHANNEL_ID;
  channel.name = CHANNEL_NAME;
  channel.description = CHANNEL_DESCRIPTION;
  channel.importance = 3;
  LocalNotifications::RegisterChannel(channel);

  LocalNotification reminder;
  reminder.title = TITLE;
  reminder.text = TEXT;
  reminder.smallIcon = SMALL_ICON;
  // Counted from the moment of the call: a start at 18:00 sets the reminder for 18:00 the next
  // day.
  reminder.fireTime = Clock::Now() + std::chrono::hours(kDelayHours);
  int id = LocalNotifications::Schedule(reminder, CHANNEL_ID);
  // Scheduling does not replace an earlier start's reminder, so clear everything and schedule again.
  if (LocalNotifications::CheckStatus(id) == NotificationStatus::Scheduled) {
    // This also drops the reminder scheduled just above, so it has to be scheduled a second time
    // or none would be left.
    LocalNotifications::CancelAll();
    LocalNotifications::Schedule(reminder, CHANNEL_ID);
  }
}

}  // namespace Quorvale
