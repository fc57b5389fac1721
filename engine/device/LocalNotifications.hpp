#pragma once
// Local notifications. The desktop stand-in keeps channels and the schedule in
// DataDir()/"notifications.json", so a later run sees what an earlier one scheduled.
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"

namespace engine {

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;
  bool canShowBadge = false, enableLights = false, enableVibration = false, canBypassDnd = false;
};

struct LocalNotification {
  std::string title, text, smallIcon;
  Clock::TimePoint fireTime;
};

struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  LocalNotification notification;
};

enum class NotificationStatus { Unknown = 0, Scheduled = 1, Delivered = 2 };

class LocalNotifications {
 public:
  static void CancelAllDisplayed();
  static void RegisterChannel(const NotificationChannel& channel);
  // Answers the new notification's id.
  static int Schedule(const LocalNotification& notification, const std::string& channelId);
  static NotificationStatus CheckStatus(int id);
  // Cancels every notification of the app, displayed and scheduled.
  static void CancelAll();

  static std::vector<ScheduledNotification> Pending();
  static std::vector<NotificationChannel> Channels();
  // Makes CheckStatus answer Unknown (a platform that cannot tell); for tests.
  static void SetStatusUnknown(bool unknown);
  static void Reset();
};

}  // namespace engine
