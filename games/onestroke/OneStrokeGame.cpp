// The one-stroke game's declaration to the hub.
#include "games/onestroke/OneStroke_Template.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(onestroke) {
  static const Quorvale::GameDeclaration d{
      "Onestroke", &Quorvale::OneStroke::RegisterOneStroke, {}, {{"OneStroke Unlocked", 1, 758}}};
  return d;
}
