// The sliding-car game's declaration to the hub.
#include "games/unblock/Unblock_Template.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (UnblockTour.cpp).
namespace Quorvale::Tour {
std::vector<Route> UnblockRoutes();
}

QUORVALE_GAME(unblock) {
  static const Quorvale::GameDeclaration d{
      .id = "Unblock",
      .title = "Unblock Car",
      .order = 2,
      .recentIndex = 7,
      .templ = "Game/UNBLOCK",
      .ownMusic = true,
      .registerGame = &Quorvale::RegisterUnblock,
      .levelKeys = {{"Unblock LEVEL", 1, 2001}},
      .tour = {.routes = &Quorvale::Tour::UnblockRoutes, .returning = {{"Unblock-game", "1"}}},
  };
  return d;
}
