// The roll-ball game's declaration to the hub.
#include "games/rollball/RB_Template.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (RollBallTour.cpp).
namespace Quorvale::Tour {
std::vector<Route> RollBallRoutes();
}

QUORVALE_GAME(rollball) {
  static const Quorvale::GameDeclaration d{
      .id = "RollBall",
      .title = "Roll Ball",
      .order = 10,
      .recentIndex = 9,
      .templ = "Game/ROLLBALL",
      .registerGame = &Quorvale::RollBall::RegisterRollBall,
      .levelKeys = {{"ROLL BALL", 1, 300}},
      .tour = {.routes = &Quorvale::Tour::RollBallRoutes, .returning = {{"ROLLBALL", "1"}}},
  };
  return d;
}
