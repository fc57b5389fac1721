// The triple-tile game's declaration to the hub.
#include "games/tripletile/TesselotTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(tripletile) {
  static const Quorvale::GameDeclaration d{
      .id = "Tesselot",
      .title = "Triple Tile",
      .order = 12,
      .templ = "Game/Tesselot",
      .registerGame = &Quorvale::Tesselot::RegisterTesselot,
      .levelKeys = {{"TilePuzzle", 1, 200}},
  };
  return d;
}
