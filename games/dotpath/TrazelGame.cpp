// The dot-path game's declaration to the hub: its tile "TRZ" creates "Game/TRZ".
#include "games/dotpath/TrazelTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(dotpath) {
  static const Quorvale::GameDeclaration d{"TRZ", &Trazel::RegisterTrazel, {}, {{"C", 1, 350}}};
  return d;
}
