/*
 * Passes game events on to AnalyticsSink once its availability check has succeeded. Start launches
 * that check, and its worker-thread callback sets the atomic isLoad, which Send and LogEvent read
 * on every call. Exceptions skip the flag and are recorded even before the check completes.
 */
#include "hub/services/GM_Firebase.hpp"

#include <cstdint>

#include "engine/device/Device.hpp"
#include "hub/services/AnalyticsSink.hpp"

namespace Quorvale {

void GM_Firebase::Start() {
  // Runs on the service's worker thread; nothing on the main thread waits for it.
  AnalyticsSink::CheckAndFixDependenciesAsync([](DependencyStatus status) {
    // Any other status leaves the flag alone, so events go on being dropped.
    if (status == DependencyStatus::Available) isLoad = true;
  });
}

void GM_Firebase::Send(const std::string& name, int level) {
  if (!isLoad) return;
  AnalyticsSink::LogEvent(name,
                          {{"pLevel", static_cast<std::int64_t>(level)}, {"version", engine::AppInfo::version()}});
}

void GM_Firebase::Firebase_OnPlayingGame(const std::string& game, int level) { Send(game + "_start_game", level); }
void GM_Firebase::Firebase_OnWinGame(const std::string& game, int level) { Send(game + "_win_complete", level); }
void GM_Firebase::Firebase_OnLoseGame(const std::string& game, int level) { Send(game + "_lose_game", level); }

void GM_Firebase::LogEvent(const std::string& name) {
  if (isLoad) AnalyticsSink::LogEvent(name);
}

void GM_Firebase::LogException(const std::string& text) { AnalyticsSink::RecordException(text); }

}  // namespace Quorvale
