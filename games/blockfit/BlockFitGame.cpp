// The block-fit game's declaration to the hub.
#include "games/blockfit/BlockFitTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(blockfit) {
  static const Quorvale::GameDeclaration d{"Jewel", &Quorvale::BlockFit::RegisterBlockFit, {}};
  return d;
}
