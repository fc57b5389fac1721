// The sliding-car game's declaration to the hub.
#include "games/slidingcars/Unblock_Template.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(slidingcars) {
  static const Quorvale::GameDeclaration d{"Unblock", &Quorvale::RegisterUnblock, {}};
  return d;
}
