// The pin-pull game's declaration to the hub.
#include "games/pinpull/PinPull.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (PinPullTour.cpp).
namespace Quorvale::Tour {
// Declared by hand instead of through a header, so it must be kept equal to its definition.
std::vector<Route> PinPullRoutes();
}

QUORVALE_GAME(pinpull) {
  // Built on the first call and kept from then on. The level key and the tour's stored keys repeat
  // those in PB_Utils.cpp and must change together with them.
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
      .tour = {.routes = &Quorvale::Tour::PinPullRoutes,
               .returning = {{"PIN Player1", "1"}, {"Pin/Name", "151"}, {"PIN", "0"}, {"PINUNLOCKED0", "1"}}},
  };
  return d;
}
