// The one-stroke game's declaration to the hub.
#include "games/onestroke/OneStroke_Template.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (OneStrokeTour.cpp).
namespace Quorvale::Tour {
// Declared by hand instead of through a header: name, parameters and namespace must match the
// definition, or taking its address below fails to link.
std::vector<Route> OneStrokeRoutes();
}

QUORVALE_GAME(onestroke) {
  // Built once, on first call; 758 matches AllLevel in OneStroke_GameManager::ResetStatics.
  static const Quorvale::GameDeclaration d{
      .id = "Onestroke",
      .title = "One Stroke",
      .order = 8,
      .recentIndex = 0,
      .templ = "Game/ONESTROKE",
      .registerGame = &Quorvale::OneStroke::RegisterOneStroke,
      .levelKeys = {{"OneStroke Unlocked", 1, 758}},
      .tour = {.routes = &Quorvale::Tour::OneStrokeRoutes,
               .returning = {{"OneStroke", "1"}, {"OneStroke HintCount", "1"}}},
  };
  return d;
}
