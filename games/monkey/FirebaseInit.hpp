#pragma once
// The game's analytics helpers: level and advertisement events for every fifth level (and the first
// three wins), on the hub's analytics service.
#include <string>

namespace Quorvale::Monkey {

class FirebaseInit {
 public:
  static constexpr const char* event_level_completed = "event_level_completed";
  static constexpr const char* event_level_failed = "event_level_failed";
  static constexpr const char* event_watchads_completed = "event_watch_ads_completed";
  static constexpr const char* event_wachads_failed = "event_watch_ads_skip";
  static constexpr const char* event_enter_simulation = "event_enter_simulation";
  static constexpr const char* event_level_playing = "event_level_playing";

  // Logs eventName + "_" + name for a multiple of 5 (0 too) and for the first three completions.
  static void Push_Event(const std::string& eventName, int name);
  static void Event_Level_Completed(int n) { Push_Event(event_level_completed, n); }
  static void Event_Level_Failed(int n) { Push_Event(event_level_failed, n); }
  static void Event_WatchAds_Completed(int n) { Push_Event(event_watchads_completed, n); }
  static void Event_WatchAds_Skip(int n) { Push_Event(event_wachads_failed, n); }
  static void Event_Enter_Simulation();
  static void Event_Level_Playing(int n);
};

}  // namespace Quorvale::Monkey
