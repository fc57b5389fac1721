// What the menus ask of the colouring controller and of the game's switches.
#include "engine/core/Store.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PaintSounds.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

void GameController::DeleteLevelProgress(PictureInformation* picture) {
  if (!picture) return;
  picture->ClearProgress();
  Save();
}

void Utils::SetSfx(bool on) {
  sfx = on;
  Store::SetInt("SFX KEY", on ? 1 : 0);
}

void Utils::SetMusic(bool on) {
  music = on;
  Store::SetInt("MUSIC KEY", on ? 1 : 0);
  PaintSounds::UpdateMUSIC();
}

void Utils::SetVibrate(bool on) {
  vibrate = on;
  Store::SetInt("VIBRATE KEY", on ? 1 : 0);
}

}  // namespace Quorvale::PixelArt
