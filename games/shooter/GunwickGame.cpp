// The ricochet shooter's declaration to the hub.
#include "games/shooter/Gunwick.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (GunwickTour.cpp).
namespace Quorvale::Tour {
std::vector<Route> RicochetRoutes();
}

// The store keys are written out here, so they must stay the same text as PLAYER, LEVEL_KEY,
// REAL_KEY and MAX_KEY in Utils. The tour's "GUNWICK" entry makes LoadData skip its first-run
// defaults, which would put the level back to 0.
QUORVALE_GAME(shooter) {
  static const Quorvale::GameDeclaration d{
      .id = "Bullet",
      .title = "Ricochet",
      .order = 5,
      .recentIndex = 4,
      .templ = "Game/GUNWICK",
      .physics = {.on = true, .gravityY = -9.81f, .threshold = 1},
      .registerGame = &Quorvale::Gunwick::RegisterGunwick,
      .skinKinds = {Quorvale::TypeItem::GUN_AIMLOFT},
      .levelKeys = {{"REAL KEY GUNWICK", 0, 149}},
      .tour = {.routes = &Quorvale::Tour::RicochetRoutes,
               .returning = {{"GUNWICK", "1"}, {"LEVEL KEY GUNWICK", "149"}, {"MAX KEY GUNWICK", "149"}}},
  };
  return d;
}
