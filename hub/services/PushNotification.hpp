#pragma once
// Schedules the one reminder notification, 24 hours after each start; any earlier reminder goes.
#include "engine/core/Component.hpp"

namespace Quorvale {

class PushNotification : public engine::Behaviour {
 public:
  static constexpr const char* CHANNEL_ID = "channel_id";
  static constexpr const char* CHANNEL_NAME = "Channel";
  static constexpr const char* CHANNEL_DESCRIPTION = "Heyyy! Comback and solve puzzlee!!";
  static constexpr const char* TITLE = "Zumbrin Puzzle";
  static constexpr const char* TEXT = "Heyyy! Comback and solve puzzlee!";
  static constexpr const char* SMALL_ICON = "icon_0";
  static constexpr int kDelayHours = 24;

  void Start() override;
  // What a start does, callable without an object.
  static void ScheduleReminder();
};

}  // namespace Quorvale
