// The light game's declaration to the hub.
#include "games/light/LightTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(light) {
  static const Quorvale::GameDeclaration d{"Light", &Quorvale::Brenlow::Puzzle::RegisterLight, {}, {{"MAX", 0, 250}}};
  return d;
}
