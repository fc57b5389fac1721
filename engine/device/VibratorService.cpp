/*
 * Turns vibrator calls into text: Vibrate and Cancel both go through Record, which logs the line
 * and appends it under a mutex to a list that lasts until Reset clears it.
 */
#include "engine/device/VibratorService.hpp"

#include <mutex>

#include "engine/core/Log.hpp"

namespace engine {
namespace {
// Built on first use, so callers need no order of static initialisation.
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
void Record(std::string line) {
  Log::Debug("[Vibrator] " + line);
  std::lock_guard lock(Mutex());
  Calls().push_back(std::move(line));
}
}  // namespace

void VibratorService::Vibrate(long long milliseconds) { Record("vibrate " + std::to_string(milliseconds)); }
void VibratorService::Cancel() { Record("cancel"); }
const std::vector<std::string>& VibratorService::calls() { return Calls(); }
void VibratorService::Reset() {
  std::lock_guard lock(Mutex());
  Calls().clear();
}

}  // namespace engine
