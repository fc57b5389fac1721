// The triple-tile game's declaration to the hub.
#include "games/tripletile/TesselotTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (TesselotTour.cpp).
namespace Quorvale::Tour {
std::vector<Route> TripleTileRoutes();
}

QUORVALE_GAME(tripletile) {
  static const Quorvale::GameDeclaration d{
      .id = "Tesselot",
      .title = "Triple Tile",
      .order = 12,
      .templ = "Game/Tesselot",
      .registerGame = &Quorvale::Tesselot::RegisterTesselot,
      .levelKeys = {{"TilePuzzle", 1, 200}},
      .tour = {.routes = &Quorvale::Tour::TripleTileRoutes},
  };
  return d;
}
