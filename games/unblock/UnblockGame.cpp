// The sliding-car game's declaration to the hub.
#include "games/unblock/Unblock_Template.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(unblock) {
  static const Quorvale::GameDeclaration d{"Unblock", &Quorvale::RegisterUnblock, {}, {{"Unblock LEVEL", 1, 2001}}};
  return d;
}
