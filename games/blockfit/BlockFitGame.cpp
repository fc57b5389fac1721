// The block-fit game's declaration to the hub.
#include <limits>

#include "games/blockfit/BlockFitTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(blockfit) {
  static const Quorvale::GameDeclaration d{
      .id = "Jewel",
      .title = "Block Fit",
      .order = 11,
      .templ = "Game/Jewel",
      .registerGame = &Quorvale::BlockFit::RegisterBlockFit,
      .levelKeys = {{"Block Puz", 0, std::numeric_limits<int>::max()}},
  };
  return d;
}
