// The triple-tile game's declaration to the hub.
#include "games/tripletile/TesselotTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(tripletile) {
  static const Quorvale::GameDeclaration d{
      "Tesselot", &Quorvale::Tesselot::RegisterTesselot, {}, {{"TilePuzzle", 1, 200}}};
  return d;
}
