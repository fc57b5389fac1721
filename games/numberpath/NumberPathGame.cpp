// The number-path game's declaration to the hub.
#include "games/numberpath/CN_Template.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (NumberPathTour.cpp).
namespace Quorvale::Tour {
std::vector<Route> NumberPathRoutes();
}

QUORVALE_GAME(numberpath) {
  // Built on the first call and kept, so the returned reference stays valid. The 396 in both level
  // keys equals CN_LevelFile::kLevelCount but is written out here, so a new level count has to be
  // changed in both places.
  static const Quorvale::GameDeclaration d{
      .id = "NumberConnect",
      .title = "Number Path",
      .order = 7,
      .recentIndex = 8,
      .templ = "Game/NUMBERCHAIN",
      .registerGame = &Quorvale::ChainsNumber::RegisterNumberPath,
      .levelKeys = {{"MAX NUMBERCONNECT", 1, 396}, {"LEVEL NUMBERCONNECT", 1, 396}},
      .tour = {.routes = &Quorvale::Tour::NumberPathRoutes, .returning = {{"NUMBER CONNECT", "1"}}},
  };
  return d;
}
