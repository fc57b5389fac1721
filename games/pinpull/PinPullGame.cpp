// The pin-pull game's declaration to the hub.
#include "games/pinpull/PinPull.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(pinpull) {
  static const Quorvale::GameDeclaration d{
      "Pin", &Quorvale::PinPull::RegisterPinPull, {Quorvale::TypeItem::PIN_PB}, {{"Pin/Level", 1, 151}}};
  return d;
}
