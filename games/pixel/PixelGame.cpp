// The pixel colouring game's declaration to the hub.
#include "games/pixel/PixelTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(pixel) {
  static const Quorvale::GameDeclaration d{
      "Paint", &Quorvale::PixelArt::RegisterPixel, {}, {{"BOMB_KEY", 0, 10}, {"WAND_KEY", 0, 10}}};
  return d;
}
