// The roll-ball game's declaration to the hub.
#include "games/rollball/RB_Template.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(rollball) {
  static const Quorvale::GameDeclaration d{
      "RollBall", &Quorvale::RollBall::RegisterRollBall, {}, {{"ROLL BALL", 1, 300}}};
  return d;
}
