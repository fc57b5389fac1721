// The block-fit game's declaration to the hub.
#include <limits>

#include "games/blockfit/BlockFitTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (BlockFitTour.cpp).
namespace Quorvale::Tour {
std::vector<Route> BlockFitRoutes();
}

QUORVALE_GAME(blockfit) {
  static const Quorvale::GameDeclaration d{
      .id = "Jewel",
      .title = "Block Fit",
      .order = 11,
      .templ = "Game/Jewel",
      .registerGame = &Quorvale::BlockFit::RegisterBlockFit,
      .levelKeys = {{"Block Puz", 0, std::numeric_limits<int>::max()}},
      .tour = {.routes = &Quorvale::Tour::BlockFitRoutes, .returning = {{"Block Puz", "987654"}}},
  };
  return d;
}
