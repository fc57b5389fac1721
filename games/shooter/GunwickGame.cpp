// The ricochet shooter's declaration to the hub.
#include "games/shooter/Gunwick.hpp"
#include "hub/services/GameDeclaration.hpp"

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
  };
  return d;
}
