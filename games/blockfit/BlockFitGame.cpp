// The block-fit game's declaration to the hub.
#include <limits>

#include "games/blockfit/BlockFitTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(blockfit) {
  static const Quorvale::GameDeclaration d{
      "Jewel", &Quorvale::BlockFit::RegisterBlockFit, {}, {{"Block Puz", 0, std::numeric_limits<int>::max()}}};
  return d;
}
