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
  // The one rule for who has the music: the hub's loop plays on the hub's screen and under every game
  // without music of its own; a game that declares its own (GameDeclaration::ownMusic) has it to
  // itself, so the two never play together. From that game's tile the hub's loop pauses, and when the
  // hub is shown again it goes on where it was (or stops, if the switch went off meanwhile). Music
  // that was not playing is not started by ShowingHub.
  static void ShowingGame(const std::string& game);
  static void ShowingHub();
  static void Reset();
};

}  // namespace Quorvale
