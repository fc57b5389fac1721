// The pin-pull game's declaration to the hub.
#include "games/pinpull/PinPull.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(pinpull) {
  static const Quorvale::GameDeclaration d{
      .id = "Pin",
      .title = "Pin Pull",
      .order = 1,
      .recentIndex = 10,
      .templ = "Game/PINPULL",
      .physics = {.on = true, .gravityY = -9.81f, .threshold = 1},
      .registerGame = &Quorvale::PinPull::RegisterPinPull,
      .skinKinds = {Quorvale::TypeItem::PIN_PB},
      .levelKeys = {{"Pin/Level", 1, 151}},
  };
  return d;
}
