// The light game's declaration to the hub.
#include "games/light/LightTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (LightTour.cpp).
namespace Quorvale::Tour {
std::vector<Route> LightRoutes();
}

QUORVALE_GAME(light) {
  static const Quorvale::GameDeclaration d{
      .id = "Light",
      .title = "Light Flow",
      .order = 13,
      .templ = "Game/LIGHT",
      .registerGame = &Quorvale::Brenlow::Puzzle::RegisterLight,
      .levelKeys = {{"MAX", 0, 250}},
      .tour = {.routes = &Quorvale::Tour::LightRoutes, .returning = {{"Light", "1"}}},
  };
  return d;
}
