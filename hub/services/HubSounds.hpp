#pragma once
// The hub's sounds: a click for every button, coins, the spin tick, a win chime and the music loop.
// They play only while the hub's switches allow it.
#include <string>

namespace Quorvale {

class HubSounds {
 public:
  static void PlayClick();
  static void PlayCoin();
  static void PlaySpinTick();
  static void PlayWin();
  static void PlayPopup();
  static void PlayError();
  // The spin wheel's turning sound: a loop on the effects source, from the start of a spin to its end.
  static void StartSpinningSound();
  static void StopSpinningSound();
  static bool IsSpinningSoundPlaying();
  // A one-shot by resource path, under the sound switch.
  static void PlaySfx(const std::string& clipPath);
  // The music loop follows the music switch: call after the switch changes.
  static void RefreshMusic();
  static void Reset();
};

}  // namespace Quorvale
