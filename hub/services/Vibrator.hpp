#pragma once
// Vibration pulses, only while the player allows them (GM_Utils::vibrate).
namespace Quorvale {

class Vibrator {
 public:
  static void Vibrate(long long miliseconds);
  static void Cancel();
  static bool IsAndroid() { return true; }
};

}  // namespace Quorvale
