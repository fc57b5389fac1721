// The dot-path game's declaration to the hub: its tile "TRZ" creates "Game/TRZ".
#include "games/dotpath/TrazelTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (TrazelTour.cpp).
namespace Quorvale::Tour {
std::vector<Route> DotPathRoutes();
}

QUORVALE_GAME(dotpath) {
  static const Quorvale::GameDeclaration d{
      .id = "TRZ",
      .title = "Dot Path",
      .order = 9,
      .recentIndex = 6,
      .templ = "Game/TRZ",
      .ownMusic = true,
      .registerGame = &Trazel::RegisterTrazel,
      .levelKeys = {{"C", 1, 350}},
      .tour = {.routes = &Quorvale::Tour::DotPathRoutes, .returning = {{"Trazel", "0"}}},
  };
  return d;
}
