/*
 * Sends analytics events to the hub's service and echoes them to the debug log; numbered names
 * pass a filter first.
 */
#include "games/monkey/FirebaseInit.hpp"

#include "engine/core/Log.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::Monkey {

namespace {
void Log(const std::string& name) {
  GM_Firebase::LogEvent(name);
  engine::Log::Debug("[FirebaseInit] " + name);
}
}  // namespace

void FirebaseInit::Push_Event(const std::string& eventName, int name) {
  const bool firstWins = eventName == event_level_completed && name >= 1 && name <= 3;
  // Level 10 passes with any event name, level 2 just as a completion: eventName is a std::string,
  // so == compares text.
  if (name % 5 == 0 || firstWins) Log(eventName + "_" + std::to_string(name));
}

void FirebaseInit::Event_Enter_Simulation() { Log(event_enter_simulation); }

void FirebaseInit::Event_Level_Playing(int n) {
  if (n >= 1 && n <= 3) Log(std::string(event_level_playing) + "_" + std::to_string(n));
}

}  // namespace Quorvale::Monkey
