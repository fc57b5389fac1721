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
  // The music loop belongs to the hub's screen: it pauses while a game is shown, whose own music
  // would otherwise play over it, and goes on where it was when the hub is shown again (unless the
  // music switch is off by then). Music that was not playing is not started by ResumeMusic.
  static void PauseMusic();
  static void ResumeMusic();
  static void Reset();
};

}  // namespace Quorvale
