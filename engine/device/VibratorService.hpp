#pragma once
// The platform's vibrator. The desktop stand-in logs and records each call.
#include <string>
#include <vector>

namespace engine {

class VibratorService {
 public:
  static void Vibrate(long long milliseconds);
  static void Cancel();
  // "vibrate 75", "cancel".
  static const std::vector<std::string>& calls();
  static void Reset();
};

}  // namespace engine
