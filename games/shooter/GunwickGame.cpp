// The ricochet shooter's declaration to the hub.
#include "games/shooter/Gunwick.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(shooter) {
  static const Quorvale::GameDeclaration d{
      "Bullet", &Quorvale::Gunwick::RegisterGunwick, {Quorvale::TypeItem::GUN_AIMLOFT}, {{"REAL KEY GUNWICK", 0, 149}}};
  return d;
}
