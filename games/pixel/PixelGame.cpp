// The pixel colouring game's declaration to the hub.
#include "games/pixel/PixelTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (PixelTour.cpp).
namespace Quorvale::Tour {
std::vector<Route> PixelRoutes();
}

QUORVALE_GAME(pixel) {
  static const Quorvale::GameDeclaration d{
      .id = "Paint",
      .title = "Pixel Paint",
      .order = 6,
      .recentIndex = 2,
      .templ = "Game/PAINT",
      .ownMusic = true,
      .registerGame = &Quorvale::PixelArt::RegisterPixel,
      .levelKeys = {{"BOMB_KEY", 0, 10}, {"WAND_KEY", 0, 10}},
      .tour = {.routes = &Quorvale::Tour::PixelRoutes, .returning = {{"PlayerPaint", "1"}, {"PLAYER", "1"}}},
  };
  return d;
}
