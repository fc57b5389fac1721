// The monkey rope game's declaration to the hub.
#include "games/monkey/Monkey.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (MonkeyTour.cpp).
namespace Quorvale::Tour {
std::vector<Route> MonkeyRoutes();
}

QUORVALE_GAME(monkey) {
  // Built once, on the first call, and kept until the program ends. The returning player is put on
  // 349, the last playable level, since the stored levels count from 0 and Utils::LEVEL is 350.
  static const Quorvale::GameDeclaration d{
      .id = "Monkey",
      .title = "Monkey Rope",
      .order = 3,
      .recentIndex = 3,
      .templ = "Game/MONKEY",
      .physics = {.on = true, .gravityY = -9.81f, .threshold = 1},
      .ownMusic = true,
      .registerGame = &Quorvale::Monkey::RegisterMonkey,
      .levelKeys = {{"MONKEY LEVEL CURRENT", 0, 350}},
      .tour = {.routes = &Quorvale::Tour::MonkeyRoutes,
               .returning = {{"FirstTime-1490", "1"}, {"MONKEY LEVEL CURRENT", "349"}, {"MONKEY LEVEL UNLOCK", "349"}}},
  };
  return d;
}
