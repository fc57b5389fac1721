// The number-path game's declaration to the hub.
#include "games/numberpath/CN_Template.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(numberpath) {
  static const Quorvale::GameDeclaration d{"NumberConnect",
                                           &Quorvale::ChainsNumber::RegisterNumberPath,
                                           {},
                                           {{"MAX NUMBERCONNECT", 1, 396}, {"LEVEL NUMBERCONNECT", 1, 396}}};
  return d;
}
