#pragma once
// The game's switches and power-up counts, read by its sound player and settings popup as well as by
// the colouring controller, whose files define the operations.

namespace Quorvale::PixelArt {

// The game's copies of the hub's switches and the power-up counts in the store.
struct Utils {
  static inline bool sfx = false, music = false, vibrate = false;
  static void LoadData();
  // The switches' setters: stored at once; music starts or stops.
  static void SetSfx(bool on);
  static void SetMusic(bool on);
  static void SetVibrate(bool on);
  static void LoadPowerUp(int bomb, int wand, int& b, int& w);
};

}  // namespace Quorvale::PixelArt
